-- What the voucher engine reads of the stored vouchers besides their own
-- tables: the balance of the charges applied to an account, how much of an
-- article a voucher holds and how much the vouchers made from it have moved.

-- Charges applied to a customer's account (a vehicle's registration when the
-- charge is for one); SALDO is what is still owed of each.
CREATE TABLE V_MV_CARGOS (
  ID int IDENTITY(1,1) PRIMARY KEY,
  CUENTA varchar(15) NOT NULL,
  MATRICULA varchar(20) NULL,
  FECHA datetime NULL,
  IMPORTE money NULL DEFAULT 0,
  APLICADO money NULL DEFAULT 0
)
GO

CREATE INDEX IX_V_MV_CARGOS_CUENTA ON V_MV_CARGOS (CUENTA)
GO

CREATE VIEW V_MV_CargosAplicados AS
SELECT CUENTA, MATRICULA, FECHA, IMPORTE, APLICADO,
  COALESCE(IMPORTE, 0) - COALESCE(APLICADO, 0) AS SALDO
FROM V_MV_CARGOS
GO

-- The quantity of each article a sales voucher holds, its lines added up.
CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
SELECT TC, IDCOMPROBANTE, IDARTICULO, SUM(CANTIDAD) AS CANTIDAD
FROM V_MV_CPTEINSUMOS
GROUP BY TC, IDCOMPROBANTE, IDARTICULO
GO

-- The stock moved by the vouchers made from a voucher, under that voucher's
-- key: quantities whatever their direction, voided movements left out.
CREATE VIEW VT_V_MV_Stock_Cons AS
SELECT TC_ORIGEN AS TC, IDCOMPROBANTE_ORIGEN AS IDCOMPROBANTE, IDARTICULO, ABS(CANTIDAD) AS CANTIDAD
FROM V_MV_STOCK
WHERE TC_ORIGEN IS NOT NULL AND IDCOMPROBANTE_ORIGEN IS NOT NULL AND (ANULADO IS NULL OR ANULADO = 0)
GO
