#pragma once
// A client program (psql, the sqlite3 shell) kept open for every round of a
// benchmark: each script ends by echoing a mark, and what came before it is
// that round's output. Problems are written to `log`.
#include <QProcess>
#include <QProcessEnvironment>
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
  ClienteSql(const ClienteSql&) = delete;
  ClienteSql& operator=(const ClienteSql&) = delete;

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
  QProcess p_;
  QTextStream& log_;
};
