#include "App.h"

#include <QCoreApplication>
#include <QDir>

namespace vb {

namespace {
QString& title() {
  static QString t = QStringLiteral("Tarifario");
  return t;
}
QString& exeName() {
  static QString n = QStringLiteral("tarifario");
  return n;
}
std::optional<QString>& fixedCommand() {
  static std::optional<QString> c;
  return c;
}
}  // namespace

QString App::Path() {
  QString path = qEnvironmentVariable("ZKR_HOME");
  if (path.isEmpty())
    path = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  path = QDir::cleanPath(QDir(path).absolutePath());
  return path;
}

QString App::Title() { return title(); }
QString App::EXEName() { return exeName(); }
void App::setTitle(const QString& t) { title() = t; }
void App::setEXEName(const QString& n) { exeName() = n; }

QString App::Command() {
  if (fixedCommand()) return *fixedCommand();
  return QCoreApplication::arguments().mid(1).join(u' ');
}
void App::setCommand(const std::optional<QString>& line) { fixedCommand() = line; }

}  // namespace vb
