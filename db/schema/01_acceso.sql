-- Users, menu tasks and the session record.

CREATE TABLE TA_USUARIOS (
  NOMBRE varchar(50) NOT NULL,
  SISTEMA varchar(20) NOT NULL,
  PASSWORD varchar(128) NULL,
  ADMINISTRADOR bit NULL DEFAULT 0,
  GRUPO varchar(50) NULL,
  UNEGOCIO varchar(4) NULL,
  CLASEPUSA varchar(50) NULL,
  VERPROFORMA bit NULL DEFAULT 0,
  IDVENDEDOR varchar(4) NULL,
  V_MODIFICAPRECIO bit NULL,
  V_DESCUENTOS bit NULL,
  SUCOT varchar(4) NULL,
  LETOT varchar(1) NULL,
  PRIMARY KEY (NOMBRE, SISTEMA)
)
GO

CREATE TABLE TA_MENU (
  MENU varchar(50) NOT NULL,
  CLAVE varchar(50) NOT NULL,
  PROCESO varchar(100) NULL,
  NOMBRE varchar(100) NULL,
  PRIMARY KEY (MENU, CLAVE)
)
GO

-- The login joins a user's tasks to the menu by CLAVE alone.
CREATE INDEX IX_TA_MENU_CLAVE ON TA_MENU (CLAVE)
GO

CREATE TABLE TA_TAREAS (
  USUARIO varchar(50) NOT NULL,
  SISTEMA varchar(20) NOT NULL,
  TAREA varchar(50) NOT NULL,
  PRIMARY KEY (USUARIO, SISTEMA, TAREA)
)
GO

-- One row per run of a program of the suite; dates are kept as the
-- "dd/mm/yy hh:mm" text the programs write.
CREATE TABLE CONTROL_ACCESO (
  ID int IDENTITY(1,1) PRIMARY KEY,
  MAQUINA varchar(50) NULL,
  USUARIO varchar(50) NULL,
  FORMULARIO varchar(100) NULL,
  TAREA varchar(100) NULL,
  INGRESO varchar(20) NULL,
  EGRESO varchar(20) NULL,
  NOMBREUSUARIO varchar(50) NULL
)
GO
