-- The supermarket demo: the shop's business run as a supermarket. Its
-- article window builds each cost from the supplier's list price held in
-- class 1, less the supplier's discounts, plus the freight (class 2), the
-- insurance (class 3) and the internal taxes; so classes 1 to 3 hold those
-- amounts, and the shop's selling classes move to 4 to 8:
--   shop class  1 Minorista  2 Mayorista  3 Distribuidor  4 Oferta  5 Tarjeta
--   here        4            5            8               6         7
-- (the shop's 6 Cuenta Corriente, 7 Empleados and 8 Reposición have no
-- place). Loaded over the whole shop demo, vouchers included: a voucher's
-- price stays the retail price it was, now read from class 4.

UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE GRUPO = 'DATOS' AND CLAVE = 'CLASEPRECIOLISTAPROV';
UPDATE TA_CONFIGURACION SET VALOR = '4' WHERE GRUPO = 'DATOS' AND CLAVE = 'CLASEPRECIOVENTA';
UPDATE TA_CONFIGURACION SET VALOR = '6' WHERE GRUPO = 'DATOS' AND CLAVE = 'CLASEPRECIOOFERTA';
UPDATE TA_CONFIGURACION SET VALOR = '5' WHERE GRUPO = 'DATOS' AND CLAVE = 'CLASEPRECIOCOMPULSA';
UPDATE TA_CONFIGURACION SET VALOR = '8' WHERE GRUPO = 'DATOS' AND CLAVE = 'CLASEPRECIOSUGERIDO';
UPDATE TA_CONFIGURACION SET VALOR = 'P.L. Proveed.' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE1';
UPDATE TA_CONFIGURACION SET VALOR = 'Flete' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE2';
UPDATE TA_CONFIGURACION SET VALOR = 'Seguro' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE3';
UPDATE TA_CONFIGURACION SET VALOR = 'Minorista' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE4';
UPDATE TA_CONFIGURACION SET VALOR = 'Mayorista' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE5';
UPDATE TA_CONFIGURACION SET VALOR = 'Oferta' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE6';
UPDATE TA_CONFIGURACION SET VALOR = 'Tarjeta' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE7';
UPDATE TA_CONFIGURACION SET VALOR = 'Distribuidor' WHERE GRUPO = 'DATOS' AND CLAVE = 'NOM_PCLASE8';

-- The cashier sells at retail, offer and card prices, as in the shop.
UPDATE TA_USUARIOS SET CLASEPUSA = '4,6,7' WHERE NOMBRE = 'CAJERO';

-- The shop's mark-up policies would price class 1 over the cost the list
-- price builds: here they leave every class as typed (null factors read 0,
-- and a search of a policy by its factors never takes them for mark-ups);
-- the sales lists carry the mark-ups. The formula policy and the one of the
-- retail class only follow the retail class to 4.
UPDATE V_TA_POLITICAPRECIOS SET CLASE1 = NULL, CLASE2 = NULL, CLASE3 = NULL, CLASE4 = NULL, CLASE5 = NULL,
  CLASE6 = NULL, CLASE7 = NULL, CLASE8 = NULL, DESCRIPCION = 'ALMACÉN, PRECIOS COMO SE CARGAN'
 WHERE CODIGO = '1000';
UPDATE V_TA_POLITICAPRECIOS SET CLASE1 = NULL, CLASE2 = NULL, CLASE3 = NULL, CLASE4 = NULL, CLASE5 = NULL,
  CLASE6 = NULL, CLASE7 = NULL, CLASE8 = NULL, DESCRIPCION = 'FERRETERÍA, PRECIOS COMO SE CARGAN'
 WHERE CODIGO = '1001';
UPDATE V_TA_POLITICAPRECIOS SET CLASE4 = CLASE1, CLASE1 = 0 WHERE CODIGO = '2000';
UPDATE V_TA_POLITICAPRECIOS SET FCLASE1 = '<CLASE1>', FCLASE4 = '<COSTO>%+30', FCLASE5 = '<CLASE4>%-10'
 WHERE CODIGO = '3000';

-- The article master's classes, moved.
UPDATE V_MA_ARTICULOS SET PRECIO4 = PRECIO1, PRECIO5 = PRECIO2, PRECIO8 = PRECIO3, PRECIO6 = PRECIO4,
  PRECIO7 = PRECIO5, PRECIO2 = 0, PRECIO3 = 0, PORCSEGURO = 0;
