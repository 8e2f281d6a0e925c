// The indexes the program's statements need, checked on the plans SQLite makes for them: a
// missing index shows as a scan of the table or a sort of the whole result.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sqlite3.h>

#include "platform/ado/SqliteFunctions.h"
#include "tools/kt-initdb/InitDb.h"

namespace {

QStringList plan(sqlite3* db, const char* sql) {
  QStringList out;
  sqlite3_stmt* st = nullptr;
  const QByteArray text = QByteArray("EXPLAIN QUERY PLAN ") + sql;
  if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    return out;
  }
  while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return out;
}

TEST(QueryPlans, ListQueriesLookUpsAndJoinsUseAnIndex) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  initdb::InitDbOptions o;
  o.target = dir.filePath(QStringLiteral("planes.db"));
  initdb::InitDbReport report;
  QString error;
  ASSERT_TRUE(initdb::InitDb::run(o, &report, &error)) << error.toStdString();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(o.target.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ASSERT_TRUE(ado::SqliteFunctions::install(db, &error)) << error.toStdString();

  struct Case {
    const char* sql;
    bool wholeTable;  // reads every row by intent: an ordered scan is right, a sort is not
  };
  const Case cases[] = {
      // The price-list grid: a page in row order, its count, a row of it, a list-wide update.
      {"SELECT IDARTICULO, DESCMARCA, PRECIO1, ID FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' "
       "AND IDLISTA = '   1' ORDER BY ID LIMIT 2000 OFFSET 4000", false},
      {"SELECT COUNT(*) FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND IDLISTA = '   1'", false},
      {"SELECT * FROM VT_TARIFARIO_ARTICULOS WHERE IDARTICULO = 'A1' AND IDLISTA = '   1' AND TIPOLISTA = 'V'", false},
      {"UPDATE V_TARIFARIO SET ACTUALIZABASE = 0, DESDETRIGGER = 0 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'", false},
      {"SELECT * FROM V_TARIFARIO WHERE IDARTICULOPROVEEDOR = 'P-1' AND IDLISTA = '0001' AND TIPOLISTA = 'C'", false},
      {"SELECT * FROM V_TARIFARIO WHERE IDARTICULO = 'A1' AND TIPOLISTA = 'V'", false},
      {"UPDATE V_TARIFARIO SET COSTO = (SELECT COSTO FROM V_MA_ARTICULOS WHERE V_TARIFARIO.IDARTICULO = "
       "V_MA_ARTICULOS.IDARTICULO) WHERE IDLISTA = '   1'", false},
      // Log-in, settings and saved window state.
      {"SELECT * FROM TA_USUARIOS WHERE NOMBRE = 'ADMIN' AND SISTEMA IN ('KT700ZM', 'VESK')", false},
      {"SELECT TA_TAREAS.USUARIO, TA_MENU.PROCESO, TA_MENU.CLAVE, TA_MENU.NOMBRE FROM TA_TAREAS INNER JOIN TA_MENU "
       "ON TA_TAREAS.TAREA = TA_MENU.CLAVE WHERE TA_TAREAS.USUARIO = 'ADMIN ' AND TA_MENU.PROCESO LIKE '%TARIFARIO%'",
       false},
      {"SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'K' AND GRUPO = 'G'", false},
      {"SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM WHERE FORMULARIO = 'F' "
       "AND USUARIO = 'U' ORDER BY ID", false},
      {"UPDATE CONTROL_ACCESO SET EGRESO = 'x' WHERE EGRESO IS NULL AND ID = 7", false},
      // Look-ups by code and the catalogues they list.
      {"SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", false},
      {"SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRA = '779'", false},
      {"SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = '779'", false},
      {"SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '779'", false},
      {"SELECT * FROM V_MA_ARTICULOS WHERE CODIGOARTPROVEEDOR = 'X' AND CUENTAPROVEEDOR = '2.1'", false},
      {"SELECT * FROM MA_CUENTAS WHERE CODIGOOPCIONAL = 'C1'", false},
      {"SELECT * FROM VT_PROVEEDORES ORDER BY CODIGO", false},
      {"SELECT * FROM V_MV_PRECIOSHIS WHERE IDARTICULO = 'A1' ORDER BY FECHAHORA DESC", false},
      {"SELECT * FROM TA_COTIZACION WHERE FECHA_HORA < '2025-01-01' ORDER BY FECHA_HORA DESC LIMIT 1", false},
      {"SELECT * FROM TA_COTIZACION WHERE FECHA_HORA <= '2025-01-01' ORDER BY FECHA_HORA DESC LIMIT 1", false},
      {"SELECT COUNT(*) FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = 'CAJERO'", false},
      {"SELECT * FROM V_TA_SCRIPT WHERE IDLISTA = '   1' AND TIPO = 'V' AND MARCA = 'LP'", false},
      // The rows shown with an article, each table read once joined with what it looks up.
      {"SELECT V_MA_INSUMOS.*, A.DESCRIPCION, A.COSTO FROM V_MA_INSUMOS LEFT JOIN V_MA_ARTICULOS A ON "
       "V_MA_INSUMOS.IDARTICULOINSUMO = A.IDARTICULO WHERE V_MA_INSUMOS.IDARTICULO = 'A1'", false},
      {"SELECT R.IDCATEGORIA, C.DESCRIPCION FROM V_MA_ARTCATREL R LEFT JOIN V_TA_CATEGORIAARTICULO C ON "
       "C.IDCATEGORIA = R.IDCATEGORIA WHERE R.IDARTICULO = 'A1'", false},
      {"SELECT T.IDTAREA, T.MINUTOS, C.VALORCOSTO FROM V_MA_INSUMOSTAREAS T LEFT JOIN V_TA_TAREAS C ON "
       "C.IDTAREA = T.IDTAREA WHERE T.IDARTICULO = 'A1'", false},
      {"SELECT IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = 'A1'", false},
      {"SELECT COUNT(*), SUM(MINIMO), SUM(MAXIMO) FROM V_TA_DEPOSITO_MM WHERE IDARTICULO = 'A1'", false},
      {"SELECT RUTA_ARCHIVO, OBSERVACIONES FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = 'A1'", false},
      {"SELECT V_MA_ARTICULOS.DESCRIPCION, V_MA_ARTICULOS.IDARTICULO FROM V_MA_INSUMOS JOIN V_MA_ARTICULOS ON "
       "V_MA_ARTICULOS.IDARTICULO = V_MA_INSUMOS.IDARTICULO WHERE V_MA_INSUMOS.IDARTICULOINSUMO = 'A1'", false},
      // Voucher and entry numbering: the books of a type, each rule's one read, the control row's test.
      {"SELECT * FROM V_TA_CPTE WHERE CODIGO = 'FC' ORDER BY TALONARIO", false},
      {"SELECT MAX(NUMERO) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND LETRA = 'A'", false},
      {"SELECT MAX(NUMERO) FROM C_MV_CPTE WHERE TC = 'OC' AND SUCURSAL = '0001' AND LETRA = 'X' AND NUMERO < '99999999'",
       false},
      {"SELECT IDCOMPROBANTE FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE >= '0001' AND IDCOMPROBANTE <= "
       "'000199999999X' AND IDCOMPROBANTE LIKE '0001________X' ESCAPE '\\' ORDER BY IDCOMPROBANTE DESC LIMIT 1", false},
      {"SELECT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = 'TR' AND IDCOMPROBANTE >= '0001' AND IDCOMPROBANTE <= "
       "'000199999999X' AND IDCOMPROBANTE LIKE '0001________X' ESCAPE '\\' ORDER BY IDCOMPROBANTE DESC LIMIT 1", false},
      {"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBFP' AND IDCOMPROBANTE >= '0001' AND IDCOMPROBANTE <= "
       "'000199999999A' AND IDCOMPROBANTE LIKE '0001________A' ESCAPE '\\' ORDER BY IDCOMPROBANTE DESC LIMIT 1", false},
      {"SELECT MAX(\"NUMERO ASIENTO\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND PERIODO = 2024 AND TIPO_REG = '01'",
       false},
      {"SELECT MAX(\"NUMERO ASIENTO\") FROM MV_ASIENTOSCCOSTO WHERE MES_OPERATIVO = 3 AND PERIODO = 2024 AND "
       "(TIPO_REG = 'xRS' OR TIPO_REG = '')", false},
      {"SELECT 1 FROM V_MV_CTROL_CPTE WHERE TC = 'FC' AND SUCURSAL = '0001' AND LETRA = 'A' AND NUMERO = '00000088'",
       false},
      {"SELECT * FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", true},
      {"SELECT * FROM TA_MONEDAS ORDER BY CODIGO", true},
  };
  for (const Case& c : cases) {
    const QStringList steps = plan(db, c.sql);
    EXPECT_FALSE(steps.isEmpty()) << c.sql;
    for (const QString& step : steps) {
      EXPECT_FALSE(step.contains(QLatin1String("TEMP B-TREE"))) << c.sql << "\n  " << step.toStdString();
      if (!c.wholeTable) {
        EXPECT_FALSE(step.startsWith(QLatin1String("SCAN"))) << c.sql << "\n  " << step.toStdString();
      }
    }
  }
  sqlite3_close(db);
}

}  // namespace
