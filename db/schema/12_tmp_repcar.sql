-- The work table of the price list's expert statements: an external price
-- list is loaded here (by the supplier's or our own article code) and the
-- saved statement carries its costs and prices into V_TARIFARIO. Its rows
-- belong to whoever loads them; nothing else reads it.
CREATE TABLE TMP_REPCAR (
  ID int IDENTITY(1,1) PRIMARY KEY,
  IDLISTA varchar(4) NULL,
  TIPOLISTA varchar(1) NULL,
  IDARTICULO varchar(25) NULL,
  IDARTICULOPROVEEDOR varchar(25) NULL,
  CUENTAPROVEEDOR varchar(15) NULL,
  DESCRIPCION varchar(150) NULL,
  IDUNIDAD varchar(4) NULL,
  IDMONEDA int NULL,
  COSTO money NULL,
  PRECIO1 money NULL,
  PRECIO2 money NULL,
  PRECIO3 money NULL,
  PRECIO4 money NULL,
  PRECIO5 money NULL,
  PRECIO6 money NULL,
  PRECIO7 money NULL,
  PRECIO8 money NULL,
  DTO1 decimal(18,4) NULL,
  DTO2 decimal(18,4) NULL,
  DTO3 decimal(18,4) NULL,
  FECHA datetime NULL
)
GO

-- The expert statements join it to the list by article code.
CREATE INDEX IX_TMP_REPCAR_ARTICULO ON TMP_REPCAR (IDARTICULO)
GO
