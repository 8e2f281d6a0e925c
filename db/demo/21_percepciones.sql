-- The demo's perceptions: IVA perception 3 % (general) and 1.5 % (small
-- sales exempt up to 1000), gross-income perception of the province 3 %.
INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES ('   1', 'PERCEPCION IVA GENERAL', 3, 0, '0');
INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES ('   2', 'PERCEPCION IVA REDUCIDA', 1.5, 1000, '0');
INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES ('   3', 'PERCEPCION INGRESOS BRUTOS', 3, 0, '0');
