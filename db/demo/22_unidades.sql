-- Every article's base unit against itself, the row a save of the article
-- writes when it is missing, so that an article saved unchanged keeps its
-- units as they were. Loaded last, once every article is there; a size and
-- colour variant is saved through its parent and has none.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS)
 SELECT A.IDARTICULO, A.IDUNIDAD, A.IDUNIDAD, 1, 0 FROM V_MA_ARTICULOS A
 WHERE A.IDUNIDAD IS NOT NULL AND A.IDARTICULO NOT LIKE '%|%'
  AND NOT EXISTS (SELECT * FROM S_TA_EQUIV E WHERE E.IDARTICULO = A.IDARTICULO
   AND E.IDUNIDAD = A.IDUNIDAD AND E.IDUNIDAD_EQUIV = A.IDUNIDAD);
