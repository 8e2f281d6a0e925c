-- Receipt and voucher printing: the print rows, the report files by name,
-- the electronic vouchers, the IVA conditions and what the receipt rows read
-- of the applications and entry lines.

-- The print rows (AUX_MV_CPTE) and the electronic vouchers come with the
-- voucher print data.

-- Report files by name: a report name (FC-A, LiqOPG, OPG-X) or a station
-- row (computer "|" user "|" name); ARCHIVO is the main file and copy 1's.
CREATE TABLE TA_REPORTES (
  ID int IDENTITY(1,1) PRIMARY KEY,
  NOMBRE varchar(255) NOT NULL,
  ARCHIVO varchar(255) NULL,
  ARCHIVO2 varchar(255) NULL,
  ARCHIVO3 varchar(255) NULL,
  ARCHIVO4 varchar(255) NULL
)
GO

CREATE INDEX IX_TA_REPORTES_NOMBRE ON TA_REPORTES (NOMBRE)
GO

-- IVA conditions.
CREATE TABLE TA_CONDIVA (
  CODIGO varchar(4) NOT NULL PRIMARY KEY,
  DESCRIPCION varchar(50) NULL
)
GO

-- The voucher a receipt's application is printed with, and its origin's
-- branch, number and letter apart.
ALTER TABLE MV_APLICACION ADD TC_PRINT varchar(4) NULL
GO
ALTER TABLE MV_APLICACION ADD IDCOMPROBANTE_PRINT varchar(13) NULL
GO
ALTER TABLE MV_APLICACION ADD SUCURSAL_ORIGEN varchar(4) NULL
GO
ALTER TABLE MV_APLICACION ADD NUMERO_ORIGEN varchar(8) NULL
GO
ALTER TABLE MV_APLICACION ADD LETRA_ORIGEN varchar(1) NULL
GO

CREATE INDEX IX_MV_APLICACION_PRINT ON MV_APLICACION (TC_PRINT, IDCOMPROBANTE_PRINT)
GO

CREATE INDEX IX_MV_APLICACION_RECIBO ON MV_APLICACION (TC, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN)
GO

-- Payment lines of an entry: own cheque and the cheque's due date.
ALTER TABLE MV_ASIENTOS ADD CHPROPIO bit NULL DEFAULT 0
GO
ALTER TABLE MV_ASIENTOS ADD VENCIMIENTO datetime NULL
GO

-- Withholdings and discount of a receipt or payment order, on its header.
ALTER TABLE V_MV_CPTE ADD RETGAN_IMPORTE money NULL DEFAULT 0
GO
ALTER TABLE V_MV_CPTE ADD RETIVA_IMPORTE money NULL DEFAULT 0
GO
ALTER TABLE V_MV_CPTE ADD RETIBR_IMPORTE money NULL DEFAULT 0
GO
ALTER TABLE V_MV_CPTE ADD RETSUSS_IMPORTE money NULL DEFAULT 0
GO
ALTER TABLE V_MV_CPTE ADD IMPDESCUENTO1 money NULL DEFAULT 0
GO

-- Open balance of each applied sales voucher: its amount less what was applied.
CREATE VIEW VE_SALDOAPLICACION AS
SELECT a.TCO_ORIGEN, a.SUCURSAL_ORIGEN, a.NUMERO_ORIGEN, a.LETRA_ORIGEN, a.CUENTA,
  MAX(COALESCE(c.IMPORTE, 0)) - SUM(COALESCE(a.IMPORTE, 0)) AS SALDO
FROM MV_APLICACION a
INNER JOIN V_MV_CPTE c ON c.TC = a.TCO_ORIGEN AND c.IDCOMPROBANTE = a.IDCOMPROBANTE_ORIGEN
GROUP BY a.TCO_ORIGEN, a.SUCURSAL_ORIGEN, a.NUMERO_ORIGEN, a.LETRA_ORIGEN, a.CUENTA
GO
