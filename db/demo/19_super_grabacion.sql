-- Article 393 carries the row of its base unit against itself, as every save
-- of an article writes it: a loaded article saved unchanged stays as stored.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS)
  VALUES ('                      393', '   1', '   1', 1, 0);
