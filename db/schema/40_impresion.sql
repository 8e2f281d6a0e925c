-- Voucher print data: the print rows a voucher's report reads, one set per
-- print user (computer name, "|", login name), and one picture row per
-- voucher and station (station key); the electronic authorisation codes of
-- vouchers; the work diary of tasks; the order lines still pending.
-- After 28: the pending view reads the applied quantities of origin vouchers.

-- Print rows. TIPO tells the kind: '' header or footer text, 'M' section
-- heading, '3' blank row of a heading block, 'TA' task, 'IN' article line,
-- 'OC' other concept, 'XX' import dispatch of a lot, 'ZZ' lot summary.
-- COLUMNA1..COLUMNA17 are ready-formatted texts whose meaning the kind gives.
-- A receipt's rows are owned by the station key and TIPO is their copy.
CREATE TABLE AUX_MV_CPTE (
  ID int IDENTITY(1,1) PRIMARY KEY,
  USUARIO varchar(254) NULL,
  TC varchar(4) NULL,
  IDCOMPROBANTE varchar(13) NULL,
  IDCOMPLEMENTO varchar(10) NULL,
  TIPO varchar(4) NULL,
  SECCION varchar(max) NULL,
  ENCABEZADO varchar(max) NULL,
  PIEDEPAGINA varchar(max) NULL,
  COLUMNA1 varchar(255) NULL,
  COLUMNA2 varchar(max) NULL,
  COLUMNA3 varchar(255) NULL,
  COLUMNA4 varchar(255) NULL,
  COLUMNA5 varchar(255) NULL,
  COLUMNA6 varchar(255) NULL,
  COLUMNA7 varchar(255) NULL,
  COLUMNA8 varchar(255) NULL,
  COLUMNA9 varchar(max) NULL,
  COLUMNA10 varchar(255) NULL,
  COLUMNA11 varchar(255) NULL,
  COLUMNA12 varchar(255) NULL,
  COLUMNA13 varchar(255) NULL,
  COLUMNA14 varchar(255) NULL,
  COLUMNA15 varchar(255) NULL,
  COLUMNA16 varchar(255) NULL,
  COLUMNA17 varchar(255) NULL,
  IDARTICULO varchar(25) NULL,
  CANTIDAD_ORIGEN decimal(18,4) NULL,
  IMPORTEENLETRAS varchar(255) NULL,
  FORMADEPAGO varchar(255) NULL
)
GO

CREATE INDEX IX_AUX_MV_CPTE_USUARIO ON AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID)
GO

-- Pictures of a voucher: the electronic-invoice QR (PNG), the tax agency's
-- logo and the company logo; MUESTRA_LOGO "NO", "IZ" (left) or "CE" (centre).
-- One row per station and voucher, so that stations printing the same
-- voucher never take each other's row away.
CREATE TABLE AUX_MV_CPTEQR (
  ID int IDENTITY(1,1) PRIMARY KEY,
  USUARIO varchar(50) NOT NULL,
  TC varchar(4) NOT NULL,
  IDCOMPROBANTE varchar(13) NOT NULL,
  MUESTRA_LOGO varchar(2) NULL,
  QR_AFIP varbinary(max) NULL,
  IMG_AFIP varbinary(max) NULL,
  LOGO_EMPRESA varbinary(max) NULL
)
GO

CREATE UNIQUE INDEX UX_AUX_MV_CPTEQR ON AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE)
GO

-- The electronic authorisation code (CAE) the tax agency gave a voucher.
CREATE TABLE V_MV_CPTE_ELECTRONICOS (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NOT NULL,
  IDCOMPROBANTE varchar(13) NOT NULL,
  IDCOMPLEMENTO int NULL DEFAULT 0,
  CAE varchar(20) NULL,
  VENCIMIENTOCAE datetime NULL,
  FECHA_CPTE datetime NULL
)
GO

CREATE INDEX IX_V_MV_CPTE_ELECTRONICOS ON V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE)
GO

-- Work diary of the tasks of a voucher: what was done, for how many minutes.
CREATE TABLE V_MV_DIARIOS (
  ID int IDENTITY(1,1) PRIMARY KEY,
  TC varchar(4) NOT NULL,
  IDCOMPROBANTE varchar(13) NOT NULL,
  IDCOMPLEMENTO int NOT NULL DEFAULT 0,
  IDTAREA varchar(4) NULL,
  FECHA datetime NULL,
  DESCRIPCION varchar(150) NULL,
  OBSERVACIONES varchar(max) NULL,
  MINUTOS int NULL DEFAULT 0
)
GO

CREATE INDEX IX_V_MV_DIARIOS_CPTE ON V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, ID)
GO

-- Article lines of orders not yet wholly delivered: the ordered quantity
-- above what later vouchers applied of that article.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTE AS
SELECT I.TC, I.IDCOMPROBANTE, I.IDARTICULO
FROM V_MV_CPTEINSUMOS I
LEFT JOIN VT_V_MV_INSUMOS_APLICACION A ON A.TCO_ORIGEN = I.TC AND A.IDCOMPROBANTEORIGEN = I.IDCOMPROBANTE
  AND A.IDARTICULO = I.IDARTICULO
WHERE I.TC = 'NP' AND ISNULL(I.CANTIDAD, 0) > ISNULL(A.CANTIDADAPLICADA, 0)
GO
