#include "WriteFault.h"

#include <QMutex>

namespace ado {

std::atomic<bool> WriteFault::armed_{false};

namespace {
QMutex gFaultMutex;
// Under gFaultMutex.
struct FaultState {
  QString connection;
  int failing = 0;
  int writes = 0;
  bool fired = false;
  QStringList texts;
};
FaultState& faultState() {
  static FaultState s;
  return s;
}

// The leading keyword, upper case.
QString faultWord(const QString& sql) {
  qsizetype i = 0;
  while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'(')) ++i;
  const qsizetype start = i;
  while (i < sql.size() && sql.at(i).unicode() < 128 && sql.at(i).isLetter()) ++i;
  return sql.mid(start, i - start).toUpper();
}

bool isFaultableWrite(const QString& sql) {
  static const QStringList words = {
      QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
      QStringLiteral("MERGE"),  QStringLiteral("REPLACE"), QStringLiteral("CREATE"),
      QStringLiteral("ALTER"),  QStringLiteral("DROP"),   QStringLiteral("TRUNCATE")};
  return words.contains(faultWord(sql));
}
}  // namespace

void WriteFault::arm(int failing, const QString& connection) {
  QMutexLocker lock(&gFaultMutex);
  faultState() = FaultState{connection, failing, 0, false, {}};
  armed_ = true;
}

void WriteFault::disarm() {
  QMutexLocker lock(&gFaultMutex);
  armed_ = false;
}

int WriteFault::writes() {
  QMutexLocker lock(&gFaultMutex);
  return faultState().writes;
}

QStringList WriteFault::texts() {
  QMutexLocker lock(&gFaultMutex);
  return faultState().texts;
}

bool WriteFault::fired() {
  QMutexLocker lock(&gFaultMutex);
  return faultState().fired;
}

bool WriteFault::failsNow(const QString& connection, const QString& sql) {
  if (!armed() || !isFaultableWrite(sql)) return false;
  QMutexLocker lock(&gFaultMutex);
  FaultState& s = faultState();
  if (!armed_ || (!s.connection.isEmpty() && s.connection != connection)) return false;
  ++s.writes;
  s.texts << sql;
  if (s.writes != s.failing) return false;
  s.fired = true;
  return true;
}

bool WriteFault::commitFails(const QString& connection) {
  if (!armed()) return false;
  QMutexLocker lock(&gFaultMutex);
  FaultState& s = faultState();
  if (!armed_ || s.failing != kCommit || s.fired || (!s.connection.isEmpty() && s.connection != connection))
    return false;
  s.fired = true;
  return true;
}

}  // namespace ado
