-- The list of every article that the article master window offers on its
-- tab "Planilla": the code first (the list's key), then what a user looks
-- for to recognise an article. Catalogues are joined LEFT so that an
-- article with a code missing from its catalogue is still listed.
CREATE VIEW VT_PL_ARTICULOS AS
SELECT
  A.IDARTICULO AS ARTICULO, A.DESCRIPCION, A.CODIGOBARRA,
  R.DESCRIPCION AS RUBRO, M.DESCRIPCION AS MARCA, A.IDFAMILIA AS FAMILIA,
  P.RAZON_SOCIAL AS PROVEEDOR, A.IDUNIDAD AS UNIDAD,
  A.COSTO, A.PRECIO1, A.PRECIO2, A.TASAIVA, A.SUSPENDIDO, A.FHALTA
FROM V_MA_ARTICULOS A
LEFT JOIN V_TA_RUBROS R ON R.IDRUBRO = A.IDRUBRO
LEFT JOIN V_TA_TIPOARTICULO M ON M.IDTIPO = A.IDTIPO
LEFT JOIN VT_PROVEEDORES P ON P.CODIGO = A.CUENTAPROVEEDOR
GO
