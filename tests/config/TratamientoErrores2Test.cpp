// The common error dialog: what it asks, what it answers and the line it logs.
#include "data/TratamientoErrores2.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TratamientoErrores2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = qgetenv("TEMP");
    qputenv("TEMP", carpeta_.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("TEMP", temp_); }
  QString log() const {
    QFile f(QDir(carpeta_.path()).filePath(QStringLiteral("CVERR.LOG")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<sin archivo>");
  }

  QTemporaryDir carpeta_;
  QByteArray temp_;
};

TEST_F(TratamientoErrores2Test, MuestraElErrorYRegistraLaRespuesta) {
  ui::Script::answer(ui::vbRetry);
  const int r = TratamientoErrores2(vb::VbError(5, QStringLiteral(" X "), QStringLiteral("Origen")), 18,
                                    QStringLiteral("Cfg"));
  EXPECT_EQ(r, ui::vbRetry);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  const ui::Asked& a = ui::Script::asked()[0];
  EXPECT_EQ(a.prompt, QStringLiteral("Ha ocurrido el Siguiente Error (5) X"));
  EXPECT_EQ(a.title, QStringLiteral("Origen - Cfg Aviso al operador!!! - 2 "));
  EXPECT_EQ(a.buttons, 18);
  static const QRegularExpression linea(QStringLiteral(
      "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error \\(5\\) X "
      "Respondio : Reintentar\r\n$"));
  EXPECT_TRUE(linea.match(log()).hasMatch()) << log().toStdString();
}

TEST_F(TratamientoErrores2Test, SinRutinaElRegistroNoLaNombra) {
  ui::Script::answer(ui::vbIgnore);
  TratamientoErrores2(vb::VbError(13, QStringLiteral("Tipos")));
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral(" Aviso al operador!!! - 2 "));
  EXPECT_TRUE(log().contains(QStringLiteral(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) Tipos "
                                            "Respondio : Ignorar\r\n")))
      << log().toStdString();
}

TEST_F(TratamientoErrores2Test, ErrorCeroNoPreguntaPeroCreaElRegistro) {
  EXPECT_EQ(TratamientoErrores2(vb::VbError(0, QStringLiteral("nada"))), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(log(), QString());
}

TEST_F(TratamientoErrores2Test, PalabraDeCadaRespuesta) {
  const struct {
    int botones;
    int respuesta;
    const char* palabra;
  } casos[] = {{5, ui::vbCancel, "Cancelar"}, {18, ui::vbAbort, "Abortar"}, {4, ui::vbYes, "Si"},
               {4, ui::vbNo, "No"},           {1, ui::vbOK, ""}};
  for (const auto& c : casos) {
    ui::Script::answer(c.respuesta);
    EXPECT_EQ(TratamientoErrores2(vb::VbError(9, QStringLiteral("d")), c.botones, QStringLiteral("R")), c.respuesta);
    EXPECT_EQ(ui::Script::asked().back().buttons, c.botones);
    EXPECT_TRUE(log().endsWith(QStringLiteral(" Respondio : ") + QString::fromLatin1(c.palabra) + QStringLiteral("\r\n")))
        << c.palabra;
  }
}

TEST_F(TratamientoErrores2Test, LasClavesNoLleganAlRegistro) {
  ui::Script::answer(ui::vbAbort);
  TratamientoErrores2(vb::VbError(-1, QStringLiteral("Fallo en Server=x;Pwd=secreta;")), 18, QStringLiteral("R"));
  EXPECT_FALSE(log().contains(QStringLiteral("secreta")));
  EXPECT_FALSE(ui::Script::asked()[0].prompt.contains(QStringLiteral("secreta")));
}

TEST_F(TratamientoErrores2Test, SinTempElRegistroVaALaCarpetaDelPrograma) {
  qputenv("TEMP", " ");
  ui::Script::answer(ui::vbIgnore);
  TratamientoErrores2(vb::VbError(7, QStringLiteral("d")));
  QFile f(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("CVERR.LOG")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Respondio : Ignorar"));
}

}  // namespace
