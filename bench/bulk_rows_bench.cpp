// Bulk rows through the ado layer: writes N price-list rows (V_TARIFARIO of
// the real schema, made by kt-initdb's library on a fresh SQLite file) with a
// prepared Command inside one transaction and reads them all back through a
// Recordset, touching every field; then does the same work with one plain
// statement each in the sqlite3 shell (INSERT ... WITH RECURSIVE, SELECT to
// /dev/null) and prints both times and the ratios. With --pg the same on a
// PostgreSQL server, psql beside it.
//
//   bulk_rows_bench [--rows N] [--pg HOST:PORT] [--user U] [--password P]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>

#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using vb::Currency;
using vb::Variant;

QTextStream out(stdout);

const QStringList kColumns = {"IDLISTA", "TIPOLISTA", "IDARTICULO", "COSTO",   "UTILIDAD", "PRECIO1", "PRECIO2",
                              "PRECIO3", "PRECIO4",   "PRECIO5",    "PRECIO6", "PRECIO7",  "PRECIO8"};

// Row i (from 1): two lists, one article each, amounts in cents.
std::int64_t costCents(int i) { return i % 9973 + 1; }
std::int64_t priceCents(int i, int k) { return costCents(i) + 10 * k; }

// What reading every row back must add up to: the amounts in raw units and
// the characters of the texts.
struct Checksum {
  std::int64_t amounts = 0;
  std::int64_t chars = 0;
  long rows = 0;
  bool operator==(const Checksum&) const = default;
};

