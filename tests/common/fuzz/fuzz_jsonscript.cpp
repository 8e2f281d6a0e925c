// Runs arbitrary texts as JSON command scripts with scripted dialogs: the
// only acceptable failure is a run-time error raised to the caller.
#include "common/cJSONScript.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool scripted = [] {
    ui::Script::enable();
    return true;
  }();
  (void)scripted;
  ui::Script::clear();
  ui::Script::answerInput(QStringLiteral("typed"));
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  common::cJSONScript script;
  try {
    script.Eval(text);
    script.Eval(text);  // a second run on the same object, with its variables
  } catch (const vb::VbError&) {
    // a script with arguments of the wrong kind
  }
  return 0;
}
