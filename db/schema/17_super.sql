-- What the supermarket article master reads beyond the article master's
-- tables: the freight tariffs its freight field names and prices by (an
-- amount per cubic metre when TIPO is "M", else per kilo), and one custom
-- attribute ("P_" column) of the article. An installation adds its custom
-- attributes to every database it replicates to, so they live here rather
-- than in one database's data: the country of origin, an empty text until
-- someone fills it, which is what the windows save for an empty value.
CREATE TABLE V_TA_TARIFAFLETE (
  IDTARIFAFLETE varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL,
  TIPO varchar(1) NULL,
  IMPORTE money NULL DEFAULT 0
)
GO

ALTER TABLE V_MA_ARTICULOS ADD P_PAIS_ORIGEN varchar(30) NOT NULL DEFAULT ''
GO
