-- Tables the generic searches and the row look-ups read: account branches,
-- contacts, delivery recipients, e-mail events, cattle consignments, and the
-- street and locality lists of the address search.

-- Branches of an account (clients' delivery points and the like).
CREATE TABLE MA_CUENTASSUC (
  CODIGO varchar(15) NOT NULL,
  SUCURSAL int NOT NULL,
  DESCRIPCION varchar(100) NULL,
  DOMICILIO varchar(100) NULL,
  PRIMARY KEY (CODIGO, SUCURSAL)
)
GO

CREATE TABLE MA_CONTACTOS (
  IDCONTACTO int IDENTITY(1,1) PRIMARY KEY,
  NOMBRE_Y_APELLIDO varchar(100) NULL,
  DOMICILIO varchar(100) NULL,
  LOCALIDAD varchar(50) NULL,
  TELEFONO varchar(50) NULL
)
GO

-- Delivery recipients of a client: the look-up key is the client code (4),
-- the recipient code (16) and the branch (6) joined, each stored blank-filled to its width.
CREATE TABLE MA_DESTINATARIOS (
  CLIENTE varchar(4) NOT NULL,
  CODIGO varchar(16) NOT NULL,
  SUCURSAL varchar(6) NOT NULL,
  NOMBRE varchar(100) NULL,
  DOMICILIO varchar(100) NULL,
  PRIMARY KEY (CLIENTE, CODIGO, SUCURSAL)
)
GO

CREATE TABLE V_MA_EMAIL (
  EVENTO varchar(50) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(100) NULL,
  DESTINATARIOS varchar(500) NULL
)
GO

-- Cattle consignments, found by their dispatch document (DTE).
CREATE TABLE V_MV_TROPA (
  ID int IDENTITY(1,1) PRIMARY KEY,
  FECHADTE datetime NULL,
  DTE varchar(20) NULL,
  IDTROPA varchar(20) NULL,
  PATENTE varchar(20) NULL,
  CHOFER varchar(100) NULL,
  NROGUIA varchar(20) NULL,
  CUITVENDEDOR varchar(13) NULL
)
GO

CREATE INDEX IX_V_MV_TROPA_DTE ON V_MV_TROPA (DTE)
GO

CREATE TABLE VT_MAPINFO_CALLES (
  STREET varchar(100) NOT NULL PRIMARY KEY
)
GO

CREATE TABLE MAPINFO_LOCALIDADES (
  LOCALIDAD varchar(100) NOT NULL,
  PARTIDO varchar(100) NOT NULL,
  COD_POSTAL varchar(10) NULL,
  PRIMARY KEY (LOCALIDAD, PARTIDO)
)
GO
