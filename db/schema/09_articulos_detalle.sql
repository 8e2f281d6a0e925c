-- The rows that hang off an article: its components and tasks, its
-- categories, its unit equivalences, its stock limits per depot, its related
-- documents, and the depots' storage positions proposed as its location.
-- Article codes are text(25), digits-only codes right-aligned with blanks;
-- the small catalogue codes text(4) the same way.

-- Article categories; an article may carry several (V_MA_ARTCATREL).
CREATE TABLE V_TA_CATEGORIAARTICULO (
  IDCATEGORIA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

CREATE TABLE V_MA_ARTCATREL (
  IDARTICULO varchar(25) NOT NULL,
  IDCATEGORIA varchar(4) NOT NULL,
  PRIMARY KEY (IDARTICULO, IDCATEGORIA)
)
GO

-- Components of a finished product. A component code beginning with "*" is
-- free text: the text follows the "*". CLASEPR is the price class (0 = cost)
-- that values the component.
CREATE TABLE V_MA_INSUMOS (
  IDARTICULO varchar(25) NOT NULL,
  IDARTICULOINSUMO varchar(25) NOT NULL,
  IDUNIDADINSUMO varchar(4) NULL,
  CANTIDAD decimal(18,4) NULL DEFAULT 0,
  CLASEPR int NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDARTICULOINSUMO)
)
GO

-- The copy of components lists the articles that are used as components.
CREATE INDEX IX_V_MA_INSUMOS_INSUMO ON V_MA_INSUMOS (IDARTICULOINSUMO)
GO

-- Task catalogue; VALORCOSTO is the cost of one hour; EXENTO marks a task
-- sold without VAT.
CREATE TABLE V_TA_TAREAS (
  IDTAREA varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  VALORCOSTO money NULL DEFAULT 0,
  EXENTO bit NULL DEFAULT 0
)
GO

-- Tasks (labour) of a finished product; the article's rows are rewritten
-- whole on every save.
CREATE TABLE V_MA_INSUMOSTAREAS (
  IDARTICULO varchar(25) NOT NULL,
  IDTAREA varchar(4) NULL,
  DESCRIPCION varchar(50) NULL,
  MINUTOS int NULL DEFAULT 0,
  SEGUNDOS int NULL DEFAULT 0
)
GO

CREATE INDEX IX_V_MA_INSUMOSTAREAS_ARTICULO ON V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA)
GO

-- Unit equivalences: COEFICIENTE base units (IDUNIDAD_EQUIV) per unit
-- IDUNIDAD of the article; PARATODOS = 1 shares the row with every article
-- of the same base unit.
CREATE TABLE S_TA_EQUIV (
  IDARTICULO varchar(25) NOT NULL,
  IDUNIDAD varchar(4) NOT NULL,
  IDUNIDAD_EQUIV varchar(4) NOT NULL,
  COEFICIENTE decimal(18,6) NULL DEFAULT 1,
  PARATODOS bit NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV)
)
GO

-- Minimum and maximum stock of an article in each depot.
CREATE TABLE V_TA_DEPOSITO_MM (
  IDARTICULO varchar(25) NOT NULL,
  IDDEPOSITO varchar(4) NOT NULL,
  MINIMO decimal(18,4) NULL DEFAULT 0,
  MAXIMO decimal(18,4) NULL DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDDEPOSITO)
)
GO

-- Storage positions of the depots. A position is reserved for an article,
-- a family, a type or a rubro, or free when all four are NULL; title rows
-- only group the others and are never proposed.
CREATE TABLE MA_POSICIONES (
  IDDEPOSITO varchar(4) NOT NULL,
  IDPOSICION varchar(15) NOT NULL,
  IDUNIDAD varchar(4) NULL,
  CAPACIDAD decimal(18,4) NULL DEFAULT 0,
  ORDENINGRESO int NULL DEFAULT 0,
  IDARTICULO varchar(25) NULL,
  IDFAMILIA varchar(15) NULL,
  IDTIPO varchar(4) NULL,
  IDRUBRO varchar(4) NULL,
  TITULO bit NULL DEFAULT 0,
  PRIMARY KEY (IDDEPOSITO, IDPOSICION)
)
GO

CREATE INDEX IX_MA_POSICIONES_ORDEN ON MA_POSICIONES (IDDEPOSITO, ORDENINGRESO, IDPOSICION)
GO

CREATE INDEX IX_MA_POSICIONES_ARTICULO ON MA_POSICIONES (IDARTICULO)
GO

-- Documents related to an article: a file path and a note each.
CREATE TABLE V_MA_ARTICULOS_REL (
  IDARTICULO varchar(25) NOT NULL,
  RUTA_ARCHIVO varchar(255) NULL,
  OBSERVACIONES varchar(max) NULL
)
GO

CREATE INDEX IX_V_MA_ARTICULOS_REL_ARTICULO ON V_MA_ARTICULOS_REL (IDARTICULO)
GO
