#include "platform/corwprint/InfoSistema.h"

#include "support/Espera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corwprint::InfoSistema;

namespace {

InfoSistema& info() { return InfoSistema::instancia(); }

TEST(InfoSistema, NamesComeFromTheSystem) {
  EXPECT_FALSE(info().NombreEquipo().isEmpty());
  const QByteArray antes = qgetenv("USER");
  qputenv("USER", "cajero1");
  EXPECT_EQ(info().NombreUsuarioWindows(), "cajero1");
  qputenv("USER", antes);
}

TEST(InfoSistema, DefaultFolderIsTheProgramFolderWhenWritable) {
  EXPECT_EQ(info().CarpetaPorDefecto(), QDir::cleanPath(qEnvironmentVariable("ZKR_HOME")));
  const QByteArray antes = qgetenv("ZKR_HOME");
  qputenv("ZKR_HOME", "/no/existe/kt");
  const QString otra = info().CarpetaPorDefecto();
  qputenv("ZKR_HOME", antes);
  EXPECT_NE(otra, "/no/existe/kt");
  EXPECT_TRUE(QFileInfo(otra).isDir() && QFileInfo(otra).isWritable()) << otra.toStdString();
}

TEST(EjecutarArchivo, FailuresReturnAShellErrorCode) {
  EXPECT_LE(info().EjecutarArchivo(nullptr, "open", "/no/existe/programa-kt", "", "", 1), 32);
  EXPECT_LE(info().EjecutarArchivo(nullptr, "open", "programa-kt-que-no-existe.exe", "-x", "", 1), 32);
  EXPECT_LE(info().EjecutarArchivo(nullptr, "open", "", "", "", 1), 32);
  EXPECT_LE(info().EjecutarArchivo(nullptr, "printto", "/bin/sh", "", "", 1), 32);
}

#ifdef Q_OS_UNIX
TEST(EjecutarArchivo, StartsAProgramWithItsArgumentsAndNoShell) {
  QTemporaryDir dir;
  const QString script = dir.filePath("eco.sh");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > salida.tmp\nmv salida.tmp salida.txt\n");
  }
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The working folder is the given one: the script writes its file there.
  const int r = info().EjecutarArchivo(nullptr, "open", "eco.sh", "uno \"dos tres\" ;touch$IFS/tmp/x `id`",
                                       dir.path(), 1);
  EXPECT_GT(r, 32);
  const QString salida = dir.filePath("salida.txt");
  // The script writes a temporary file and renames it: once the name exists, it is complete.
  ASSERT_TRUE(ktprueba::esperar([&] { return QFile::exists(salida); }));
  QFile f(salida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "uno\ndos tres\n;touch$IFS/tmp/x\n`id`\n");
}
#endif

}  // namespace
