-- The article's rows on every list with the list's own name, for the
-- supermarket master's sales grid. The group is the row's own: the price-list
-- window keeps a list's group on every row of the list.
CREATE VIEW VT_TARIFARIO2 AS
SELECT T.ID, T.IDARTICULO, T.IDLISTA, T.TIPOLISTA,
  COALESCE(C.NOMBRE, T.NOMBRE) AS NOMBRE, T.GRUPO,
  T.MKTEORICO, T.UTILIDAD,
  T.PRECIO1, T.PRECIO2, T.PRECIO3, T.PRECIO4, T.PRECIO5, T.PRECIO6, T.PRECIO7, T.PRECIO8,
  T.FHOFERTADESDE, T.FHOFERTAHASTA, T.CONIVA, T.ACTUALIZABASE
FROM V_TARIFARIO T
LEFT JOIN V_TARIFARIOCAB C ON C.IDLISTA = T.IDLISTA AND C.TIPOLISTA = T.TIPOLISTA
GO

-- Competitor price surveys and flyer offers, loaded by other programs of the
-- suite; a sales-list row points at one of each (V_TARIFARIO.IDCOMPULSA and
-- IDINSERT, 0 or NULL for none) of its own article.
CREATE TABLE V_MV_COMPULSA (
  IDCOMPULSA int NOT NULL,
  IDARTICULO varchar(25) NOT NULL,
  FECHACARGA datetime NULL,
  USUARIO varchar(50) NULL,
  COMPETIDOR1 varchar(50) NULL,
  COMPETIDOR2 varchar(50) NULL,
  COMPETIDOR3 varchar(50) NULL,
  COMPULSA1 money NULL,
  COMPULSA2 money NULL,
  COMPULSA3 money NULL,
  OBSERVACIONES varchar(255) NULL,
  PRIMARY KEY (IDCOMPULSA, IDARTICULO)
)
GO

CREATE TABLE V_MV_INSERT (
  IDINSERT int NOT NULL,
  IDARTICULO varchar(25) NOT NULL,
  VIGENCIADESDE datetime NULL,
  VIGENCIAHASTA datetime NULL,
  PRECIOOFERTA money NULL,
  PRIMARY KEY (IDINSERT, IDARTICULO)
)
GO

-- What delivery notes and prepared orders hold of an article in a deposit.
CREATE TABLE STK_RESERVAS (
  IDARTICULO varchar(25) NOT NULL,
  IDDEPOSITO varchar(4) NOT NULL,
  CANTIDAD decimal(18,4) NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDDEPOSITO)
)
GO

-- The price history's previous value of a column is the latest earlier row
-- of the article: found by its key.
CREATE INDEX IX_V_MV_PRECIOSHIS_ARTICULO_ID ON V_MV_PRECIOSHIS (IDARTICULO, ID)
GO
