-- Additional data of an account (MA_CUENTAS): a supplier shared with another
-- company of the group, whose price drafts may be copied to the group's
-- database when the supermarket article master writes them.
CREATE TABLE MA_CUENTASADIC (
  CODIGO varchar(15) NOT NULL PRIMARY KEY,
  PROVEEDORCOMPARTIDO bit NULL DEFAULT 0,
  IVA varchar(4) NULL
)
GO
