// A voucher of 1,000 article lines totalled by the totals engine: the
// statements its creation sends (the settings, once per engine) and those
// one totalling sends (none per line or per conversion), and its time beside
// the plain work on the same rows: one SELECT that sums the same amounts and
// their VAT, in one sqlite3 shell kept open for the whole run (and with --pg
// in one psql session). The lines are the articles' sales prices, quantity
// 1 + ID % 7, every third one at 10.5 %, the rest at 21 %. Each side runs
// once before timing; then they take turns. Prints counts, medians, best
// times, the ratio and the load.
//
//   totales_bench [--lines N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "sales/clsTotales.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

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

lineas::LineasArticulos leerLineas(DB_Dll& db, int n) {
  lineas::LineasArticulos l;
  ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT ID, IDARTICULO, PRECIO1 FROM V_MA_ARTICULOS ORDER BY ID"));
  for (int i = 0; i < n && !rs.Eof(); ++i, rs.MoveNext()) {
    const long long id = rs(0).Value().toInteger();
    const int f = l.agregar();
    l.ponerTexto(f, lineas::colart::kCodigo, rs(1).Value().toString());
    l.poner(f, lineas::colart::kCantidad, vb::Variant(double(1 + id % 7)));
    l.poner(f, lineas::colart::kPrecioSinIva, vb::Variant(rs(2).Value().toCurrency()));
    l.poner(f, lineas::colart::kTasaIva, vb::Variant(id % 3 == 0 ? 10.5 : 21.0));
  }
  return l;
}

QString consulta(int n) {
  return QStringLiteral(
             "SELECT SUM(q * p), SUM(ROUND(q * p * r / 100.0, 4)) FROM (SELECT 1 + ID % 7 AS q, PRECIO1 AS p, "
             "CASE WHEN ID % 3 = 0 THEN 10.5 ELSE 21 END AS r FROM V_MA_ARTICULOS ORDER BY ID LIMIT %1) x")
      .arg(n);
}

struct Resultado {
  vb::Currency neto, total;
  QStringList sentencias;
};

double totalizar(clsTotales& t, const lineas::LineasArticulos& l, Resultado* r) {
  ado::StatementLog::clear();
  QElapsedTimer c;
  c.start();
  clsTotales::Opciones o;
  o.CondIVACliente = QStringLiteral("1");
  o.Letra = QStringLiteral("A");
  o.SoloTotalizar = true;
  o.IdPercIVA = QStringLiteral("1");
  t.Totalizar({nullptr, &l, nullptr}, o);
  const double s = segundos(c);
  r->neto = t.edicion().totales.netoGravado;
  r->total = t.edicion().totales.total;
  r->sentencias = ado::StatementLog::texts();
  return s;
}

bool rondas(const QString& titulo, DB_Dll&, const lineas::LineasArticulos& l, int runs,
            const std::function<bool(double*, QString*)>& select, const QString& nombre) {
  ado::StatementLog::clear();
  clsTotales t;
  const qsizetype alCrear = ado::StatementLog::texts().size();
  std::vector<double> programa, lado;
  Resultado res;
  QString salida;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) tp = totalizar(t, l, &res);
      else if (!select(&tl, &salida)) return false;
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 líneas; neto %2, total %3; la consulta dio: %4\n")
             .arg(l.cantidad())
             .arg(res.neto.toString(), res.total.toString(), salida.simplified());
  out << QStringLiteral("  sentencias: %1 al crear el objeto, %2 por totalización\n").arg(alCrear).arg(res.sentencias.size());
  for (const QString& s : res.sentencias) out << "    " << s.simplified().left(110) << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("totales"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 20)
             .arg(medida(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  // The amounts are the same work: the net must agree to the cent.
  const QString neto = salida.simplified().section(u'|', 0, 0).trimmed().section(u' ', -1);
  if (res.neto.roundTo(2) != vb::Currency::parse(neto).value_or(vb::Currency()).roundTo(2)) {
    out << "el neto no coincide con el de la consulta\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 1000;
  int n = 1000;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--lines"), &n,
                           "totales_bench [--lines N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_totales_bench.db");
  o.articles = std::max(o.articles, n);
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    const auto lineas = leerLineas(db, n);
    const auto select = [&](double* t, QString* salida) {
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, consulta(n) + QStringLiteral(";\n"), salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("SQLite: totales de un comprobante frente a sqlite3"), db, lineas, o.runs, select,
                QStringLiteral("sqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_totales_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    const auto lineas = leerLineas(db, n);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const auto select = [&](double* t, QString* salida) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\pset tuples_only on\n") + consulta(n) +
                                   QStringLiteral(";\n\\echo ") + marca + u'\n',
                               marca, salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: totales de un comprobante frente a psql"), db, lineas, o.runs, select,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
