-- Stock balances as the voucher postings leave them, read by the stock
-- routines: per article, unit (EQUIVALENCIA) and deposit; in kilograms per
-- article and deposit where the stock is also kept so; and per lot, serial
-- number and position.
CREATE TABLE STK_SALDOS_UNIDADES (
  IDARTICULO varchar(25) NOT NULL,
  EQUIVALENCIA varchar(4) NOT NULL,
  IDDEPOSITO varchar(4) NOT NULL,
  STOCK decimal(18,4) NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, EQUIVALENCIA, IDDEPOSITO)
)
GO

CREATE TABLE STK_STOCK_UDKG (
  IDARTICULO varchar(25) NOT NULL,
  IDDEPOSITO varchar(4) NOT NULL,
  CANTIDADUD decimal(18,4) NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDDEPOSITO)
)
GO

CREATE TABLE STK_SERIES_Y_LOTES (
  ID int IDENTITY(1,1) PRIMARY KEY,
  IDARTICULO varchar(25) NOT NULL,
  IDDEPOSITO varchar(4) NOT NULL,
  NROLOTE varchar(50) NULL,
  NROSERIE varchar(50) NULL,
  IDPOSICION varchar(15) NULL,
  IDUNIDAD varchar(4) NULL,
  CANTIDAD decimal(18,4) NULL DEFAULT 0
)
GO

-- A quantity is shared out over the lots of an article in a deposit in lot order.
CREATE INDEX IX_STK_SERIES_Y_LOTES_ARTICULO ON STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE)
GO

-- The last stock voucher number given per type, branch and letter: moved on
-- under a row lock, so that two stations never take the same number.
CREATE TABLE STK_NUMERACION (
  TC varchar(4) NOT NULL,
  SUCURSAL varchar(4) NOT NULL,
  LETRA varchar(1) NOT NULL,
  ULTIMO int NOT NULL DEFAULT 0,
  PRIMARY KEY (TC, SUCURSAL, LETRA)
)
GO

-- The colours of the bag and film quotations: the share of the material a
-- colour takes and its value per kilogram.
CREATE TABLE V_TA_COLORES (
  COLOR varchar(50) NOT NULL PRIMARY KEY,
  PORCENTAJE decimal(18,4) NULL DEFAULT 0,
  VALOR money NULL DEFAULT 0
)
GO