-- The supplier's discounts stand on every article of that supplier, as the
-- window shows them; class 1 is the list price they and the internal taxes
-- leave at the stored cost, to the cent.
UPDATE V_MA_ARTICULOS SET
  DTO1 = COALESCE((SELECT P.DTO1 FROM MA_CUENTAS P WHERE P.CODIGO = V_MA_ARTICULOS.CUENTAPROVEEDOR), 0),
  DTO2 = COALESCE((SELECT P.DTO2 FROM MA_CUENTAS P WHERE P.CODIGO = V_MA_ARTICULOS.CUENTAPROVEEDOR), 0),
  DTO3 = COALESCE((SELECT P.DTO3 FROM MA_CUENTAS P WHERE P.CODIGO = V_MA_ARTICULOS.CUENTAPROVEEDOR), 0);
UPDATE V_MA_ARTICULOS SET PRECIO1 = ROUND((COSTO - COALESCE(IMPUESTOS, 0))
  / ((100 - COALESCE(DTO1, 0)) * (100 - COALESCE(DTO2, 0)) * (100 - COALESCE(DTO3, 0)) / 1000000.0), 2);

-- The lists' classes, moved the same way (their formulas with them); a
-- purchase list's classes are typed by hand.
UPDATE V_TARIFARIO SET PRECIO4 = PRECIO1, PRECIO5 = PRECIO2, PRECIO8 = PRECIO3, PRECIO6 = PRECIO4,
  PRECIO7 = PRECIO5, PRECIO1 = 0, PRECIO2 = 0, PRECIO3 = 0,
  FCLASE4 = FCLASE1, FCLASE5 = FCLASE2, FCLASE8 = FCLASE3, FCLASE6 = FCLASE4, FCLASE7 = FCLASE5,
  FCLASE1 = '<CLASE1>', FCLASE2 = '<CLASE2>', FCLASE3 = '<CLASE3>';
UPDATE V_TARIFARIO SET FCLASE4 = '<CLASE4>', FCLASE5 = '<CLASE5>', FCLASE6 = '<CLASE6>', FCLASE7 = '<CLASE7>',
  FCLASE8 = '<CLASE8>'
 WHERE TIPOLISTA = 'C';
-- The wholesale list's prices, worked out to the cent, stand on the demo's
-- rounding step (REDONDEODECIMALESARTICULOS, 0.50) as the retail list's do:
-- raised to the next multiple, as the article window rounds a sales price,
-- so that it shows what is stored. Its margin is the sales class's (4) over
-- the cost, as the window works it out from that price: the quotient in
-- decimals on every engine (SQLite divides two whole amounts as integers),
-- kept as an amount of four decimals, then taken to the hundredth with a
-- half going to the even hundredth (31.5250 is 31.52).
UPDATE V_TARIFARIO SET PRECIO4 = ROUND(PRECIO4 * 2 + 0.49, 0) / 2, PRECIO5 = ROUND(PRECIO5 * 2 + 0.49, 0) / 2,
  PRECIO6 = ROUND(PRECIO6 * 2 + 0.49, 0) / 2, PRECIO7 = ROUND(PRECIO7 * 2 + 0.49, 0) / 2,
  PRECIO8 = ROUND(PRECIO8 * 2 + 0.49, 0) / 2
 WHERE IDLISTA = '   2' AND TIPOLISTA = 'V';
UPDATE V_TARIFARIO SET UTILIDAD = ROUND((PRECIO4 * 1.0 / COSTO - 1) * 100, 4)
 WHERE IDLISTA = '   2' AND TIPOLISTA = 'V' AND COSTO > 0;
UPDATE V_TARIFARIO SET UTILIDAD = CASE
   WHEN ABS(ROUND(UTILIDAD * 100, 0) - UTILIDAD * 100 - 0.5) < 0.000001
    AND ROUND(UTILIDAD * 100, 0) - 1 - 2 * ROUND((ROUND(UTILIDAD * 100, 0) - 1) / 2.0 - 0.25, 0) = 0
   THEN (ROUND(UTILIDAD * 100, 0) - 1) / 100.0
   ELSE ROUND(UTILIDAD, 2) END
 WHERE IDLISTA = '   2' AND TIPOLISTA = 'V' AND COSTO > 0;
UPDATE V_TARIFARIO_BORRADOR SET PRECIO4 = PRECIO1, PRECIO5 = PRECIO2, PRECIO8 = PRECIO3, PRECIO6 = PRECIO4,
  PRECIO7 = PRECIO5, PRECIO1 = 0, PRECIO2 = 0, PRECIO3 = 0;
UPDATE V_MV_PRECIOSHIS SET PRECIO4 = PRECIO1, PRECIO5 = PRECIO2, PRECIO8 = PRECIO3, PRECIO6 = PRECIO4,
  PRECIO7 = PRECIO5, PRECIO1 = 0, PRECIO2 = 0, PRECIO3 = 0;
