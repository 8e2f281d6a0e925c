-- The colours of the quotations: the BRILLEX bags 232 are black, 5 % of the
-- film at 2500 a kilogram, as their quotation states.
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('NEGRO', 5, 2500);
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('BLANCO', 3, 1800);

-- The quotation of 232 keeps the figures its computation gives with the
-- demo's prices, as the quotation window stores them.
UPDATE V_MV_COTIZAR SET COT_COSTOMAT = 990.25, COT_COSTOMATERIAL = 8579.18, COT_TOTALCARAS = 0, COT_COSTOIMP = 8330,
  COT_COSTOIMPRESION = 5831000 WHERE IDARTICULO = '                      232';
