#pragma once
// Opens a web address as an application window: a Chromium-family browser
// found on the PATH is started on its own with "--app=ADDRESS"; without one
// the address goes to the desktop's default browser. Tests replace the
// starter to see the command without starting anything.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

// What would be started: a program with its arguments, or (empty program)
// the address handed to the desktop.
struct BrowserCommand {
  QString program;
  QStringList arguments;
  QString url;
};

class Browser {
 public:
  // Results as the shell gives them: above 32 is success.
  static constexpr int kExito = 42;
  static constexpr int kNoEncontrado = 2;
  static constexpr int kSinAsociacion = 31;

  using Starter = std::function<bool(const BrowserCommand&)>;

  // Full path of the first of chromium, google-chrome, microsoft-edge and
  // msedge found on the PATH; empty when none is.
  static QString FindAppBrowser();
  // The command OpenAppWindow runs for an address.
  static BrowserCommand AppCommand(const QString& url);
  // Starts the command; kExito when it started, kSinAsociacion when the
  // desktop could not open the address, kNoEncontrado when the browser
  // could not be started.
  static int OpenAppWindow(const QString& url);

  // Replaces the real starter until reset with an empty one.
  static void setStarter(Starter starter);
};

}  // namespace shell
