// The voucher query listing N stored invoices ("FC", N = 10,000 unless
// given): the query's rows built by comprobantes::ConsultaComprobantes (the
// window's model: one statement, every column read, dates formatted), beside
// the same SELECT sent by the sqlite3 shell (and with --pg by psql), its
// output thrown away, both kept open and warm. Each side runs once before
// timing, then they take turns. Prints the rows, the statements one listing
// sends, medians, best times, the ratio and the load.
//
//   consulta_comprobantes_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/ConsultaComprobantes.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::medida;
using banco::segundos;

QTextStream out(stdout);

// The same statement as the query's, its values written in.
const QString kPlano = QStringLiteral(
    "SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE, ANULADA, APROBADO, COMENTARIOS, "
    "OBSERVACIONES, FECHAHORA_GRABACION, FECHAPREPARACION FROM V_MV_CPTE WHERE TC = 'FC' ORDER BY FECHA DESC, "
    "IDCOMPROBANTE DESC");

// The stored invoices, by the engine's own series.
QString carga(bool pg, int n) {
  const QString serie = pg ? QStringLiteral("generate_series(1, %1) AS s(i)").arg(n)
                           : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                            "SELECT i FROM s) AS t").arg(n);
  const QString ocho = pg ? QStringLiteral("lpad(i::text, 8, '0')") : QStringLiteral("printf('%08d', i)");
  const QString fecha = pg ? QStringLiteral("DATE '2026-01-01' + (i % 300)")
                           : QStringLiteral("date('2026-01-01', '+' || (i % 300) || ' days')");
  return QStringLiteral("BEGIN;\nINSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, "
                        "IMPORTE, CUENTA, NOMBRE, COMENTARIOS) SELECT 'FC', '0009' || %1 || 'B', 0, '0009', %1, 'B', %2, "
                        "i * 1.5, '1.1.4.0004', 'CLIENTE ' || i, 'Referencia ' || i FROM %3;\nCOMMIT;\n")
      .arg(ocho, fecha, serie);
}

using LadoPlano = std::function<bool(double* t)>;

bool rondas(const QString& titulo, int n, int runs, const LadoPlano& plano, const QString& nombre) {
  ado::StatementLog::clear();
  comprobantes::ConsultaComprobantes primera;
  primera.TC = QStringLiteral("FC");
  primera.ConsultaCptes({}, {});
  const qsizetype filas = primera.filas().size();
  const QStringList enviadas = ado::StatementLog::texts();
  std::vector<double> programa, lado;
  for (int ronda = 0; ronda <= runs; ++ronda) {
    double a = 0, b = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + ronda) % 2 == 0) {
        comprobantes::ConsultaComprobantes q;
        q.TC = QStringLiteral("FC");
        QElapsedTimer t;
        t.start();
        q.ConsultaCptes({}, {});
        a = segundos(t);
      } else if (!plano(&b)) {
        return false;
      }
    }
    if (ronda == 0) continue;
    programa.push_back(a);
    lado.push_back(b);
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 facturas guardadas, %2 filas en la lista, %3 sentencias por listado\n")
             .arg(n)
             .arg(filas)
             .arg(enviadas.size());
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("consulta"), 22).arg(nombre, 22).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 22)
             .arg(medida(lado), 22)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  return filas >= n;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 300;
  int n = 10000;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &n,
                           "consulta_comprobantes_bench [--rows N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] "
                           "[--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_consulta_comprobantes_bench_%1.db").arg(n);
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC'");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    ado::Recordset rs = db.gCnn().Execute(cuenta);
    if (rs.Eof() || rs(0).Value().toDouble() < n) {
      QString salida;
      if (!banco::shell(o.db, carga(false, n), &salida)) return 1;
    }
    const LadoPlano plano = [&](double* t) {
      std::vector<double> tiempos;
      if (!banco::tiemposShell(o.db, {kPlano}, &tiempos)) return false;
      *t = tiempos.empty() ? 0 : tiempos[0];
      return true;
    };
    if (!rondas(QStringLiteral("SQLite: consulta de facturas frente a sqlite3"), n, o.runs, plano,
                QStringLiteral("sqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_consulta_comprobantes_bench_%1").arg(n);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const QString marca = QStringLiteral("FIN-DE-RONDA");
    ado::Recordset rs = db.gCnn().Execute(cuenta);
    if (rs.Eof() || rs(0).Value().toDouble() < n) {
      QString salida;
      if (!psql.run(carga(true, n) + QStringLiteral("ANALYZE;\n\\echo ") + marca + u'\n', marca, &salida)) return 1;
    }
    const LadoPlano plano = [&](double* t) {
      QString salida;
      if (!psql.run(QStringLiteral("\\o /dev/null\n\\timing on\n") + kPlano + QStringLiteral(";\n\\timing off\n\\o\n\\echo ") +
                        marca + u'\n',
                    marca, &salida))
        return false;
      const QList<double> tiempos = ClienteSql::psqlTimes(salida);
      *t = tiempos.isEmpty() ? 0 : tiempos[0];
      return true;
    };
    if (!rondas(QStringLiteral("PostgreSQL: consulta de facturas frente a psql"), n, o.runs, plano,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
