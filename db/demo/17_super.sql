-- What the supermarket article window shows beyond the article master's demo:
-- the country of origin (the custom attribute of 17_super.sql's schema) of
-- two articles, and those two articles carrying every kind of row the window
-- loads. Loaded after 09_articulos_detalle.sql.

-- Article 393, the mate assembled in the shop (its components, tasks,
-- categories, units and depot limits are in 09_articulos_detalle.sql), also
-- has its country of origin and the barcode of its box of 24: the box's unit
-- has the coefficient its equivalence gives. Its picture is a file named by
-- its code in the picture folder, which a database cannot carry: kt-initdb
-- names it in the row when it writes the file.
UPDATE V_MA_ARTICULOS SET P_PAIS_ORIGEN = 'ARGENTINA',
  CODIGOBARRA1 = '           17791888003930', UMCB1 = '   5', COEFEAN1 = 24
 WHERE IDARTICULO = '                      393';

-- Article 235, toilet paper in packs of four rolls, is counted in rolls: a
-- roll is 0.25 of a pack, stored against the base unit as the window's save
-- writes it, so a save of the unchanged article keeps the row.
INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('   9', 'ROLLO');
UPDATE V_MA_ARTICULOS SET UD_STOCK = '   9', P_PAIS_ORIGEN = 'ARGENTINA' WHERE IDARTICULO = '                      235';
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      235', '   9', '   1', 0.25, 0);
