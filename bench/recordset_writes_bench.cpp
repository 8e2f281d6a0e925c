// Rows logged one by one through an updatable recordset, as the program logs
// its refusals to AUX_ERR: per row the recordset is opened on the table
// ("select top 1 * from AUX_ERR with(nolock)"), AddNew, the fields set,
// Update, closed. On the database kt-initdb makes (every table and view of
// the program in the catalogue), on SQLite and, with --pg, on PostgreSQL.
// The connection stays open; a first round warms it up and is not counted.
// Prints the median time of a round and of one row.
//
//   recordset_writes_bench [--rows N] [--articles N] [--runs R] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using banco::out;

long rowsLogged(ado::Connection& cn) {
  ado::Recordset n = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR"));
  return n(0).Value().toLong();
}

void logRow(ado::Connection& cn, int i) {
  ado::Recordset rs;
  rs.Open(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), cn, ado::adOpenDynamic, ado::adLockOptimistic);
  rs.AddNew();
  rs("Proceso").setValue(vb::Variant("bench"));
  rs("Fecha").setValue(vb::Variant("16/12/2026 10:00:00"));
  rs("Error").setValue(vb::Variant(i));
  rs("Descripcion").setValue(vb::Variant(QStringLiteral("rechazo %1").arg(i)));
  rs("sql").setValue(vb::Variant(QStringLiteral("UPDATE ARTICULOS SET PRECIO = 1 WHERE ID = %1").arg(i)));
  rs("PC").setValue(vb::Variant("PC1"));
  rs("Usuario").setValue(vb::Variant("admin"));
  rs.Update();
  rs.Close();
}

bool run(const QString& title, const initdb::DatabaseTarget& t, int rows, int rounds) {
  ado::Connection cn;
  cn.Open(t.connectionString(), t.user(), t.password());
  const long before = rowsLogged(cn);
  std::vector<double> times;
  for (int r = 0; r <= rounds; ++r) {  // round 0 warms up
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i) logRow(cn, i);
    if (r > 0) times.push_back(banco::segundos(timer));
  }
  const long written = rowsLogged(cn) - before;
  cn.Close();
  if (written != long(rows) * (rounds + 1)) {
    out << title << ": " << written << " rows logged, expected " << long(rows) * (rounds + 1) << "\n";
    return false;
  }
  out << QStringLiteral("%1: %2 rows a round, %3 a round, %4 ms a row (median); load %5\n")
             .arg(title)
             .arg(rows)
             .arg(banco::medida(times))
             .arg(banco::mediana(times) / rows * 1000, 0, 'f', 3)
             .arg(banco::carga());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 300;
  int rows = 700;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--rows") && i + 1 < args.size()) rows = args[++i].toInt();
    else if (!banco::leerOpcion(args, i, o)) {
      fprintf(stderr,
              "uso: recordset_writes_bench [--rows N] [--articles N] [--runs R] [--pg HOST:PUERTO] [--user U] "
              "[--password P]\n");
      return 2;
    }
  }
  if (rows <= 0) return 2;

  QTemporaryDir work;
  int code = 0;
  try {
    const QString file = QDir(work.path()).filePath(QStringLiteral("bench.db"));
    if (!banco::prepararBase(file, o.articles) ||
        !run(QStringLiteral("SQLite"), initdb::DatabaseTarget::parse(file), rows, o.runs))
      code = 1;
    if (code == 0 && !o.pg.isEmpty()) {
      const QString base = QStringLiteral("kt_bench_recordset_writes");
      const initdb::DatabaseTarget t =
          initdb::DatabaseTarget::parse(QStringLiteral("pg:%1/%2").arg(o.pg, base), o.user, o.password);
      if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles) ||
          !run(QStringLiteral("PostgreSQL"), t, rows, o.runs))
        code = 1;
      QString ignored;
      t.drop(&ignored);
    }
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    code = 1;
  }
  return code;
}
