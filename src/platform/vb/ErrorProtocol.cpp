#include "ErrorProtocol.h"

#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace vb {

namespace {

ErrorProtocol::Log& programLog() {
  static ErrorProtocol::Log log;
  return log;
}

}  // namespace

ErrorProtocol::ErrorProtocol(Handler handler) : handler_(std::move(handler)) {}

ErrorProtocol::ErrorProtocol(ResumeNext, std::source_location where)
    : ErrorProtocol(ignore, routineName(where.function_name())) {}

ErrorProtocol::ErrorProtocol(ResumeNext, QString routine) : resumeNext_(true), routine_(std::move(routine)) {}

bool ErrorProtocol::run(const std::function<void()>& step) {
  if (left_) return false;
  for (;;) {
    try {
      step();
      return !left_;
    } catch (const VbError& e) {
      last_ = e;
    }
    if (resumeNext_) {
      const std::pair<long, QString> seen{last_.Number, last_.Description};
      if (std::find(logged_.begin(), logged_.end(), seen) == logged_.end()) {
        logged_.push_back(seen);
        log(routine_, last_);
      }
      return !left_;
    }
    const int answer = handler_ ? handler_(last_) : 0;
    if (answer == kRetry) continue;
    if (answer == kIgnore) return !left_;
    left_ = true;
    return false;
  }
}

void ErrorProtocol::setLog(Log log) { programLog() = std::move(log); }

void ErrorProtocol::log(const QString& routine, const QString& message) {
  if (programLog()) programLog()(routine, message);
  else qWarning("%s: %s", qUtf8Printable(routine), qUtf8Printable(message));
}

void ErrorProtocol::log(const QString& routine, const VbError& err) {
  log(routine, QStringLiteral("Error (%1) %2").arg(err.Number).arg(err.Description));
}

QString ErrorProtocol::routineName(const char* functionName) {
  // "void ns::Class::Routine(args)" or "ns::Class::Routine(args)::<lambda()>":
  // the qualified name before the first parameter list, without the result type.
  QString name = QString::fromUtf8(functionName);
  const qsizetype open = name.indexOf(u'(');
  if (open >= 0) name.truncate(open);
  const qsizetype space = name.lastIndexOf(u' ');
  if (space >= 0) name = name.mid(space + 1);
  return name.remove(QStringLiteral("{anonymous}::"));
}

}  // namespace vb
