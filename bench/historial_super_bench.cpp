// The price history of one article in the supermarket article window: 500
// history rows (cost and classes 1 to 3 on rows without a list, classes 4 to
// 8 on a list's rows) read with each value's previous value, on a database
// made by kt-initdb. The gateway's read (statements sent, time) beside the
// very SELECT it sends, run in one sqlite3 shell (and one psql session with
// --pg) kept open for the whole run, once before it is timed. After a
// warm-up round the sides take turns.
//
//   historial_super_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "MotoresBanco.h"
#include "articles_super/HistorialPreciosSuper.h"
#include "data/DB_Dll.h"

#include "platform/ado/SqlTranslator.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

constexpr int kArticuloHistorial = 7;
constexpr int kFilasHistorialBanco = 500;
const QString kCodigoHistorial = QString::number(kArticuloHistorial).rightJustified(25, u' ');

// The article's history, replaced; untimed. Every third row is the retail
// list's, and one value in seven is 0 (no change is worked out for it).
bool sembrarHistorial(DB_Dll& db) {
  ado::TransactionScope tx(db.gCnn());
  const QString lit = u'\'' + kCodigoHistorial + u'\'';
  if (!db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDARTICULO = ") + lit)) return false;
  for (int desde = 0; desde < kFilasHistorialBanco; desde += 100) {
    QStringList tuplas;
    for (int i = desde; i < desde + 100; ++i) {
      const bool deLista = i % 3 == 0;
      const auto v = [&](int k) { return (i + k) % 7 == 0 ? 0 : 1000 + (i * 37 + k * 11) % 500; };
      QStringList valores;
      for (int k = 0; k < 9; ++k) {
        const bool propia = deLista ? k >= 4 : k < 4;
        valores << QString::number(propia ? v(k) : 0);
      }
      tuplas << QStringLiteral("('%1', %2, %3, 'BANCO', '   1', %4)")
                    .arg(QStringLiteral("2026-01-01 00:00:00"))
                    .arg(lit)
                    .arg(deLista ? QStringLiteral("'   1'") : QStringLiteral("NULL"))
                    .arg(valores.join(QStringLiteral(", ")));
    }
    // The rows keep their order by time and by key alike.
    for (int i = 0; i < tuplas.size(); ++i)
      tuplas[i].replace(QStringLiteral("2026-01-01 00:00:00"),
                        QStringLiteral("2026-01-01 %1:%2:00")
                            .arg((desde + i) / 60, 2, 10, QLatin1Char('0'))
                            .arg((desde + i) % 60, 2, 10, QLatin1Char('0')));
    if (!db.EjecutaConsultaSQL(
            QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDLISTA, USUARIO, MONEDA, COSTO, PRECIO1, "
                           "PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8) VALUES ") +
            tuplas.join(QStringLiteral(", ")))) {
      out << "no se pudo sembrar el historial\n";
      return false;
    }
  }
  tx.commit();
  return true;
}

constexpr int kVecesHistorial = 10;

QString msHistorial(const std::vector<double>& v) {
  if (v.empty()) return QStringLiteral("n/a");
  return QStringLiteral("%1 ms (%2)")
      .arg(mediana(v) * 1000, 0, 'f', 2)
      .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 2);
}

// The statement the gateway sends, its value in place, written for the engine.
QString sentenciaPlana(const QString& escrita, bool pg) {
  QString tsql = escrita;
  tsql.replace(u'?', u'\'' + kCodigoHistorial + u'\'');
  const ado::TranslatedBatch b = ado::SqlTranslator::translate(tsql, pg ? ado::Backend::Postgres : ado::Backend::Sqlite);
  if (!b.ok()) out << "no se tradujo: " << b.error << "\n";
  return b.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

bool medirHistorial(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  if (!sembrarHistorial(sesion().gDB())) return false;
  ado::StatementLog::enable();
  articulos_super::DatosHistorialSuper datos(sesion().gDB());
  ado::StatementLog::clear();
  std::size_t filas = datos.Cargar(kCodigoHistorial).size();
  const QStringList enviadas = ado::StatementLog::texts();
  if (enviadas.size() != 1) {
    out << "el historial envió " << enviadas.size() << " sentencias\n";
    return false;
  }
  const QString sentencia = sentenciaPlana(enviadas[0], pg);
  std::vector<double> programa, plano;
  for (int r = 0; r <= rondas; ++r) {
    double p = 0, c = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kVecesHistorial; ++i) filas = datos.Cargar(kCodigoHistorial).size();
        p = segundos(t) / kVecesHistorial;
      } else if (!banco::tiempoPlano(cliente, pg, sentencia, kVecesHistorial, &c)) {
        return false;
      }
    }
    if (r == 0) continue;
    programa.push_back(p);
    plano.push_back(c);
  }
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": por lectura, mediana (mejor) de " << rondas << " rondas de " << kVecesHistorial
      << " lecturas, alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  historial de " << filas << " filas con el valor anterior de cada precio\n";
  out << "    DatosHistorialSuper::Cargar: " << enviadas.size() << " sentencia, " << msHistorial(programa) << "\n";
  out << "    lado plano, ese SELECT en " << otro << " (sesión abierta, reloj menos un guion vacío): "
      << msHistorial(plano) << "\n";
  out << "    ratio " << QString::number(mediana(programa) / mediana(plano), 'f', 2) << "x\n";
  out.flush();
  return filas == static_cast<std::size_t>(articulos_super::kFilasHistorial);
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("historial_super_bench"), QStringLiteral("historial"),
                          medirHistorial);
}
