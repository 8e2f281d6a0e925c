-- Outbox of the replication targets: every change for a point of sale
-- (DESTINO = its CODIGO) or the company-group database ('*GRUPO'), written in
-- the transaction of the change itself and taken out once the target took it;
-- sent in ID order, and kept while the target cannot be reached or refuses it
-- (ERROR: why). TIPO 'S': the statements in
-- SENTENCIA; 'F': the rows of TABLA that CONDICION selects, copied
-- (OPERACION 1, 2) or deleted (3) as the main database holds them then.

CREATE TABLE AUX_REPLICACION_PENDIENTE (
  ID int IDENTITY(1,1) PRIMARY KEY,
  DESTINO varchar(10) NOT NULL,
  TIPO varchar(1) NOT NULL,
  TABLA varchar(128) NULL,
  OPERACION int NULL,
  CONDICION varchar(max) NULL,
  SENTENCIA varchar(max) NULL,
  FECHA datetime NULL,
  ERROR varchar(250) NULL
)
GO

CREATE INDEX IX_AUX_REPLICACION_PENDIENTE_DESTINO ON AUX_REPLICACION_PENDIENTE (DESTINO, ID)
GO