Checksum expected(int rows) {
  Checksum c;
  for (int i = 1; i <= rows; ++i) {
    c.amounts += costCents(i) * 100 + 30 * Currency::kScale;
    for (int k = 1; k <= 8; ++k) c.amounts += priceCents(i, k) * 100;
    c.chars += 4 + 1 + 7;
  }
  c.rows = rows;
  return c;
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

QString insertText(int rowsPerStatement) {
  QString tuple = QStringLiteral("(?");
  for (qsizetype c = 1; c < kColumns.size(); ++c) tuple += QStringLiteral(", ?");
  tuple += u')';
  QString sql = QStringLiteral("INSERT INTO V_TARIFARIO (%1) VALUES ").arg(kColumns.join(QStringLiteral(", ")));
  for (int r = 0; r < rowsPerStatement; ++r) sql += (r ? QStringLiteral(", ") : QString()) + tuple;
  return sql;
}

QList<Variant> rowValues(int i) {
  QList<Variant> v{Variant(QString::fromLatin1(i % 2 ? "0001" : "0002")), Variant("V"),
                   Variant(QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'))),
                   Variant(Currency::fromRaw(costCents(i) * 100)), Variant(Currency::fromInt(30))};
  for (int k = 1; k <= 8; ++k) v << Variant(Currency::fromRaw(priceCents(i, k) * 100));
  return v;
}

// The time of one transaction that writes through a prepared insert of
// `perStatement` rows.
double timedLoad(ado::Connection& cn, int perStatement, const std::function<void(ado::Command&)>& write) {
  QElapsedTimer t;
  t.start();
  cn.BeginTrans();
  ado::Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setPrepared(true);
  cmd.setCommandText(insertText(perStatement));
  write(cmd);
  cn.CommitTrans();
  return seconds(t);
}

// One row per Execute, the values set on the command's Parameters, as a
// routine of the program writes rows.
double loadRowByRow(ado::Connection& cn, int rows) {
  return timedLoad(cn, 1, [&](ado::Command& cmd) {
    QList<ado::Parameter> ps;
    for (const QString& c : kColumns) {
      const bool text = c == QLatin1String("IDLISTA") || c == QLatin1String("TIPOLISTA") || c == QLatin1String("IDARTICULO");
      const long type = text ? ado::adVarChar : c == QLatin1String("UTILIDAD") ? ado::adDecimal : ado::adCurrency;
      ps << cmd.CreateParameter(u'@' + c, type, ado::adParamInput, text ? 25 : 8);
      cmd.Parameters().Append(ps.back());
    }
    for (int i = 1; i <= rows; ++i) {
      const QList<Variant> v = rowValues(i);
      for (qsizetype c = 0; c < v.size(); ++c) ps[c].setValue(v[c]);
      cmd.Execute(nullptr, ado::adExecuteNoRecords);
    }
  });
}

// Many rows per statement, the values passed to Execute, as kt-initdb loads.
double loadBatched(ado::Connection& cn, int rows, int perStatement) {
  return timedLoad(cn, perStatement, [&](ado::Command& cmd) {
    QList<Variant> values;
    for (int i = 1; i <= rows; ++i) {
      values << rowValues(i);
      if (i % perStatement == 0 || i == rows) {
        if (i % perStatement) cmd.setCommandText(insertText(i % perStatement));
        cmd.Execute(nullptr, values, ado::adExecuteNoRecords);
        values.clear();
      }
    }
  });
}

// Every field of every row read through the recordset.
double readBack(ado::Connection& cn, Checksum* sum) {
  QElapsedTimer t;
  t.start();
  ado::Recordset rs = cn.Execute(QStringLiteral("SELECT ID, ") + kColumns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM V_TARIFARIO"));
  const int fields = int(rs.Fields().Count());
  *sum = {};
  for (; !rs.Eof(); rs.MoveNext()) {
    ++sum->rows;
    for (int f = 0; f < fields; ++f) {
      const Variant v = rs(f).Value();
      if (f == 0) continue;  // ID
      if (f <= 3) sum->chars += v.toString().size();
      else sum->amounts += v.toCurrency().raw();
    }
  }
  return seconds(t);
}

struct Times {
  double load = 0;
  double loadBatched = 0;
  double read = 0;
};

void printTimes(const char* who, const Times& ado, const Times& plain) {
  out << "\n" << who << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg("", -34).arg("ado", 9).arg("plain", 9);
  auto line = [&](const QString& what, double a, double p) {
    out << QStringLiteral("  %1 %2 %3   ratio %4\n")
               .arg(what, -34)
               .arg(QString::number(a, 'f', 3) + " s", 9)
               .arg(QString::number(p, 'f', 3) + " s", 9)
               .arg(p > 0 ? QString::number(a / p, 'f', 1) : QStringLiteral("-"));
  };
  line(QStringLiteral("write, one row per Execute"), ado.load, plain.load);
  line(QStringLiteral("write, 100 rows per Execute"), ado.loadBatched, plain.load);
  line(QStringLiteral("read back, every field"), ado.read, plain.read);
  out.flush();
}

// Runs a client program with a script on stdin that times its writing and
// reading statements (the last two times it prints) and then prints
// "rows=N".
bool timedByClient(const QString& program, const QStringList& args, const QString& script,
                   const QProcessEnvironment& env, const QString& timePattern, double toSeconds, int rows,
                   Times* times) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForStarted()) {
    out << program << ": " << p.errorString() << "\n";
    return false;
  }
  p.write(script.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  QList<double> t;
  QRegularExpressionMatchIterator it = QRegularExpression(timePattern).globalMatch(text);
  while (it.hasNext()) t << it.next().captured(1).toDouble() * toSeconds;
  if (p.exitCode() != 0 || !err.trimmed().isEmpty() || t.size() < 2 ||
      !text.contains(QStringLiteral("rows=%1").arg(rows))) {
    out << program << " gave: " << text << err << "\n";
    return false;
  }
  times->load = t[t.size() - 2];
  times->read = t[t.size() - 1];
  return true;
}

// The written columns of row i in plain SQL, as rowValues() makes them.
QString plainValues(const QString& articleCode) {
  QString v = QStringLiteral("CASE WHEN i % 2 = 1 THEN '0001' ELSE '0002' END, 'V', ") + articleCode +
              QStringLiteral(", (i % 9973 + 1) / 100.0, 30");
  for (int k = 1; k <= 8; ++k) v += QStringLiteral(", (i % 9973 + 1 + %1) / 100.0").arg(10 * k);
  return v;
}

// A work database of the real schema; the ado connection on it.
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

bool runAdo(const QString& target, const QString& user, const QString& password, int rows, Times* times) {
  const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(target, user, password);
  Checksum sum;
  for (int pass = 0; pass < 2; ++pass) {
    if (!makeDatabase(target, user, password)) return false;
    ado::Connection cn;
    cn.Open(t.connectionString(), t.user(), t.password());
    if (pass == 0) {
      times->load = loadRowByRow(cn, rows);
      times->read = readBack(cn, &sum);
    } else {
      times->loadBatched = loadBatched(cn, rows, 100);
      Checksum again;
      readBack(cn, &again);
      if (!(again == sum)) {
        out << "the two ways of writing stored different rows\n";
        return false;
      }
    }
    cn.Close();
  }
  if (!(sum == expected(rows))) {
    out << "the rows read back are not the rows written\n";
    return false;
  }
  return true;
}

// The same rows made by one statement of the sqlite3 shell in a file of the
// same table and index (the text collation is ours, so the shell gets the
// columns without it), with the connection's journal settings.
bool runSqliteShell(const QString& folder, const QString& adoFile, int rows, Times* times) {
  QStringList ddl;
  {
    ado::Connection cn;
    cn.Open(initdb::DatabaseTarget::parse(adoFile).connectionString());
    ado::Recordset rs = cn.Execute(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE tbl_name = 'V_TARIFARIO' AND sql IS NOT NULL ORDER BY type DESC"));
    static const QRegularExpression collate(QStringLiteral("\\s+COLLATE\\s+KTCI"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (; !rs.Eof(); rs.MoveNext()) ddl << rs(0).Value().toString().replace(collate, QString()) + u';';
  }
  const QString values = plainValues(QStringLiteral("printf('A%06d', i)"));
  const QString script =
      QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\n") + ddl.join(u'\n') +
      QStringLiteral("\n.timer on\nINSERT INTO V_TARIFARIO (%1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM n WHERE i < %2) SELECT %3 FROM n;\n"
                     ".output /dev/null\nSELECT ID, %1 FROM V_TARIFARIO;\n.output stdout\n.timer off\n"
                     "SELECT 'rows=' || count(*) FROM V_TARIFARIO;\n")
          .arg(kColumns.join(QStringLiteral(", ")))
          .arg(rows)
          .arg(values);
  return timedByClient(QStringLiteral("sqlite3"), {QDir(folder).filePath(QStringLiteral("shell.db"))}, script,
                       QProcessEnvironment::systemEnvironment(), QStringLiteral("Run Time: real ([0-9.]+)"), 1.0, rows,
                       times);
}

bool runPsql(const initdb::DatabaseTarget& t, int rows, Times* times) {
  const QString values = plainValues(QStringLiteral("'A' || lpad(i::text, 6, '0')"));
  const QString columns = kColumns.join(QStringLiteral(", "));
  const QString script = QStringLiteral(
                             "TRUNCATE v_tarifario;\n\\timing on\n"
                             "INSERT INTO v_tarifario (%1) SELECT %2 FROM generate_series(1, %3) AS i;\n"
                             "\\o /dev/null\nSELECT id, %1 FROM v_tarifario;\n\\o\n\\timing off\n"
                             "SELECT 'rows=' || count(*) FROM v_tarifario;\n")
                             .arg(columns, values)
                             .arg(rows);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!t.password().isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), t.password());
  QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                   QStringLiteral("-h"), t.host(), QStringLiteral("-d"), t.database()};
  if (t.port() > 0) args << QStringLiteral("-p") << QString::number(t.port());
  if (!t.user().isEmpty()) args << QStringLiteral("-U") << t.user();
  return timedByClient(QStringLiteral("psql"), args, script, env, QStringLiteral("Time: ([0-9.]+) ms"), 0.001, rows,
                       times);
}

// A statement met again: Connection::Execute keeps its translation; beside
// it, what translating the text anew would add to every run.
void repeatedStatement(const QString& adoFile) {
  const int n = 10000;
  ado::Connection cn;
  cn.Open(initdb::DatabaseTarget::parse(adoFile).connectionString());
  const QString sql = QStringLiteral(
      "SELECT TOP 1 IDARTICULO, COSTO, PRECIO1 FROM V_TARIFARIO with(nolock) WHERE IDLISTA = '0001' AND "
      "TIPOLISTA = 'V' AND IDARTICULO = 'A000777' AND ISNULL(PRECIO1, 0) > 0 ORDER BY IDARTICULO");
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < n; ++i) cn.Execute(sql);
  const double run = seconds(t);
  t.restart();
  for (int i = 0; i < n; ++i) ado::SqlTranslator::translate(sql, cn.backend());
  const double translate = seconds(t);
  out << QStringLiteral("\nrepeated statement (SQLite), %1 x Connection::Execute of one %2-character SELECT:\n"
                        "  %3 us each with its translation kept; translating it anew would add %4 us (+%5%)\n")
             .arg(n)
             .arg(sql.size())
             .arg(run / n * 1e6, 0, 'f', 1)
             .arg(translate / n * 1e6, 0, 'f', 1)
             .arg(translate / run * 100, 0, 'f', 0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int rows = 100000;
  QString pg, user, password;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const auto value = [&]() { return i + 1 < args.size() ? args.at(++i) : QString(); };
    if (args[i] == QLatin1String("--rows")) rows = value().toInt();
    else if (args[i] == QLatin1String("--pg")) pg = value();
    else if (args[i] == QLatin1String("--user")) user = value();
    else if (args[i] == QLatin1String("--password")) password = value();
    else {
      fprintf(stderr, "uso: bulk_rows_bench [--rows N] [--pg HOST:PUERTO] [--user U] [--password P]\n");
      return 2;
    }
  }
  if (rows <= 0) return 2;

  QTemporaryDir work;
  const QString adoFile = work.filePath(QStringLiteral("ado.db"));
  out << rows << " rows of V_TARIFARIO (" << kColumns.size() << " columns written, ID numbered by the database)\n";
  try {
    Times ado, plain;
    if (!runAdo(adoFile, {}, {}, rows, &ado) || !runSqliteShell(work.path(), adoFile, rows, &plain)) return 1;
    printTimes("SQLite: ado layer vs. sqlite3 shell", ado, plain);
    repeatedStatement(adoFile);

    if (!pg.isEmpty()) {
      const QString target = QStringLiteral("pg:%1/kt_bench_rows").arg(pg);
      const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(target, user, password);
      Times pgAdo, pgPlain;
      const bool ok = runAdo(target, user, password, rows, &pgAdo) && runPsql(t, rows, &pgPlain);
      QString ignored;
      t.drop(&ignored);
      if (!ok) return 1;
      printTimes("PostgreSQL: ado layer vs. psql", pgAdo, pgPlain);
    }
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    return 1;
  }
  return 0;
}
