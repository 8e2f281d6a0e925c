-- One custom attribute ("P_" column) of the article, which the supermarket
-- article window lists and edits. An installation adds its custom attributes
-- to every database it replicates to, so they live here rather than in one
-- database's data: the country of origin, an empty text until someone fills
-- it, which is what the windows save for an empty value.
ALTER TABLE V_MA_ARTICULOS ADD P_PAIS_ORIGEN varchar(30) NOT NULL DEFAULT ''
GO
