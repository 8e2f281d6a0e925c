#pragma once
// Shared by the command bar tests: environment variables set for one test
// and the INI file of the program folder.
#include "BarraEventos.h"
#include "commandbar/ModUtilCorBar.h"
#include "commandbar/widgets/UtilCor.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <optional>

namespace bartest {

// Sets or removes environment variables and puts them back afterwards.
class Entorno {
 public:
  ~Entorno() {
    for (const auto& [name, old] : saved_) {
      if (old)
        qputenv(name.c_str(), *old);
      else
        qunsetenv(name.c_str());
    }
  }
  void set(const char* name, const QString& value) {
    remember(name);
    qputenv(name, value.toLocal8Bit());
  }
  void unset(const char* name) {
    remember(name);
    qunsetenv(name);
  }

 private:
  void remember(const char* name) {
    if (saved_.count(name)) return;
    saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
  }
  std::map<std::string, std::optional<QByteArray>> saved_;
};

// Writes kt700zm.ini in the program folder (lines joined with CR LF).
inline void EscribirIni(const QString& texto) {
  QFile f(QDir(vb::App::Path()).filePath(QStringLiteral("kt700zm.ini")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QString crlf = texto;
  crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  f.write(crlf.toLatin1());
}

// A test with the user ADMIN on the workstation CAJA1, no database name in
// the environment or on the command line, and no built-in icons.
class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"USERNAME", "USER", "LOGNAME"}) env.set(v, QStringLiteral("ADMIN"));
    env.set("COMPUTERNAME", QStringLiteral("CAJA1"));
    for (const char* v : {"ZKR_DBNAME", "GDBNAME", "DBNAME"}) env.unset(v);
    commandbar::ModUtilCorBar::SetLineaComando(QString());
    commandbar::UtilCor::SetCarpetaModulo(QString());
  }
  void TearDown() override { commandbar::UtilCor::SetCarpetaModulo(QStringLiteral(":/commandbar/")); }

  Entorno env;
};

}  // namespace bartest

// Readable rectangles in failure messages.
inline void PrintTo(const QRectF& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
