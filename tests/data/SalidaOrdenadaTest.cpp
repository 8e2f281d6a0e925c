// The session's connections close before the application object ends, so a
// program may leave main at any point with them open.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SalidaOrdenada, SalirDeMainConLaConexionAbiertaTerminaNormalmente) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  QProcess p;
  p.start(QStringLiteral(KT_SALIDA_TEMPRANA), {carpeta.path()});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
