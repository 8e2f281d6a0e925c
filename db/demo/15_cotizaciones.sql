-- The colours of the quotations: the BRILLEX bags 232 are black, 5 % of the
-- film at 2500 a kilogram, as their quotation states.
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('NEGRO', 5, 2500);
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('BLANCO', 3, 1800);

-- The listed price of the printing ink (and of the other printing inputs)
-- covers 1000 metres of bag.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'CotizarCostoImpresionMts', '1000', '', 0);

-- The quotation of 232 keeps the figures its computation gives with the
-- demo's prices and settings, as the quotation window stores them: 700
-- metres of bag at 8.33 a metre of printing.
UPDATE V_MV_COTIZAR SET COT_COSTOMAT = 990.25, COT_COSTOMATERIAL = 8579.18, COT_TOTALCARAS = 0, COT_COSTOIMP = 8.33,
  COT_COSTOIMPRESION = 5831 WHERE IDARTICULO = '                      232';
