-- Price lists: headers, rows, the grid's view and the price history.

CREATE TABLE V_TARIFARIOCAB (
  IDLISTA varchar(4) NOT NULL,
  TIPOLISTA varchar(1) NOT NULL,
  NOMBRE varchar(50) NULL,
  GRUPO varchar(10) NULL,
  PRIMARY KEY (IDLISTA, TIPOLISTA)
)
GO

-- One row per list and article. Rows without an article code (a supplier's
-- item not yet in the master) are allowed, several per list, so the logical
-- key IDLISTA + TIPOLISTA + IDARTICULO is unique only among the rows with a
-- code (UX_V_TARIFARIO_ARTICULO). The
-- defaults serve the inserts that name only some columns (a new article put
-- into every sales list names no type, currency or VAT flag).
CREATE TABLE V_TARIFARIO (
  ID int IDENTITY(1,1) PRIMARY KEY,
  IDLISTA varchar(4) NOT NULL,
  TIPOLISTA varchar(1) NOT NULL DEFAULT 'V',
  IDARTICULO varchar(25) NOT NULL,
  NOMBRE varchar(50) NULL,
  IDARTICULOPROVEEDOR varchar(25) NULL,
  DESCRIPCIONARTICULO varchar(150) NULL,
  RUBRO varchar(4) NULL,
  TIPO varchar(4) NULL,
  IDUNIDAD varchar(4) NULL,
  COSTO money NULL DEFAULT 0,
  UTILIDAD decimal(18,4) NULL DEFAULT 0,
  MKTEORICO decimal(18,4) NULL,
  PRECIO1 money NULL DEFAULT 0,
  PRECIO2 money NULL DEFAULT 0,
  PRECIO3 money NULL DEFAULT 0,
  PRECIO4 money NULL DEFAULT 0,
  PRECIO5 money NULL DEFAULT 0,
  PRECIO6 money NULL DEFAULT 0,
  PRECIO7 money NULL DEFAULT 0,
  PRECIO8 money NULL DEFAULT 0,
  CANTIDADOF2 decimal(18,4) NULL,
  PRECIO9 money NULL,
  CANTIDADOF3 decimal(18,4) NULL,
  PRECIO10 money NULL,
  IDMONEDA int NULL DEFAULT 1,
  POLITICAPRECIOS varchar(4) NULL,
  FHOFERTADESDE datetime NULL,
  FHOFERTAHASTA datetime NULL,
  CONIVA bit NULL DEFAULT 0,
  ACTUALIZABASE bit NULL DEFAULT 0,
  MODIFICAPRECIOS varchar(10) NULL,
  DESDETRIGGER bit NULL DEFAULT 0,
  FCOSTO varchar(100) NULL,
  FCLASE1 varchar(100) NULL,
  FCLASE2 varchar(100) NULL,
  FCLASE3 varchar(100) NULL,
  FCLASE4 varchar(100) NULL,
  FCLASE5 varchar(100) NULL,
  FCLASE6 varchar(100) NULL,
  FCLASE7 varchar(100) NULL,
  FCLASE8 varchar(100) NULL,
  GRUPO varchar(10) NULL,
  CUENTAPROVEEDOR varchar(15) NULL,
  DTO1 decimal(18,4) NULL,
  DTO2 decimal(18,4) NULL,
  DTO3 decimal(18,4) NULL,
  DTO4 decimal(18,4) NULL,
  DTO5 decimal(18,4) NULL,
  DTO6 decimal(18,4) NULL,
  DTO7 decimal(18,4) NULL,
  DTO8 decimal(18,4) NULL,
  DTO9 decimal(18,4) NULL,
  REC1 decimal(18,4) NULL,
  REC2 decimal(18,4) NULL,
  REC3 decimal(18,4) NULL,
  USUARIO varchar(255) NULL,
  IDCOMPULSA int NULL,
  IDINSERT int NULL
)
GO

CREATE INDEX IX_V_TARIFARIO_LISTA ON V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO)
GO

-- An article's rows, and whether a list holds it (the search within a
-- list) without reading the rows of its other lists.
CREATE INDEX IX_V_TARIFARIO_ARTICULO_LISTA ON V_TARIFARIO (IDARTICULO, IDLISTA)
GO

