#include "StatementLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>
#include <atomic>

namespace ado {

namespace {
std::atomic<bool> gEnabled{false};
QMutex gMutex;
std::atomic<int> gBegun{0};
std::atomic<int> gCommitted{0};
quint64 gGeneration = 0;  // under gMutex; a clear makes the running statements' indexes stale
QList<StatementLog::Entry>& log() {
  static QList<StatementLog::Entry> entries;
  return entries;
}
}  // namespace

void StatementLog::toFile(const QString& text, const QVariantList& values) {
  static const QString archivo = qEnvironmentVariable("KT_REGISTRO_SENTENCIAS");
  if (archivo.isEmpty()) return;
  QJsonArray valores;
  for (const QVariant& v : values) valores.append(v.isNull() ? QJsonValue() : QJsonValue(v.toString()));
  const QByteArray linea =
      QJsonDocument(QJsonObject{{QStringLiteral("sql"), text}, {QStringLiteral("valores"), valores}})
          .toJson(QJsonDocument::Compact) +
      '\n';
  QMutexLocker lock(&gMutex);
  QFile f(archivo);
  if (f.open(QIODevice::Append)) f.write(linea);
}

void StatementLog::enable() { gEnabled = true; }
void StatementLog::disable() { gEnabled = false; }
bool StatementLog::enabled() { return gEnabled; }

void StatementLog::clear() {
  QMutexLocker lock(&gMutex);
  log().clear();
  ++gGeneration;
  gBegun = 0;
  gCommitted = 0;
}

int StatementLog::transactionsBegun() { return gBegun; }
int StatementLog::transactionsCommitted() { return gCommitted; }

void StatementLog::transactionBegan() {
  if (gEnabled) ++gBegun;
}

void StatementLog::transactionCommitted() {
  if (gEnabled) ++gCommitted;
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

double StatementLog::seconds() {
  qint64 total = 0;
  for (const auto& e : entries())
    if (e.nanos > 0 && !e.aside) total += e.nanos;
  return double(total) / 1e9;
}

StatementLog::Timed::Timed(const QString& connection, const QString& text) {
  if (!gEnabled) return;
  {
    QMutexLocker lock(&gMutex);
    log().append({connection, text});
    index_ = log().size() - 1;
    generation_ = gGeneration;
  }
  clock_.start();
}

StatementLog::Timed::~Timed() {
  if (index_ < 0) return;
  const qint64 nanos = clock_.nsecsElapsed();
  QMutexLocker lock(&gMutex);
  if (generation_ == gGeneration && index_ < log().size()) log()[index_].nanos = nanos;
}

StatementLog::Aside::Aside(const QString& connection, const QString& text) {
  if (!gEnabled) return;
  QMutexLocker lock(&gMutex);
  Entry e{connection, text};
  e.aside = true;
  log().append(std::move(e));
  index_ = log().size() - 1;
  generation_ = gGeneration;
}

void StatementLog::Aside::ran(const QElapsedTimer& clock) const {
  if (index_ < 0 || !clock.isValid()) return;
  const qint64 nanos = clock.nsecsElapsed();
  QMutexLocker lock(&gMutex);
  if (generation_ == gGeneration && index_ < log().size()) log()[index_].nanos = nanos;
}

void StatementLog::record(const QString& connection, const QString& text) {
  if (!gEnabled) return;
  QMutexLocker lock(&gMutex);
  log().append({connection, text});
}

}  // namespace ado
