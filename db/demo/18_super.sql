-- The supermarket article's cost frame on the demo: two freight tariffs, one
-- by volume and one by weight, and a policy of formulas: the cost as it is,
-- retail 30 % over it, wholesale 10 % under retail, the other classes as
-- typed. Its factors are null, which read as 0 and so hand the prices to the
-- formulas, while the search of a policy by its eight factors (all 0 for a
-- list without mark-ups) never takes it for one of mark-ups. No demo article
-- carries either yet, so loading and saving an article changes nothing. The
-- families carry their base mark-ups (MKBASE) from the demo business.
INSERT INTO V_TA_TARIFAFLETE (IDTARIFAFLETE, DESCRIPCION, TIPO, IMPORTE) VALUES ('   1', 'FLETE ROSARIO POR M3', 'M', 1500);
INSERT INTO V_TA_TARIFAFLETE (IDTARIFAFLETE, DESCRIPCION, TIPO, IMPORTE) VALUES ('   2', 'FLETE INTERIOR POR KILO', 'K', 35);

INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8,
  FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8)
 VALUES ('3000', 'SUPER POR FORMULAS', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
  '<COSTO>', '<COSTO>%+30', '<CLASE1>%-10', '<CLASE3>', '<CLASE4>', '<CLASE5>', '<CLASE6>', '<CLASE7>', '<CLASE8>');