-- A list holds an article once, whoever adds it and however many stations
-- add at the same moment. A database made before this index gets it from
-- kt-initdb --upgrade.
CREATE UNIQUE INDEX UX_V_TARIFARIO_ARTICULO ON V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) WHERE IDARTICULO <> ''
GO

-- A list in row order: the grid's pages read a list ordered by ID and stop
-- after one page instead of sorting the whole list.
CREATE INDEX IX_V_TARIFARIO_LISTA_ID ON V_TARIFARIO (IDLISTA, TIPOLISTA, ID)
GO

-- The supplier's own code, searched in a purchase list.
CREATE INDEX IX_V_TARIFARIO_PROVEEDOR ON V_TARIFARIO (IDARTICULOPROVEEDOR, IDLISTA, TIPOLISTA)
GO

-- The lists a supplier's account has rows in, by type: the purchase list an
-- article is added to.
CREATE INDEX IX_V_TARIFARIO_CUENTAPROVEEDOR ON V_TARIFARIO (CUENTAPROVEEDOR, TIPOLISTA, IDLISTA)
GO

-- The source of the price-list grid and of an article's price on a list:
-- the list row with the article's data. The article is joined LEFT so that
-- rows without an article code stay visible. Prices, costs, discounts and
-- descriptions are the list row's; barcode, presentation, brand, family,
-- supplier, creation date and tax data are the article's. ACTUALIZABASE is
-- left out on purpose: callers join it from V_TARIFARIO themselves.
CREATE VIEW VT_TARIFARIO_ARTICULOS AS
SELECT
  T.ID, T.IDLISTA, T.TIPOLISTA, T.NOMBRE, T.IDARTICULO, T.IDARTICULOPROVEEDOR,
  A.CODIGOBARRA, T.DESCRIPCIONARTICULO, A.PRESENTACION,
  M.DESCRIPCION AS DESCMARCA, A.IDTIPO AS TIPO,
  T.IDUNIDAD, T.RUBRO, A.CUENTAPROVEEDOR, A.IDFAMILIA, A.FHALTA,
  T.COSTO, T.UTILIDAD,
  T.PRECIO1, T.PRECIO2, T.PRECIO3, T.PRECIO4, T.PRECIO5, T.PRECIO6, T.PRECIO7, T.PRECIO8,
  T.CANTIDADOF2, T.PRECIO9, T.CANTIDADOF3, T.PRECIO10,
  T.IDMONEDA, T.POLITICAPRECIOS, T.FHOFERTADESDE, T.FHOFERTAHASTA, T.CONIVA,
  A.EXENTO, A.TASAIVA, A.IMPUESTOS, A.FHDTODESDE, A.FHDTOHASTA,
  T.DTO1, T.DTO2, T.DTO3, T.DTO4, T.DTO5, T.DTO6, T.DTO7, T.DTO8, T.DTO9,
  T.REC1, T.REC2, T.REC3
FROM V_TARIFARIO T
LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO
LEFT JOIN V_TA_TIPOARTICULO M ON M.IDTIPO = A.IDTIPO
GO

-- Price history; ID grows with time ("earlier" means a lower ID).
CREATE TABLE V_MV_PRECIOSHIS (
  ID int IDENTITY(1,1) PRIMARY KEY,
  FECHAHORA datetime NULL,
  IDARTICULO varchar(25) NULL,
  IDUNIDAD varchar(4) NULL,
  IDLISTA varchar(4) NULL,
  OBSERVACIONES varchar(255) NULL,
  MONEDA varchar(4) NULL,
  USUARIO varchar(255) NULL,
  COSTO money NULL,
  IMPUESTOS money NULL,
  PRECIO1 money NULL,
  PRECIO2 money NULL,
  PRECIO3 money NULL,
  PRECIO4 money NULL,
  PRECIO5 money NULL,
  PRECIO6 money NULL,
  PRECIO7 money NULL,
  PRECIO8 money NULL
)
GO

-- An article's history is read newest first; its list is compared trimmed,
-- which no index serves.
CREATE INDEX IX_V_MV_PRECIOSHIS_ARTICULO ON V_MV_PRECIOSHIS (IDARTICULO, FECHAHORA)
GO
