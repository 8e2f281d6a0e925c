-- Articles with their stock per deposit, for the article look-ups with stock
-- columns and the variants' stock matrix. Every article has at least one
-- row: one without stock movements has a null DEPOSITO and STOCK. The stock
-- of a deposit is the sum of its movements (CANTIDAD above 0 enters stock).
CREATE VIEW STK_MA_ARTICULOS AS
SELECT A.*, S.IDDEPOSITO AS DEPOSITO, S.STOCK
FROM V_MA_ARTICULOS A
LEFT OUTER JOIN (
  SELECT IDARTICULO, IDDEPOSITO, SUM(CANTIDAD) AS STOCK
  FROM V_MV_STOCK
  GROUP BY IDARTICULO, IDDEPOSITO
) S ON S.IDARTICULO = A.IDARTICULO
GO

-- Variants linked by Procedencia are the articles whose PROCEDENCIA is their
-- parent's code.
CREATE INDEX IX_V_MA_ARTICULOS_PROCEDENCIA ON V_MA_ARTICULOS (PROCEDENCIA)
GO
