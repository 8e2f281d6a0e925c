-- Price policies and the saved expert statements of the lists.

-- New policies are written without formulas: the defaults mark every value
-- as typed by hand.
CREATE TABLE V_TA_POLITICAPRECIOS (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  CLASE1 decimal(18,4) NULL DEFAULT 0,
  CLASE2 decimal(18,4) NULL DEFAULT 0,
  CLASE3 decimal(18,4) NULL DEFAULT 0,
  CLASE4 decimal(18,4) NULL DEFAULT 0,
  CLASE5 decimal(18,4) NULL DEFAULT 0,
  CLASE6 decimal(18,4) NULL DEFAULT 0,
  CLASE7 decimal(18,4) NULL DEFAULT 0,
  CLASE8 decimal(18,4) NULL DEFAULT 0,
  FCOSTO varchar(100) NULL DEFAULT '<COSTO>',
  FCLASE1 varchar(100) NULL DEFAULT '<CLASE1>',
  FCLASE2 varchar(100) NULL DEFAULT '<CLASE2>',
  FCLASE3 varchar(100) NULL DEFAULT '<CLASE3>',
  FCLASE4 varchar(100) NULL DEFAULT '<CLASE4>',
  FCLASE5 varchar(100) NULL DEFAULT '<CLASE5>',
  FCLASE6 varchar(100) NULL DEFAULT '<CLASE6>',
  FCLASE7 varchar(100) NULL DEFAULT '<CLASE7>',
  FCLASE8 varchar(100) NULL DEFAULT '<CLASE8>'
)
GO

CREATE TABLE V_TA_SCRIPT (
  IDLISTA varchar(4) NOT NULL,
  TIPO varchar(1) NOT NULL,
  MARCA varchar(10) NOT NULL,
  SQL varchar(max) NULL,
  USUARIO varchar(50) NULL,
  PASSWORD varchar(50) NULL,
  PRIMARY KEY (IDLISTA, TIPO, MARCA)
)
GO
