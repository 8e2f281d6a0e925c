// The error dialog of the data-access object and its log CVERR.LOG.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Cp1252.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString rutaLog() { return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("CVERR.LOG")); }

QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using TratamientoErroresTest = ::testing::Test;

struct CasoRespuesta {
  int botones;
  int respuesta;
  const char* palabra;
};

TEST_F(TratamientoErroresTest, CadaRespuestaEscribeSuPalabra) {
  const CasoRespuesta casos[] = {
      {18, ui::vbRetry, "Reintentar"},
      {18, ui::vbIgnore, "Ignorar"},
      {18, ui::vbAbort, "Abortar"},
      {1, ui::vbCancel, "Cancelar"},
      {4, ui::vbYes, "Sí"},
      {4, ui::vbNo, "No"},
      {0, ui::vbOK, ""},
  };
  DB_Dll& db = sesion().gDB();
  const vb::VbError error(5, QStringLiteral(" Argumento no válido "), QStringLiteral("Tarifario"));
  QStringList esperadas;
  for (const CasoRespuesta& c : casos) {
    ui::Script::answer(c.respuesta);
    EXPECT_EQ(db.TratamientoErrores(error, c.botones, QStringLiteral("Cfg")), c.respuesta);
    esperadas << QStringLiteral(
                     " Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (5) Argumento no válido "
                     "Respondió : ") +
                     QString::fromUtf8(c.palabra);
  }
  const QString log = corwprint::Cp1252::decode(leer(rutaLog()));
  const QStringList lineas = log.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lineas.size(), int(std::size(casos)) + 1);  // each line ends in CR LF
  EXPECT_TRUE(lineas.last().isEmpty());
  static const QRegularExpression fechaHora(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
  for (int i = 0; i < esperadas.size(); ++i) {
    EXPECT_TRUE(fechaHora.match(lineas[i].left(19)).hasMatch()) << lineas[i].toStdString();
    EXPECT_EQ(lineas[i].mid(19), esperadas[i]);
  }
  // Windows-1252 on disk: "ó" is one byte.
  EXPECT_TRUE(leer(rutaLog()).contains("Respondi\xF3 : Reintentar\r\n"));

  const auto& preguntas = ui::Script::asked();
  ASSERT_EQ(preguntas.size(), std::size(casos));
  EXPECT_EQ(preguntas[0].title, QStringLiteral("Tarifario - Cfg Aviso al operador!!! - 5 "));
  EXPECT_EQ(preguntas[0].prompt, QStringLiteral("Ha ocurrido el Siguiente Error (5) Argumento no válido"));
  EXPECT_EQ(preguntas[0].buttons, 18);
}

TEST_F(TratamientoErroresTest, SinRutinaNiErrorYConOtroArchivo) {
  DB_Dll& db = sesion().gDB();
  EXPECT_EQ(db.TratamientoErrores(vb::VbError(0, QStringLiteral("nada"))), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_FALSE(QFile::exists(rutaLog()));

  ui::Script::answer(ui::vbAbort);
  EXPECT_EQ(db.TratamientoErrores(vb::VbError(-2147217900, QStringLiteral("Sintaxis"), QStringLiteral("Proveedor"))),
            ui::vbAbort);
  EXPECT_EQ(ui::Script::asked().back().title, QStringLiteral("Proveedor Aviso al operador!!! - 5 "));
  EXPECT_TRUE(QString::fromLatin1(leer(rutaLog()))
                  .endsWith(QStringLiteral(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147217900) Sintaxis "
                                           "Respondi\u00f3 : Abortar\r\n")));

  const QString otro = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("otro.log"));
  db.setArchivoErrores(otro);
  EXPECT_EQ(db.ArchivoErrores().toString(), otro);
  db.TratamientoErrores(vb::VbError(7, QStringLiteral("x")), 0);
  EXPECT_TRUE(leer(otro).contains("Error (7) x Respond"));
}

TEST_F(TratamientoErroresTest, NingunaClaveLlegaAlDialogoNiAlLog) {
  DB_Dll& db = sesion().gDB();
  db.TratamientoErrores(vb::VbError(3706, QStringLiteral("No se pudo abrir Server=srv;UId=VENTAS;Pwd=secreta;")), 0,
                        QStringLiteral("x"));
  EXPECT_FALSE(ui::Script::asked().back().prompt.contains(QStringLiteral("secreta")));
  EXPECT_TRUE(ui::Script::asked().back().prompt.contains(QStringLiteral("Pwd=***;")));
  EXPECT_FALSE(leer(rutaLog()).contains("secreta"));
}

TEST_F(TratamientoErroresTest, ChequeoDeEsquemaSinConexionPasaPorElDialogo) {
  DB_Dll& db = sesion().gDB();
  ui::Script::answer(ui::vbAbort);
  EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].title.contains(QStringLiteral(" - VerificaCampos Aviso al operador!!! - 5 ")));
  EXPECT_TRUE(QString::fromLatin1(leer(rutaLog())).contains(QStringLiteral("Rutina: - VerificaCampos Mensaje ")));

  // A recordset that is no recordset is reported as error 91.
  ui::Script::answer(ui::vbAbort);
  db.CierraRecordset(nullptr);
  EXPECT_TRUE(ui::Script::asked().back().prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (91) ")));
  EXPECT_TRUE(ui::Script::asked().back().title.contains(QStringLiteral(" - CierraRecordset ")));
}

}  // namespace
