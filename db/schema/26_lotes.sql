-- Lots, serial numbers and positions of the voucher lines. The stock by lot
-- and serial number (STK_SERIES_Y_LOTES) and by unit (STK_SALDOS_UNIDADES)
-- are the stock tables' own; here the balances of the warehouse layout and
-- the automatic lot numbers taken.

-- Balance of an article in a depot by position and lot; a row without
-- position holds what the depot keeps outside the layout.
CREATE TABLE AC_SALDOSLAYOUT (
  ID int IDENTITY(1,1) PRIMARY KEY,
  IDDEPOSITO varchar(4) NOT NULL,
  IDPOSICION varchar(15) NULL,
  IDARTICULO varchar(25) NOT NULL,
  NROLOTE varchar(25) NULL,
  IDUNIDADBASE varchar(4) NULL,
  SALDO decimal(18,4) NULL DEFAULT 0
)
GO

CREATE INDEX IX_AC_SALDOSLAYOUT_ARTICULO ON AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION)
GO

-- Every automatic lot number given, under its key: a posting takes its
-- number here inside its transaction, so that two stations posting at the
-- same moment never share one.
CREATE TABLE STK_LOTES_AUTOMATICOS (
  NUMERO int NOT NULL PRIMARY KEY
)
GO

-- The greatest right-aligned (numeric) lot of the movements is sought by lot.
CREATE INDEX IX_V_MV_STOCK_NROLOTE ON V_MV_STOCK (NROLOTE)
GO
