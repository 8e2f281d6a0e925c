// The article look-ups' plans on an article master of a few thousand rows
// whose other barcodes and supplier codes are empty or null, with the
// engine's statistics taken: none of them may read the whole table, however
// useless the statistics make the full index of an empty column look.
#include "BaseLookup.h"

#include "lookup/ExisteArticulo.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kArticulos = 4000;

class PlanesArticulo : public baselookup::PruebaLookup {
 protected:
  QSqlDatabase nativa() { return db().gCnn().core()->db(); }

  // The article master: a distinct code, description and main barcode per
  // article; DUN and the second barcode null, the others and the supplier's
  // code blank; every article of one supplier.
  void llenar() {
    const QString columnas = QStringLiteral(
        "(IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOBARRADUN, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
        "CODIGOBARRA4, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR, IDUNIDAD)");
    const QString valores = QStringLiteral(
        "SELECT substr('                         ' || i, -25), 'ARTICULO ' || i, '779' || i, NULL, '', NULL, '', "
        "'', '2.1.1.0001', '', '   1'");
    if (esPg()) {
      nativo(QStringLiteral("INSERT INTO v_ma_articulos ") + columnas + u' ' +
             QString(valores).replace(QStringLiteral("substr('                         ' || i, -25)"),
                                      QStringLiteral("lpad(i::text, 25)")) +
             QStringLiteral(" FROM generate_series(1, %1) i").arg(kArticulos));
      nativo(QStringLiteral("ANALYZE v_ma_articulos"));
    } else {
      nativo(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO V_MA_ARTICULOS ")
                 .arg(kArticulos) +
             columnas + u' ' + valores + QStringLiteral(" FROM n"));
      nativo(QStringLiteral("ANALYZE"));
    }
  }

  // The plan's lines (PostgreSQL's with sequential scans off: one shows only
  // where no index serves).
  QStringList plan(const QString& tsql) {
    const ado::TranslatedBatch b = ado::SqlTranslator::translate(tsql, esPg() ? ado::Backend::Postgres : ado::Backend::Sqlite);
    if (!b.ok() || b.statements.size() != 1) {
      ADD_FAILURE() << tsql.toStdString() << ": " << b.error.toStdString();
      return {};
    }
    if (!esPg()) return nativo(QStringLiteral("EXPLAIN QUERY PLAN ") + b.statements.first());
    nativo(QStringLiteral("SET enable_seqscan = off"));
    const QStringList p = nativo(QStringLiteral("EXPLAIN ") + b.statements.first());
    nativo(QStringLiteral("RESET enable_seqscan"));
    return p;
  }

  static bool recorreLaTabla(const QStringList& plan) {
    for (const QString& l : plan)
      if (l.startsWith(QStringLiteral("SCAN V_MA_ARTICULOS"), Qt::CaseInsensitive) ||
          l.contains(QStringLiteral("Seq Scan on v_ma_articulos"), Qt::CaseInsensitive))
        return true;
    return false;
  }
};

// A code found nowhere walks every candidate: the code, the barcodes, the
// DUN, the four other barcodes and the supplier's code. Each is planned on
// an index.
TEST_P(PlanesArticulo, NingunaBusquedaDeArticuloRecorreLaTabla) {
  llenar();
  estadoConfig().gAsignaLoteAutomaticoING = false;
  sentencias();
  for (const char* tipeado : {"7790001001023", "ZZ-99"}) {
    QString codigo = QString::fromLatin1(tipeado);
    ado::Recordset rs;
    EXPECT_FALSE(lookup::ExisteArticulo(codigo, rs, true, nullptr, nullptr, QStringLiteral("2.1.1.0001")));
  }
  QStringList vistas;
  for (const QString& s : sentencias()) {
    if (!s.contains(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive)) continue;
    vistas << s;
    const QStringList p = plan(s);
    EXPECT_FALSE(recorreLaTabla(p)) << s.toStdString() << "\n" << p.join(u'\n').toStdString();
  }
  // Every column was tried: code, barcode, DUN, four barcodes, supplier's code.
  for (const char* columna : {"IDARTICULO", "CODIGOBARRA ", "CODIGOBARRADUN", "CODIGOBARRA1", "CODIGOBARRA2",
                              "CODIGOBARRA3", "CODIGOBARRA4", "CODIGOARTPROVEEDOR"})
    EXPECT_TRUE(vistas.join(u'\n').contains(QString::fromLatin1(columna).trimmed(), Qt::CaseInsensitive)) << columna;
}

// The check itself: the same look-up without the filled-rows condition
// reads the whole table on SQLite, whose statistics say the DUN's full index
// matches every row.
TEST_P(PlanesArticulo, SinLaCondicionLaEstadisticaLlevaARecorrer) {
  if (esPg()) GTEST_SKIP() << "PostgreSQL's statistics count the nulls apart";
  llenar();
  EXPECT_TRUE(recorreLaTabla(plan(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '779'"))));
  EXPECT_FALSE(recorreLaTabla(
      plan(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '779' AND CODIGOBARRADUN > ''"))));
}

INSTANTIATE_TEST_SUITE_P(Motores, PlanesArticulo, KT_MOTORES);

}  // namespace
