-- A cost that travels. The extension cord 320 (PROLONGADOR 3 M VOLTEX) is
-- built in the shop from three metres of cable 322, a plug 325 and a socket
-- 318, with ten minutes of assembly, and its cost follows its inputs: a new
-- cost of the cable, saved in the article window, is offered to it. The
-- BRILLEX rubbish bags 232 have a quotation: the LIMPIOLUX bag 233 stands in
-- for the film and the black enamel 341 for the printing ink, priced from the
-- retail list; a new cost of either offers to recompute it.

UPDATE V_MA_ARTICULOS SET ACTUALIZACOSTO = 1 WHERE IDARTICULO = '                      320';
-- Its cost is what its inputs and the assembly come to, and its prices and
-- its rows in the sales lists follow from that cost by its policy (1001) and
-- the lists' formulas, as the article window and the lists compute them.
UPDATE V_MA_ARTICULOS SET COSTO = 9401.03, COSTOINSUMOS = 9401.03, UTILIDAD = 35, PRECIO1 = 12691.5,
  PRECIO2 = 11751.5, PRECIO3 = 10811.5, PRECIO4 = 12221.5, PRECIO5 = 13631.5, PRECIO6 = 13161.5, PRECIO7 = 10341.5,
  PRECIO8 = 9871.5 WHERE IDARTICULO = '                      320';
UPDATE V_TARIFARIO SET COSTO = 9401.03, PRECIO1 = 15357, PRECIO2 = 14219.5, PRECIO3 = 13082, PRECIO4 = 14788,
  PRECIO5 = 16494.5, PRECIO6 = 15925.5, PRECIO7 = 12513, PRECIO8 = 11944.5
 WHERE IDARTICULO = '                      320' AND IDLISTA = '   1' AND TIPOLISTA = 'V';
UPDATE V_TARIFARIO SET COSTO = 9401.03, PRECIO1 = 11704.28, PRECIO2 = 11046.21, PRECIO3 = 10388.14,
  PRECIO4 = 11375.25, PRECIO5 = 12362.35, PRECIO6 = 12033.32, PRECIO7 = 10059.1, PRECIO8 = 9730.07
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
