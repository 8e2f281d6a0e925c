#pragma once
// The program's own facts: its folder, title and executable name.
#include <QString>
#include <optional>

namespace vb {

class App {
 public:
  // The program folder, without a trailing separator: the folder named by the
  // environment variable ZKR_HOME when set, else the executable's folder.
  static QString Path();
  static QString Title();     // "Tarifario" unless set
  static QString EXEName();   // "tarifario" unless set
  static void setTitle(const QString& title);
  static void setEXEName(const QString& name);
  // The command line after the program's name, its arguments joined by one
  // blank (the launch text). A host or a test may fix it; nullopt goes back
  // to the real arguments.
  static QString Command();
  static void setCommand(const std::optional<QString>& line);
};

}  // namespace vb
