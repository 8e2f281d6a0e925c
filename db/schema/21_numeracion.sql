-- Numbering: the voucher kinds' fallback books, the control rows of the
-- numbers taken, the accounting entry lines (with their cost-centre lines),
-- the subdiaries and the trip vouchers whose numbers a new voucher moves past.

-- Voucher kinds by system: the fallback book when V_TA_CPTE has none.
CREATE TABLE TA_COMPROBANTES (
  CODIGO varchar(4) NOT NULL,
  SISTEMA varchar(20) NOT NULL,
  TALONARIO int NOT NULL DEFAULT 1,
  DESCRIPCION varchar(50) NULL,
  FECHAHORA_MODIFICACION varchar(20) NULL,
  A_SUC_DEFAULT int NULL,
  A_ULTIMO_NRO int NULL,
  B_SUC_DEFAULT int NULL,
  B_ULTIMO_NRO int NULL,
  C_SUC_DEFAULT int NULL,
  C_ULTIMO_NRO int NULL,
  E_SUC_DEFAULT int NULL,
  E_ULTIMO_NRO int NULL,
  M_SUC_DEFAULT int NULL,
  M_ULTIMO_NRO int NULL,
  R_SUC_DEFAULT int NULL,
  R_ULTIMO_NRO int NULL,
  X_SUC_DEFAULT int NULL,
  X_ULTIMO_NRO int NULL,
  PRIMARY KEY (CODIGO, SISTEMA, TALONARIO)
)
GO

-- One row per voucher number taken: the key keeps two stations from
-- saving the same type, branch, number and letter.
CREATE TABLE V_MV_CTROL_CPTE (
  TC varchar(4) NOT NULL,
  SUCURSAL varchar(4) NOT NULL,
  NUMERO varchar(8) NOT NULL,
  LETRA varchar(1) NOT NULL,
  PRIMARY KEY (TC, SUCURSAL, LETRA, NUMERO)
)
GO

-- Accounting entry lines. An entry is numbered per operating month, period
-- and register type (the subdiary); its lines carry the voucher's key.
CREATE TABLE MV_ASIENTOS (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NULL,
  SUCURSAL varchar(4) NULL,
  NUMERO varchar(8) NULL,
  LETRA varchar(1) NULL,
  CUENTA varchar(15) NULL,
  SECUENCIA int NULL,
  FECHA datetime NULL,
  FECHASUBDIARIO datetime NULL,
  PERIODO int NULL,
  MES_OPERATIVO int NULL,
  [NUMERO ASIENTO] int NULL,
  TIPO_REG varchar(4) NULL,
  [DEBE-HABER] varchar(1) NULL,
  IMPORTE money NULL DEFAULT 0,
  MONEDA varchar(4) NULL,
  COTIZACION decimal(18,6) NULL,
  DESCRIPCION varchar(100) NULL,
  DETALLE varchar(255) NULL,
  CABIMPORTE money NULL DEFAULT 0,
  CABCUENTA varchar(15) NULL,
  CABNOMBRE varchar(100) NULL,
  UNEGOCIO varchar(4) NULL,
  IDCAJAS varchar(4) NULL,
  TC_ORIGEN varchar(4) NULL,
  CPTE_ORIGEN varchar(13) NULL,
  IDBANCO varchar(4) NULL,
  NROCOMPROBANTEBANCARIO varchar(20) NULL,
  TJ_CUOTAS varchar(10) NULL,
  TJ_NROCUPON varchar(20) NULL,
  TJ_NROSOCIO varchar(30) NULL,
  TJ_OBSERVACIONES varchar(200) NULL,
  FECHAHORA_GRABACION varchar(20) NULL,
  USUARIO_LOGEADO varchar(50) NULL
)
GO

CREATE INDEX IX_MV_ASIENTOS_CPTE ON MV_ASIENTOS (TC, SUCURSAL, LETRA, NUMERO)
GO

CREATE INDEX IX_MV_ASIENTOS_NUMERO ON MV_ASIENTOS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO])
GO

CREATE TABLE MV_ASIENTOSCCOSTO (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NULL,
  SUCURSAL varchar(4) NULL,
  NUMERO varchar(8) NULL,
  LETRA varchar(1) NULL,
  CUENTA varchar(15) NULL,
  CCOSTO varchar(10) NULL,
  PERIODO int NULL,
  MES_OPERATIVO int NULL,
  [NUMERO ASIENTO] int NULL,
  TIPO_REG varchar(4) NULL,
  IMPORTE money NULL DEFAULT 0
)
GO

CREATE INDEX IX_MV_ASIENTOSCCOSTO_NUMERO ON MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO])
GO

-- One row per entry number taken in a month, period and register type.
CREATE TABLE MV_ASIENTOS_CTROL (
  MES_OPERATIVO int NOT NULL,
  PERIODO int NOT NULL,
  TIPO_REG varchar(4) NOT NULL,
  [NUMERO ASIENTO] int NOT NULL,
  PRIMARY KEY (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO])
)
GO

CREATE TABLE MA_SUBDIARIOS (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- The subdiary a voucher type's entries are filed under.
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
  TC varchar(4) NOT NULL,
  SUBDIARIO varchar(4) NULL,
  PRIMARY KEY (TC)
)
GO

-- Trip vouchers.
CREATE TABLE MV_VIAJES (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NOT NULL,
  IDCOMPROBANTE varchar(13) NOT NULL,
  FECHA datetime NULL,
  CHOFER varchar(50) NULL,
  PATENTE varchar(15) NULL,
  OBSERVACIONES varchar(255) NULL
)
GO

CREATE UNIQUE INDEX UX_MV_VIAJES ON MV_VIAJES (TC, IDCOMPROBANTE)
GO
