// Rows logged one by one through an updatable recordset, as the program logs
// its refusals to AUX_ERR: per row the recordset is opened on the table
// ("select top 1 * from AUX_ERR with(nolock)"), AddNew, the fields set,
// Update, closed. On the real schema made by kt-initdb (every table and view
// of the program in the catalogue), on SQLite and, with --pg, on PostgreSQL.
// The connection stays open; a first round warms it up and is not counted.
// Prints the median time of a round and of one row.
//
//   recordset_writes_bench [--rows N] [--rounds R] [--pg HOST:PORT] [--user U] [--password P]
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QTextStream out(stdout);

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

QString load() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

bool makeDatabase(const QString& target, const QString& user, const QString& password) {
  initdb::InitDbOptions o;
  o.target = target;
  o.force = true;
  o.user = user;
  o.password = password;
  initdb::InitDbReport r;
  QString error;
  if (!initdb::InitDb::run(o, &r, &error)) {
    out << "kt-initdb: " << error << "\n";
    return false;
  }
  return true;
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
  std::vector<double> times;
  for (int r = 0; r <= rounds; ++r) {  // round 0 warms up
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i) logRow(cn, i);
    if (r > 0) times.push_back(seconds(timer));
  }
  ado::Recordset n = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR"));
  const long written = n(0).Value().toLong();
  cn.Close();
  if (written != long(rows) * (rounds + 1)) {
    out << title << ": " << written << " rows in AUX_ERR, expected " << long(rows) * (rounds + 1) << "\n";
    return false;
  }
  const double m = median(times);
  out << QStringLiteral("%1: %2 rows per round, median %3 s a round (best %4 s), %5 ms a row; load %6\n")
             .arg(title)
             .arg(rows)
             .arg(m, 0, 'f', 3)
             .arg(*std::min_element(times.begin(), times.end()), 0, 'f', 3)
             .arg(m / rows * 1000, 0, 'f', 3)
             .arg(load());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int rows = 700, rounds = 5;
  QString pg, user, password;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const auto value = [&]() { return i + 1 < args.size() ? args.at(++i) : QString(); };
    if (args[i] == QLatin1String("--rows")) rows = value().toInt();
    else if (args[i] == QLatin1String("--rounds")) rounds = value().toInt();
    else if (args[i] == QLatin1String("--pg")) pg = value();
    else if (args[i] == QLatin1String("--user")) user = value();
    else if (args[i] == QLatin1String("--password")) password = value();
    else {
      fprintf(stderr, "uso: recordset_writes_bench [--rows N] [--rounds R] [--pg HOST:PUERTO] [--user U] [--password P]\n");
      return 2;
    }
  }
  if (rows <= 0 || rounds <= 0) return 2;

  QTemporaryDir work;
  int code = 0;
  try {
    const QString file = QDir(work.path()).filePath(QStringLiteral("bench.db"));
    if (!makeDatabase(file, {}, {}) ||
        !run(QStringLiteral("SQLite"), initdb::DatabaseTarget::parse(file), rows, rounds))
      code = 1;
    if (code == 0 && !pg.isEmpty()) {
      const QString target = QStringLiteral("pg:%1/kt_bench_recordset_writes").arg(pg);
      const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(target, user, password);
      if (!makeDatabase(target, user, password) || !run(QStringLiteral("PostgreSQL"), t, rows, rounds)) code = 1;
      QString ignored;
      t.drop(&ignored);
    }
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    code = 1;
  }
  return code;
}
