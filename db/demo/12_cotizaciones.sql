-- A cost that travels. The extension cord 320 (PROLONGADOR 3 M VOLTEX) is
-- built in the shop from three metres of cable 322, a plug 325 and a socket
-- 318, with ten minutes of assembly, and its cost follows its inputs: a new
-- cost of the cable, saved in the article window, is offered to it. The
-- BRILLEX rubbish bags 232 have a quotation: the LIMPIOLUX bag 233 stands in
-- for the film and the black enamel 341 for the printing ink, priced from the
-- retail list; a new cost of either offers to recompute it.

UPDATE V_MA_ARTICULOS SET ACTUALIZACOSTO = 1 WHERE IDARTICULO = '                      320';
-- Its cost is what its inputs and the assembly come to, each input at its
-- cost (the article program prices inputs at their cost, never at an offer
-- class: 3 x 1084.45 + 953.37 + 2908.7 + 900 x 0.1667 h), and its prices and
-- its rows in the sales lists follow from that cost by its policy (1001) and
-- the lists' formulas, as the article window and the lists compute them.
UPDATE V_MA_ARTICULOS SET COSTO = 7265.45, COSTOINSUMOS = 7265.45, UTILIDAD = 35, PRECIO1 = 9808.5,
  PRECIO2 = 9082, PRECIO3 = 8355.5, PRECIO4 = 9445.5, PRECIO5 = 10535, PRECIO6 = 10172, PRECIO7 = 7992,
  PRECIO8 = 7629 WHERE IDARTICULO = '                      320';
UPDATE V_TARIFARIO SET COSTO = 7265.45, PRECIO1 = 11868.5, PRECIO2 = 10989, PRECIO3 = 10110, PRECIO4 = 11429,
  PRECIO5 = 12747.5, PRECIO6 = 12308, PRECIO7 = 9670.5, PRECIO8 = 9231
 WHERE IDARTICULO = '                      320' AND IDLISTA = '   1' AND TIPOLISTA = 'V';
UPDATE V_TARIFARIO SET COSTO = 7265.45, PRECIO1 = 9045.49, PRECIO2 = 8536.9, PRECIO3 = 8028.32,
  PRECIO4 = 8791.19, PRECIO5 = 9554.07, PRECIO6 = 9299.78, PRECIO7 = 7774.03, PRECIO8 = 7519.74
 WHERE IDARTICULO = '                      320' AND IDLISTA = '   2' AND TIPOLISTA = 'V';
INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) VALUES ('                      320', '                      322', '   4', 3, 0);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) VALUES ('                      320', '                      325', '   1', 1, 0);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) VALUES ('                      320', '                      318', '   1', 1, 0);
INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) VALUES ('                      320', '   2', 'ARMADO', 10, 0);

INSERT INTO V_MV_COTIZAR (IDARTICULO, COT_OBSERVACIONES, COT_FECHA, COT_LISTA, COT_MATERIAL, COT_BOLSAS, COT_ANCHO,
  COT_LARGO, COT_MICRONES, COT_PESOESP, COT_COLOR, COT_COLORPOR, COT_COLORVALORKG, COT_CODIMPRESION, COT_CARAS,
  COT_CANT5, COT_CANT6, COT_CANT7, COT_PORRECARGO, COT_PORUTILIDAD)
 VALUES ('                      232', 'BOLSAS DE RESIDUOS 50 X 70 BRILLEX X 10', '01/12/26', '   1', '                      233',
  1000, 50, 70, 25, 0.92, 'NEGRO', 5, 2500, '                      341', 1, 0, 0, 0, 10, 35);
