-- The mate's stock: the purchase that brought it in before the sale the
-- tracking data records, so its stock card has both kinds of movement and a
-- deletion of the article keeps it, suspended.
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO)
 VALUES ('FCP', '0003-00001210', 1, '2026-11-02', '   1', '                      393', 'MATE DE CALABAZA PUNTA ALTA', '   1', 6, 1850);
