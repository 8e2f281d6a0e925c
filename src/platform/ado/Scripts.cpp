#include "Scripts.h"

#include "BackendChoice.h"
#include "Connection.h"
#include "ConnectionCore.h"
#include "SqlTranslator.h"

namespace ado {

QString sqliteFile(const Connection& cn) {
  const std::shared_ptr<ConnectionCore>& core = cn.core();
  if (!core || core->choice().kind != BackendChoice::Kind::Sqlite) return {};
  return core->choice().sqliteFile;
}

QStringList splitScript(const QString& script, QString* error) { return SqlTranslator::splitBatch(script, error); }

}  // namespace ado
