-- What a save of the article window follows up: the size and colour names
-- variants are described with, a dozen any article counted by the unit may be
-- bought in, and a stock movement. The demo adds no articles here: its
-- article count is the generator's.

-- Size and colour names: DESCRIPCION holds the code (digits-only codes
-- right-aligned to 25), VALOR the name.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'TALLE_ART_M', 'M', 'MEDIANO', '', 0);
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'TALLE_ART_L', 'L', 'GRANDE', '', 0);
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'TALLE_ART_40', '                       40', '40', '', 0);
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'COLOR_ART_BL', 'BL', 'BLANCO', '', 0);
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', 'COLOR_ART_NE', 'NE', 'NEGRO', '', 0);

-- A sale of the mate recorded with its cost.
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO)
 VALUES ('FC', '0001-00000345', 1, '2026-11-20', '   1', '                      393', 'MATE DE CALABAZA PUNTA ALTA', '   1', -2, 1850);

-- A dozen is twelve units for every article counted by the unit: a new
-- article of that base unit gets the equivalence when it is saved.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      263', '   7', '   1', 12, 1);
