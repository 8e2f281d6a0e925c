-- The colours of the quotations: the BRILLEX bags 232 are black, 5 % of the
-- film at 2500 a kilogram, as their quotation states.
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('NEGRO', 5, 2500);
INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES ('BLANCO', 3, 1800);
