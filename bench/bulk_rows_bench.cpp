// Bulk rows through the ado layer: writes N price-list rows (V_TARIFARIO of
// the real schema, every index included, made by kt-initdb's library) with a
// prepared Command inside one transaction and reads them all back through a
// Recordset, touching every field; beside it the same work with one plain
// statement each in the sqlite3 shell on a copy of the same empty file (our
// collation loaded from libktci, the connection's settings), and with --pg in
// one psql session kept open for every round. After a warm-up round the two
// sides take turns, round by round, so that other work on the machine weighs
// on both alike; prints the medians and their ratios.
//
//   bulk_rows_bench [--rows N] [--rounds R] [--pg HOST:PORT] [--user U] [--password P]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "ClienteSql.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/TransactionScope.h"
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
// `perStatement` rows, begun as the program begins its writes.
double timedLoad(ado::Connection& cn, int perStatement, const std::function<void(ado::Command&)>& write) {
  QElapsedTimer t;
  t.start();
  ado::TransactionScope tx(cn);
  ado::Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setPrepared(true);
  cmd.setCommandText(insertText(perStatement));
  write(cmd);
  tx.commit();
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

// The medians of the rounds of one side.
struct Times {
  std::vector<double> load, loadBatched, read;
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
};

void printTimes(const QString& who, const Times& ado, const Times& plain, int rounds) {
  out << "\n" << who << QStringLiteral(" (medians of %1 rounds)\n").arg(rounds);
  out << QStringLiteral("  %1 %2 %3\n").arg("", -34).arg("ado", 9).arg("plain", 9);
  auto line = [&](const QString& what, const std::vector<double>& a, const std::vector<double>& p) {
    const double ma = Times::median(a), mp = Times::median(p);
    out << QStringLiteral("  %1 %2 %3   ratio %4\n")
               .arg(what, -34)
               .arg(QString::number(ma, 'f', 3) + " s", 9)
               .arg(QString::number(mp, 'f', 3) + " s", 9)
               .arg(mp > 0 ? QString::number(ma / mp, 'f', 2) : QStringLiteral("-"));
  };
  line(QStringLiteral("write, one row per Execute"), ado.load, plain.load);
  line(QStringLiteral("write, 100 rows per Execute"), ado.loadBatched, plain.load);
  line(QStringLiteral("read back, every field"), ado.read, plain.read);
  out.flush();
}

// One counted round's times added to the rounds of each side.
void keepRound(const Times& a, const Times& p, Times* ado, Times* plain) {
  ado->load.push_back(a.load[0]);
  ado->loadBatched.push_back(a.loadBatched[0]);
  ado->read.push_back(a.read[0]);
  plain->load.push_back(p.load[0]);
  plain->read.push_back(p.read[0]);
}

// The written columns of row i in plain SQL, as rowValues() makes them.
QString plainValues(const QString& articleCode) {
  QString v = QStringLiteral("CASE WHEN i % 2 = 1 THEN '0001' ELSE '0002' END, 'V', ") + articleCode +
              QStringLiteral(", (i % 9973 + 1) / 100.0, 30");
  for (int k = 1; k <= 8; ++k) v += QStringLiteral(", (i % 9973 + 1 + %1) / 100.0").arg(10 * k);
  return v;
}

// The empty schema, once: every round starts from a copy of it (SQLite) or an
// emptied table (PostgreSQL).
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

bool fresh(const QString& templ, const QString& file) {
  for (const QString& f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) QFile::remove(f);
  return QFile::copy(templ, file);
}

// One ado round on an open connection whose V_TARIFARIO is empty: both ways of
// writing, each read back and checked, the table emptied between them by `empty`.
bool adoRound(ado::Connection& cn, int rows, const std::function<bool()>& empty, Times* times) {
  Checksum sum;
  times->load.push_back(loadRowByRow(cn, rows));
  times->read.push_back(readBack(cn, &sum));
  if (!(sum == expected(rows))) {
    out << "the rows read back are not the rows written\n";
    return false;
  }
  if (!empty()) return false;
  times->loadBatched.push_back(loadBatched(cn, rows, 100));
  Checksum again;
  readBack(cn, &again);
  if (!(again == sum)) {
    out << "the two ways of writing stored different rows\n";
    return false;
  }
  return true;
}

// The statement times in a round's output (the last two: the write, the read),
// checked against the row count it prints.
bool readTimes(const QString& text, const QString& timePattern, double toSeconds, int rows, Times* times) {
  QList<double> t;
  QRegularExpressionMatchIterator it = QRegularExpression(timePattern).globalMatch(text);
  while (it.hasNext()) t << it.next().captured(1).toDouble() * toSeconds;
  if (t.size() < 2 || !text.contains(QStringLiteral("rows=%1").arg(rows))) {
    out << "unexpected output: " << text << "\n";
    return false;
  }
  times->load.push_back(t[t.size() - 2]);
  times->read.push_back(t[t.size() - 1]);
  return true;
}

// One statement writes the rows, one reads them, as the program's connection
// sets SQLite up (ConnectionCore) and with our collation, on a copy of the
// same empty file.
bool shellRound(const QString& file, int rows, Times* times) {
  const QString columns = kColumns.join(QStringLiteral(", "));
  const QString script =
      QStringLiteral(
          "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nPRAGMA cache_size=-65536;\n"
          "PRAGMA mmap_size=1073741824;\n.output /dev/null\nSELECT 1;\n.output stdout\n.timer on\n"
          "INSERT INTO V_TARIFARIO (%1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
          "SELECT i + 1 FROM n WHERE i < %2) SELECT %3 FROM n;\n"
          ".output /dev/null\nSELECT ID, %1 FROM V_TARIFARIO;\n.output stdout\n.timer off\n"
          "SELECT 'rows=' || count(*) FROM V_TARIFARIO;\n")
          .arg(columns)
          .arg(rows)
          .arg(plainValues(QStringLiteral("printf('A%06d', i)")));
  QProcess p;
  p.start(QStringLiteral("sqlite3"),
          {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".load " KT_KTCI_EXTENSION), file});
  if (!p.waitForStarted()) {
    out << "sqlite3: " << p.errorString() << "\n";
    return false;
  }
  p.write(script.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  if (p.exitCode() != 0 || !err.trimmed().isEmpty()) {
    out << "sqlite3 gave: " << err << "\n";
    return false;
  }
  return readTimes(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("Run Time: real ([0-9.]+)"), 1.0,
                   rows, times);
}

bool runSqlite(const QString& folder, int rows, int rounds) {
  const QString templ = QDir(folder).filePath(QStringLiteral("schema.db"));
  const QString adoFile = QDir(folder).filePath(QStringLiteral("ado.db"));
  const QString shellFile = QDir(folder).filePath(QStringLiteral("shell.db"));
  if (!makeDatabase(templ, {}, {})) return false;
  Times ado, plain;
  for (int r = 0; r <= rounds; ++r) {
    Times a, p;  // round 0 warms up and is not counted
    for (int side = 0; side < 2; ++side) {
      if ((side + r) % 2 == 0) {
        if (!fresh(templ, adoFile)) return false;
        ado::Connection cn;
        cn.Open(initdb::DatabaseTarget::parse(adoFile).connectionString());
        const auto empty = [&] {
          cn.Execute(QStringLiteral("DELETE FROM V_TARIFARIO"));
          return true;
        };
        if (!adoRound(cn, rows, empty, &a)) return false;
        cn.Close();
      } else {
        if (!fresh(templ, shellFile) || !shellRound(shellFile, rows, &p)) return false;
      }
    }
    if (r > 0) keepRound(a, p, &ado, &plain);
  }
  printTimes(QStringLiteral("SQLite: ado layer vs. sqlite3 shell"), ado, plain, rounds);
  return true;
}

bool runPostgres(const QString& target, const QString& user, const QString& password, int rows, int rounds) {
  const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(target, user, password);
  if (!makeDatabase(target, user, password)) return false;
  ClienteSql psql(t, out);
  const QString mark = QStringLiteral("END-OF-ROUND");
  const auto empty = [&] {
    QString ignored;
    return psql.run(QStringLiteral("TRUNCATE v_tarifario;\n\\echo %1\n").arg(mark), mark, &ignored);
  };
  const QString columns = kColumns.join(QStringLiteral(", "));
  const QString script =
      QStringLiteral(
          "\\timing on\nINSERT INTO v_tarifario (%1) SELECT %2 FROM generate_series(1, %3) AS i;\n"
          "\\o /dev/null\nSELECT id, %1 FROM v_tarifario;\n\\o\n\\timing off\n"
          "SELECT 'rows=' || count(*) FROM v_tarifario;\n\\echo %4\n")
          .arg(columns, plainValues(QStringLiteral("'A' || lpad(i::text, 6, '0')")))
          .arg(rows)
          .arg(mark);
  ado::Connection cn;
  cn.Open(t.connectionString(), t.user(), t.password());
  Times ado, plain;
  for (int r = 0; r <= rounds; ++r) {
    Times a, p;
    for (int side = 0; side < 2; ++side) {
      if (!empty()) return false;
      if ((side + r) % 2 == 0) {
        if (!adoRound(cn, rows, empty, &a)) return false;
      } else {
        QString text;
        if (!psql.run(script, mark, &text) ||
            !readTimes(text, QStringLiteral("Time: ([0-9.]+) ms"), 0.001, rows, &p))
          return false;
      }
    }
    if (r > 0) keepRound(a, p, &ado, &plain);
  }
  cn.Close();
  printTimes(QStringLiteral("PostgreSQL: ado layer vs. one psql session"), ado, plain, rounds);
  return true;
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
  int rows = 100000, rounds = 5;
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
      fprintf(stderr, "uso: bulk_rows_bench [--rows N] [--rounds R] [--pg HOST:PUERTO] [--user U] [--password P]\n");
      return 2;
    }
  }
  if (rows <= 0 || rounds <= 0) return 2;

  QTemporaryDir work;
  out << rows << " rows of V_TARIFARIO (" << kColumns.size() << " columns written, ID numbered by the database)\n";
  int code = 0;
  try {
    if (!runSqlite(work.path(), rows, rounds)) code = 1;
    if (code == 0) repeatedStatement(work.filePath(QStringLiteral("ado.db")));
    if (code == 0 && !pg.isEmpty()) {
      const QString target = QStringLiteral("pg:%1/kt_bench_rows").arg(pg);
      if (!runPostgres(target, user, password, rows, rounds)) code = 1;
      QString ignored;
      initdb::DatabaseTarget::parse(target, user, password).drop(&ignored);
    }
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    code = 1;
  }
  return code;
}
