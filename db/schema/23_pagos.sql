-- The accounts receipts and payment orders book their withholdings and
-- discounts to: collections (CB_), payments (PG_) and the general accounts
-- (CFI_) used where those are blank. Only the first row counts.
CREATE TABLE TA_CUENTASIVA (
  ID int IDENTITY(1,1) PRIMARY KEY,
  CB_RETIVA varchar(15) NULL,
  CB_RETIB varchar(15) NULL,
  CB_RETGAN varchar(15) NULL,
  CB_DESCUENTO varchar(15) NULL,
  PG_RETIVA varchar(15) NULL,
  PG_RETIB varchar(15) NULL,
  PG_RETGAN varchar(15) NULL,
  PG_DESCUENTO varchar(15) NULL,
  CFI_RETPERC varchar(15) NULL,
  CFI_RETIBTOS varchar(15) NULL,
  CFI_RETIGAN varchar(15) NULL
)
GO
