#include "Browser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace shell {

namespace {

Browser::Starter& starter() {
  static Browser::Starter s;
  return s;
}

bool startForReal(const BrowserCommand& command) {
  if (command.program.isEmpty()) return QDesktopServices::openUrl(QUrl(command.url));
  return QProcess::startDetached(command.program, command.arguments);
}

}  // namespace

QString Browser::FindAppBrowser() {
  for (const char* name : {"chromium", "google-chrome", "microsoft-edge", "msedge"}) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

BrowserCommand Browser::AppCommand(const QString& url) {
  BrowserCommand command;
  command.url = url;
  command.program = FindAppBrowser();
  if (!command.program.isEmpty()) command.arguments << QStringLiteral("--app=") + url;
  return command;
}

int Browser::OpenAppWindow(const QString& url) {
  const BrowserCommand command = AppCommand(url);
  const bool started = starter() ? starter()(command) : startForReal(command);
  if (started) return kExito;
  return command.program.isEmpty() ? kSinAsociacion : kNoEncontrado;
}

void Browser::setStarter(Starter s) { starter() = std::move(s); }

}  // namespace shell
