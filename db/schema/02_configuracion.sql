-- Settings, saved window state, action and error logs, cash boxes and
-- business units.

-- ID is the row key through which updatable recordsets write settings back.
CREATE TABLE TA_CONFIGURACION (
  ID int IDENTITY(1,1) PRIMARY KEY,
  GRUPO varchar(50) NULL,
  CLAVE varchar(100) NOT NULL,
  VALOR varchar(max) NULL,
  VALORAUX varchar(max) NULL,
  DESCRIPCION varchar(255) NULL,
  POLITICANEGOCIO bit NULL DEFAULT 0
)
GO

CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (CLAVE, GRUPO)
GO

CREATE TABLE TA_CONFIG_FORM (
  ID int IDENTITY(1,1) PRIMARY KEY,
  FORMULARIO varchar(100) NOT NULL,
  USUARIO varchar(50) NULL,
  TIPOOBJETO varchar(50) NULL,
  NOMBRE varchar(50) NULL,
  PROPIEDAD varchar(50) NULL,
  DATAFIELD varchar(50) NULL,
  VALOR varchar(max) NULL
)
GO

CREATE INDEX IX_TA_CONFIG_FORM_FORMULARIO ON TA_CONFIG_FORM (FORMULARIO, USUARIO)
GO

CREATE TABLE V_MV_CPTEACCIONES (
  TC varchar(4) NULL,
  IDCOMPROBANTE varchar(13) NULL,
  IDCOMPLEMENTO int NULL,
  TIPO_ACCION varchar(2) NULL,
  FECHAHORA datetime NULL,
  USUARIO varchar(50) NULL,
  PC varchar(50) NULL,
  SYSTEMUSER varchar(255) NULL,
  PROCESO varchar(255) NULL,
  PROCESOLOTE varchar(25) NULL,
  CUENTA varchar(15) NULL
)
GO

CREATE INDEX IX_V_MV_CPTEACCIONES_CPTE ON V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO)
GO

-- Failed statements. FECHA keeps the "dd/mm/yy hh:mm" text; ID lets the
-- recordset that adds rows identify them.
CREATE TABLE AUX_ERR (
  ID int IDENTITY(1,1) PRIMARY KEY,
  PROCESO varchar(255) NULL,
  FECHA varchar(20) NULL,
  ERROR int NULL,
  DESCRIPCION varchar(250) NULL,
  SQL varchar(max) NULL,
  PC varchar(50) NULL,
  USUARIO varchar(50) NULL
)
GO

CREATE TABLE V_TA_CAJAS (
  IDCAJAS varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- What users who are not administrators read in place of V_TA_CAJAS.
CREATE VIEW SS_V_TA_CAJAS AS
SELECT IDCAJAS, DESCRIPCION FROM V_TA_CAJAS
GO

CREATE TABLE V_TA_UNIDADNEGOCIO (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  RAZON_SOCIAL varchar(100) NULL,
  CUIT varchar(13) NULL,
  PDV varchar(4) NULL,
  RUTA_REPORTE varchar(255) NULL,
  USAEFC bit NULL DEFAULT 0
)
GO
