-- Freight tariffs of the supermarket article's cost frame: an amount per
-- cubic metre (TIPO 'M') or per kilo (any other TIPO). Codes of digits are
-- right-aligned with blanks to their width.
CREATE TABLE V_TA_TARIFAFLETE (
  IDTARIFAFLETE varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  TIPO varchar(1) NULL,
  IMPORTE money NULL DEFAULT 0
)
GO
