// The programs send what a routine passes over, and what no routine foresaw,
// to the program's error log (CVERR.LOG in the program folder).
#include "app/Tarifario.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QStringList lineasDelLog() {
  QFile f(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("CVERR.LOG")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void pasarPorAlto() {
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  pasos.run([] { vb::Raise(vb::errTypeMismatch); });
  pasos.run([] { vb::Raise(vb::errTypeMismatch); });
}

TEST(ErroresDelPrograma, VanAlLogDelProgramaYLoNoPrevistoSeAvisaUnaVez) {
  RegistrarServicios();
  QPushButton boton;
  boton.setObjectName(QStringLiteral("cmdGrabar"));
  QObject::connect(&boton, &QPushButton::clicked, [] { throw std::runtime_error("disco roto"); });
  QTest::mouseClick(&boton, Qt::LeftButton);
  pasarPorAlto();

  const QStringList lineas = lineasDelLog();
  ASSERT_EQ(lineas.size(), 2) << lineas.join('\n').toStdString();
  EXPECT_TRUE(lineas[0].contains(
      QStringLiteral("Rutina: - QPushButton cmdGrabar (MouseButtonRelease) Mensaje Error no previsto: disco roto")))
      << lineas[0].toStdString();
  EXPECT_TRUE(lineas[1].contains(QStringLiteral("Rutina: - pasarPorAlto Mensaje Error (13) No coinciden los tipos")))
      << lineas[1].toStdString();
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.endsWith(QStringLiteral("disco roto")));
  vb::ErrorProtocol::setLog(nullptr);
}

}  // namespace
