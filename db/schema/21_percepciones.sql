-- Perceptions a sale charges (IVA and gross-income tax): the code is
-- right-aligned in four characters; the rate in percent is charged once the
-- taxable amount exceeds MinimoNoImponible; CIVA_Excluir3 "1" keeps the
-- rate from being added on the lines' amounts.
CREATE TABLE V_Ta_Percepcion (
  IdPercepcion varchar(4) NOT NULL PRIMARY KEY,
  Descripcion varchar(50) NULL,
  Percepcion decimal(9,4) NULL DEFAULT 0,
  MinimoNoImponible money NULL DEFAULT 0,
  CIVA_Excluir3 varchar(1) NULL
)
GO
