-- Small catalogues of codes and descriptions that the code search lists and
-- lets the user extend on the spot, the accounting inputs of purchase and sale
-- reasons, and the import dispatches of batches. Codes of digits are stored
-- right-aligned with blanks (four characters, 25 for maintenance items), so
-- their text order is their numeric order.

-- Provinces.
CREATE TABLE TA_ESTADOS (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Cost centres.
CREATE TABLE TA_CCOSTO (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Classifications.
CREATE TABLE TA_CLASIFICACIONES (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Vehicle types.
CREATE TABLE TA_TIPOVEHICULO (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Vehicle brands.
CREATE TABLE TA_MARCAVEHICULO (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Countries.
CREATE TABLE TA_PAISES (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

CREATE TABLE TA_TIPICOS (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Document types.
CREATE TABLE TA_TIPODOCUMENTO (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Banks.
CREATE TABLE V_TA_BANCOS (
  IDBANCO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Account categories.
CREATE TABLE V_TA_CATEGORIA (
  IDCATEGORIA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Depots.
CREATE TABLE V_TA_DEPOSITO (
  IDDEPOSITO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- What users who are not administrators read in place of V_TA_DEPOSITO.
CREATE VIEW SS_V_TA_DEPOSITO AS
SELECT IDDEPOSITO, DESCRIPCION FROM V_TA_DEPOSITO
GO

-- Destinations.
CREATE TABLE V_TA_DESTINO (
  IDDESTINO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Origins.
CREATE TABLE V_TA_ORIGEN (
  IDORIGEN varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Statuses.
CREATE TABLE V_TA_STATUS (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Technicians.
CREATE TABLE V_TA_TECNICOS (
  IDTECNICO varchar(4) NOT NULL PRIMARY KEY,
  NOMBRE varchar(50) NULL
)
GO

-- Oil types.
CREATE TABLE V_TA_TIPOACEITES (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Purchase reasons.
CREATE TABLE V_TA_MOTIVOCPRA (
  IDMOTIVOCPRA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- Salesmen and waiters.
CREATE TABLE V_TA_VENDEDORES (
  IDVENDEDOR varchar(4) NOT NULL PRIMARY KEY,
  NOMBRE varchar(50) NULL
)
GO

-- Stock reasons, with the ledger account they post to.
CREATE TABLE V_TA_MOTIVOSTOCK (
  IDMOTIVOSTOCK varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  CUENTACONTABLE varchar(15) NULL
)
GO

-- Sale reasons, with the cost-of-goods account.
CREATE TABLE V_TA_MOTIVOVTA (
  IDMOTIVOVTA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  COSTO_MERCADERIA varchar(15) NULL
)
GO

-- Purchase and sale conditions (days of credit, who may use them, top discount).
CREATE TABLE V_TA_CPRA_VTA (
  IDCOND_CPRA_VTA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  CANTIDADDIAS int NULL DEFAULT 0,
  HABILITADOPARA varchar(10) NULL,
  DTOMAXIMO decimal(18,4) NULL DEFAULT 0,
  FECHAHORA_GRABACION datetime NULL
)
GO

-- Maintenance items, optionally of one account.
CREATE TABLE V_MA_MANTENIMIENTOS (
  CODIGO varchar(25) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  CUENTA varchar(15) NULL
)
GO

CREATE INDEX IX_V_MA_MANTENIMIENTOS_CUENTA ON V_MA_MANTENIMIENTOS (CUENTA)
GO

-- The ledger accounts of each purchase reason, one row per VAT condition.
CREATE TABLE V_TA_INPUT_COMPRAS (
  IDMOTIVOCPRA varchar(4) NOT NULL,
  CONDIVA varchar(4) NOT NULL,
  REPUESTOS varchar(15) NULL,
  SERVICIOS varchar(15) NULL,
  OTROS varchar(15) NULL,
  V_DFI_CTAVTA varchar(15) NULL,
  V_DFI_IMPINT varchar(15) NULL,
  V_DFI_PERCIB varchar(15) NULL,
  V_DFI_PERCIVA varchar(15) NULL,
  V_DFI_PERCGAN varchar(15) NULL,
  V_DFI_DESCUENTO varchar(15) NULL,
  C_CFI_CTACPRA varchar(15) NULL,
  C_CFI_IMPINT varchar(15) NULL,
  C_CFI_PERCIB varchar(15) NULL,
  C_CFI_PERCIVA varchar(15) NULL,
  C_CFI_PERCGAN varchar(15) NULL,
  C_CFI_DESCUENTO varchar(15) NULL,
  PG_DESCUENTO varchar(15) NULL,
  PG_RETGAN varchar(15) NULL,
  PG_RETIB varchar(15) NULL,
  PG_RETIVA varchar(15) NULL,
  PG_ANTICIPOS varchar(15) NULL,
  CB_DESCUENTO varchar(15) NULL,
  CB_RETGAN varchar(15) NULL,
  CB_RETIB varchar(15) NULL,
  CB_RETIVA varchar(15) NULL,
  CB_ANTICIPOS varchar(15) NULL,
  CFI_IVARI varchar(15) NULL,
  CFI_IVARNI varchar(15) NULL,
  C_CFI_IMPITC varchar(15) NULL,
  CFI_IVARI1 varchar(15) NULL,
  CFI_IVARI2 varchar(15) NULL,
  PRIMARY KEY (IDMOTIVOCPRA, CONDIVA)
)
GO

-- The ledger accounts of each sale reason, one row per VAT condition.
CREATE TABLE V_TA_INPUT_VENTAS (
  IDMOTIVOVTA varchar(4) NOT NULL,
  CONDIVA varchar(4) NOT NULL,
  REPUESTOS varchar(15) NULL,
  SERVICIOS varchar(15) NULL,
  OTROS varchar(15) NULL,
  V_DFI_CTAVTA varchar(15) NULL,
  V_DFI_IMPINT varchar(15) NULL,
  V_DFI_PERCIB varchar(15) NULL,
  V_DFI_PERCIVA varchar(15) NULL,
  V_DFI_PERCGAN varchar(15) NULL,
  V_DFI_DESCUENTO varchar(15) NULL,
  C_CFI_CTACPRA varchar(15) NULL,
  C_CFI_IMPINT varchar(15) NULL,
  C_CFI_PERCIB varchar(15) NULL,
  C_CFI_PERCIVA varchar(15) NULL,
  C_CFI_PERCGAN varchar(15) NULL,
  C_CFI_DESCUENTO varchar(15) NULL,
  PG_DESCUENTO varchar(15) NULL,
  PG_RETGAN varchar(15) NULL,
  PG_RETIB varchar(15) NULL,
  PG_RETIVA varchar(15) NULL,
  PG_ANTICIPOS varchar(15) NULL,
  CB_DESCUENTO varchar(15) NULL,
  CB_RETGAN varchar(15) NULL,
  CB_RETIB varchar(15) NULL,
  CB_RETIVA varchar(15) NULL,
  CB_ANTICIPOS varchar(15) NULL,
  DFI_IVARI varchar(15) NULL,
  DFI_IVARNI varchar(15) NULL,
  COSTO_MERCADERIA varchar(15) NULL,
  V_DFI_IMPITC varchar(15) NULL,
  PRIMARY KEY (IDMOTIVOVTA, CONDIVA)
)
GO

-- Import dispatches of batches: who controls each and its origin.
CREATE TABLE STK_DESPACHOS (
  NROLOTE varchar(50) NOT NULL PRIMARY KEY,
  CONTROLADOPOR varchar(50) NULL,
  DESCRIPCION varchar(100) NULL,
  IDORIGEN varchar(4) NULL
)
GO
