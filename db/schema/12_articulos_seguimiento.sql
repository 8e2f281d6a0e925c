-- What an article's save writes besides the article and its satellites: the
-- draft prices awaiting approval, and the cost of the stock movements that
-- were recorded before the article had one.

-- Draft prices: per article one base row (TIPOLISTA 'B', "Lista Base", no
-- list code) and one row per list ('V' sales list, 'G' group row). The
-- logical key IDARTICULO + TIPOLISTA + IDLISTA is not enforced: the writers
-- find their row before they write.
CREATE TABLE V_TARIFARIO_BORRADOR (
  ID int IDENTITY(1,1) PRIMARY KEY,
  IDARTICULO varchar(25) NOT NULL,
  TIPOLISTA varchar(1) NOT NULL DEFAULT 'B',
  IDLISTA varchar(4) NULL DEFAULT '',
  NOMBRE varchar(50) NULL,
  DESCRIPCIONARTICULO varchar(150) NULL,
  COSTO money NULL DEFAULT 0,
  PRECIO1 money NULL DEFAULT 0,
  PRECIO2 money NULL DEFAULT 0,
  PRECIO3 money NULL DEFAULT 0,
  PRECIO4 money NULL DEFAULT 0,
  PRECIO5 money NULL DEFAULT 0,
  PRECIO6 money NULL DEFAULT 0,
  PRECIO7 money NULL DEFAULT 0,
  PRECIO8 money NULL DEFAULT 0,
  PRECIO9 money NULL,
  PRECIO10 money NULL,
  CANTIDADOF2 decimal(18,4) NULL,
  CANTIDADOF3 decimal(18,4) NULL,
  DTO1 decimal(18,4) NULL,
  DTO2 decimal(18,4) NULL,
  DTO3 decimal(18,4) NULL,
  DTO4 decimal(18,4) NULL,
  DTO5 decimal(18,4) NULL,
  REC1 decimal(18,4) NULL,
  REC2 decimal(18,4) NULL,
  REC3 decimal(18,4) NULL,
  IMPUESTOS money NULL DEFAULT 0,
  TASAIVA decimal(18,4) NULL DEFAULT 0,
  POLITICAPRECIOS varchar(4) NULL,
  UTILIDAD decimal(18,4) NULL DEFAULT 0,
  FHOFERTADESDE datetime NULL,
  FHOFERTAHASTA datetime NULL,
  DESDETRIGGER bit NULL DEFAULT 0,
  USUARIO varchar(100) NULL
)
GO

CREATE INDEX IX_V_TARIFARIO_BORRADOR_ARTICULO ON V_TARIFARIO_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA)
GO

-- Stock movements: one row per voucher line, lot, serial or position item.
-- CANTIDAD above 0 enters stock. The article save only fills COSTO where a
-- movement of the article was recorded without one.
CREATE TABLE V_MV_STOCK (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NULL,
  IDCOMPROBANTE varchar(13) NULL,
  IDCOMPLEMENTO int NULL,
  SECUENCIA int NULL,
  FECHA datetime NULL,
  IDCAJA varchar(4) NULL,
  IDDEPOSITO varchar(4) NULL,
  IDDEPOSITO_DESTINO varchar(4) NULL,
  IDPOSICION varchar(15) NULL,
  IDARTICULO varchar(25) NOT NULL,
  DESCRIPCION varchar(150) NULL,
  NROLOTE varchar(50) NULL,
  CONTROLADOPOR varchar(50) NULL,
  IDORIGEN varchar(25) NULL,
  NROSERIE varchar(50) NULL,
  IDUNIDAD varchar(4) NULL,
  CANTIDAD decimal(18,4) NULL DEFAULT 0,
  CANTIDADUD decimal(18,4) NULL DEFAULT 0,
  IDUNIDADBASE varchar(4) NULL,
  CUENTAPROVEEDOR varchar(15) NULL,
  IDMOTIVOSTOCK varchar(4) NULL,
  PRECIOVENTA money NULL DEFAULT 0,
  IMPORTE_S_IVA money NULL DEFAULT 0,
  COSTO money NULL DEFAULT 0,
  IMPUESTOS money NULL DEFAULT 0,
  DTOITEM decimal(18,4) NULL DEFAULT 0,
  TC_ORIGEN varchar(4) NULL,
  IDCOMPROBANTE_ORIGEN varchar(13) NULL,
  ID_ORIGEN int NULL,
  IVARI decimal(18,4) NULL,
  IVARNI decimal(18,4) NULL,
  IDTECNICO varchar(4) NULL,
  EQUIV_UDBASE decimal(18,6) NULL,
  IDINSERT int NULL,
  IDCOMPULSA int NULL,
  OFERTA int NULL,
  IDVENDEDOR varchar(15) NULL,
  IMPORTE_UD money NULL,
  UD_PR varchar(4) NULL,
  UNEGOCIO varchar(4) NULL,
  ARTMONEDA varchar(4) NULL,
  ARTCOTIZACION money NULL,
  ENCOMODATO bit NULL DEFAULT 0,
  CANT_BL int NULL,
  CANT_KG int NULL,
  CANT_M3 int NULL,
  ANULADO bit NULL DEFAULT 0,
  IDVIAJE varchar(25) NULL,
  REVISADO bit NULL DEFAULT 0
)
GO

CREATE INDEX IX_V_MV_STOCK_ARTICULO ON V_MV_STOCK (IDARTICULO, COSTO)
GO

CREATE INDEX IX_V_MV_STOCK_COMPROBANTE ON V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA)
GO
