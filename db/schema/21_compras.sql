-- What the voucher totals read of purchases: the purchase VAT book row of a
-- voucher (its totals, rates and perceptions as booked) and the suppliers'
-- purchase conditions with five chained discounts.

CREATE TABLE LIBROIVACOMPRAS (
  CUENTA varchar(15) NOT NULL,
  TC varchar(4) NOT NULL,
  SUCURSAL varchar(4) NOT NULL,
  NUMERO varchar(8) NOT NULL,
  LETRA varchar(1) NOT NULL,
  LIVA_TOTAL money NULL DEFAULT 0,
  LIVA_IMPNETOGRAV money NULL DEFAULT 0,
  LIVA_IMPNETONGRAV money NULL DEFAULT 0,
  LIVA_ALICIVA decimal(9,4) NULL,
  LIVA_ALICIVA2 decimal(9,4) NULL,
  LIVA_ALICIVA3 decimal(9,4) NULL,
  LIVA_ALICIVAREC decimal(9,4) NULL,
  LIVA_IMPIVA money NULL DEFAULT 0,
  LIVA_IMPIVA2 money NULL DEFAULT 0,
  LIVA_IMPIVA3 money NULL DEFAULT 0,
  LIVA_IMPIVAREC money NULL DEFAULT 0,
  LIVA_EXENTO money NULL DEFAULT 0,
  LIVA_RET_IBTOS money NULL DEFAULT 0,
  LIVA_RET_PERC money NULL DEFAULT 0,
  PRIMARY KEY (CUENTA, TC, SUCURSAL, NUMERO, LETRA)
)
GO

CREATE TABLE C_PROVEEDORES_CCOMPRA (
  IDPROVEEDOR varchar(15) NOT NULL,
  IDCOND_CPRA_VTA varchar(4) NOT NULL,
  PORDTO1 decimal(9,4) NULL DEFAULT 0,
  PORDTO2 decimal(9,4) NULL DEFAULT 0,
  PORDTO3 decimal(9,4) NULL DEFAULT 0,
  PORDTO4 decimal(9,4) NULL DEFAULT 0,
  PORDTO5 decimal(9,4) NULL DEFAULT 0,
  PRIMARY KEY (IDPROVEEDOR, IDCOND_CPRA_VTA)
)
GO
