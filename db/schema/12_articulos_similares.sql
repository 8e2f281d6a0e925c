-- Articles offered in place of one another: each pair is kept in both
-- directions, so either article lists the other.
CREATE TABLE V_MA_ARTICULOS_SIMILARES (
  IDARTICULO varchar(25) NOT NULL,
  IDSIMILAR varchar(25) NOT NULL,
  PRIMARY KEY (IDARTICULO, IDSIMILAR)
)
GO
