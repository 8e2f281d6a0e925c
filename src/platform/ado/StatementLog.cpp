#include "StatementLog.h"

#include <QMutex>
#include <QStringList>
#include <atomic>

namespace ado {

namespace {
std::atomic<bool> gEnabled{false};
QMutex gMutex;
QList<StatementLog::Entry>& log() {
  static QList<StatementLog::Entry> entries;
  return entries;
}
}  // namespace

void StatementLog::enable() { gEnabled = true; }
void StatementLog::disable() { gEnabled = false; }
bool StatementLog::enabled() { return gEnabled; }

void StatementLog::clear() {
  QMutexLocker lock(&gMutex);
  log().clear();
}

QList<StatementLog::Entry> StatementLog::entries() {
  QMutexLocker lock(&gMutex);
  return log();
}

QStringList StatementLog::texts() {
  QStringList out;
  for (const auto& e : entries()) out << e.text;
  return out;
}

void StatementLog::record(const QString& connection, const QString& text) {
  if (!gEnabled) return;
  QMutexLocker lock(&gMutex);
  log().append({connection, text});
}

}  // namespace ado
