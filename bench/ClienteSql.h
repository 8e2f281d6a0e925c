#pragma once
// A client program (psql, the sqlite3 shell) kept open for every round of a
// benchmark: each script ends by echoing a mark, and what came before it is
// that round's output. Problems are written to `log`.
#include "tools/kt-initdb/DatabaseTarget.h"

#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

class ClienteSql {
 public:
  ClienteSql(const QString& program, const QStringList& args, const QProcessEnvironment& env, QTextStream& log)
      : log_(log) {
    p_.setProcessEnvironment(env);
    p_.start(program, args);
    if (!p_.waitForStarted()) log_ << program << ": " << p_.errorString() << "\n";
  }
  ~ClienteSql() {
    p_.closeWriteChannel();
    if (!p_.waitForFinished(10000)) p_.kill();
  }
  // psql on a PostgreSQL database, stopping at the first error, its password
  // (if any) in the environment.
  ClienteSql(const initdb::DatabaseTarget& t, QTextStream& log)
      : ClienteSql(QStringLiteral("psql"), psqlArgs(t), psqlEnv(t), log) {}
  ClienteSql(const ClienteSql&) = delete;
  ClienteSql& operator=(const ClienteSql&) = delete;

  // The seconds psql printed with "\timing on" ("Time: X ms"), in order.
  static QList<double> psqlTimes(const QString& text) {
    QList<double> t;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Time: ([0-9.]+) ms")).globalMatch(text);
    while (it.hasNext()) t << it.next().captured(1).toDouble() / 1000;
    return t;
  }

  // Runs a psql script, its output dropped, and gives the seconds it took
  // by the clock, from sending it to its end.
  bool runTimed(const QString& script, double* seconds) {
    const QString mark = QStringLiteral("FIN-DE-RONDA");
    QString text;
    QElapsedTimer t;
    t.start();
    const bool ok = run(QStringLiteral("\\o /dev/null\n") + script + QStringLiteral("\\o\n\\echo ") + mark + u'\n', mark, &text);
    *seconds = double(t.nsecsElapsed()) / 1e9;
    return ok;
  }

  // Output of the script up to `mark` (which the script prints last).
  bool run(const QString& script, const QString& mark, QString* text) {
    if (p_.state() != QProcess::Running) return false;
    p_.write(script.toUtf8());
    QByteArray got;
    while (!got.contains(mark.toUtf8())) {
      if (!p_.waitForReadyRead(-1)) break;
      got += p_.readAllStandardOutput();
    }
    const QString err = QString::fromUtf8(p_.readAllStandardError());
    *text = QString::fromUtf8(got);
    if (!got.contains(mark.toUtf8()) || !err.trimmed().isEmpty()) {
      log_ << "client gave: " << *text << err << "\n";
      return false;
    }
    return true;
  }

 private:
  static QStringList psqlArgs(const initdb::DatabaseTarget& t) {
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-h"), t.host(), QStringLiteral("-d"), t.database()};
    if (t.port() > 0) args << QStringLiteral("-p") << QString::number(t.port());
    if (!t.user().isEmpty()) args << QStringLiteral("-U") << t.user();
    return args;
  }
  static QProcessEnvironment psqlEnv(const initdb::DatabaseTarget& t) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!t.password().isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), t.password());
    return env;
  }

  QProcess p_;
  QTextStream& log_;
};
