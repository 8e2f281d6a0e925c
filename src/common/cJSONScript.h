#pragma once
// Runs a small script written as JSON: a list of texts and command objects
// whose outputs are joined into one text. Commands show a message, ask for
// a text, choose among cases, compare, keep variables and return literals;
// an unknown command becomes the placeholder "<%NAME(arguments)%>" for a
// later step to fill. Variables live as long as the object.
#include <QString>
#include <memory>

namespace common {

class JsonValue;
class Dictionary;
class cStringBuilder;

class cJSONScript {
 public:
  cJSONScript();
  ~cJSONScript();
  cJSONScript(const cJSONScript&) = delete;
  cJSONScript& operator=(const cJSONScript&) = delete;

  // Reads and runs the script. A script that does not read cleanly is shown
  // under "Parser Error" and gives "". A script that is no list, an element
  // that is neither text, null nor object, or a command whose argument has
  // the wrong kind raises a run-time error.
  QString Eval(const QString& sJSON);
  // The output of one script value; past 41 nested calls the text
  // "ERROR: Nesting level exceeded.".
  QString ExecCommand(const JsonValue& obj);

 private:
  void runCommands(Dictionary& commands, cStringBuilder& out);

  std::unique_ptr<Dictionary> variables_;
  int depth_ = 0;
};

}  // namespace common
