// Amount formatting, setting texts, times, texts and files.
#include "common/Formato.h"

#include "common/EstadoComun.h"
#include "common/widgets/DibujaPorcentaje.h"
#include "config/EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

using namespace common;

namespace {

QString carpeta() { return qEnvironmentVariable("ZKR_HOME"); }
QString ruta(const QString& nombre) { return QDir(carpeta()).filePath(nombre); }

void escribir(const QString& archivo, const QByteArray& datos) {
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

QByteArray leer(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

class Formato : public ::testing::Test {
 protected:
  void TearDown() override {
    vb::setNumberSeparators({});
    QLocale::setDefault(QLocale::system());
  }
};

struct CasoMoneda {
  const char* importe;
  int decimales;
  bool miles;
  int ancho;
  const char* esperado;
};

class FmtMonedaRegional : public Formato, public ::testing::WithParamInterface<CasoMoneda> {};

// Regional settings with "." between thousands and "," before decimals, and
// a locale with two currency digits.
TEST_P(FmtMonedaRegional, FormatsTheAmount) {
  vb::setNumberSeparators({u',', u'.'});
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  estadoConfig().gCantidadDecimales = QStringLiteral("3");
  const CasoMoneda& c = GetParam();
  EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.importe), c.decimales, c.miles, c.ancho), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FmtMonedaRegional,
    ::testing::Values(CasoMoneda{"1234.567", 2, true, 0, "1.234,57"}, CasoMoneda{"1234.567", 2, false, 0, "1234,57"},
                      CasoMoneda{"1234567.891", 2, true, 0, "1.234.567,89"},
                      CasoMoneda{"0.125", 2, false, 0, "0,12"},  // halves to even
                      CasoMoneda{"0.375", 2, false, 0, "0,38"}, CasoMoneda{"1234.5", -2, true, 0, "1.234"},
                      CasoMoneda{"1235.5", -2, false, 0, "1236"},
                      CasoMoneda{"1234.567", 0, false, 0, "1234,57"},  // locale's digits
                      CasoMoneda{"1234.5678", -1, false, 0, "1234,568"},
                      CasoMoneda{"  12.3 ", -3, true, 10, "  12.3 "},  // untouched
                      CasoMoneda{"-0.5", 2, false, 0, "-0,50"}, CasoMoneda{"", 2, false, 0, "0,00"},
                      CasoMoneda{"1,5", 6, false, 0, "1,500000"}, CasoMoneda{"5", 2, false, 8, "    5,00"},
                      CasoMoneda{"1234,567", 2, true, 0, "1.234,57"}, CasoMoneda{"1.500", 2, true, 0, "1.500,00"},
                      CasoMoneda{"-1234567.891", 2, true, 0, "-1.234.567,89"},
                      CasoMoneda{"-0.001", 2, false, 0, "0,00"},  // rounded to zero: no sign
                      CasoMoneda{"999.5", 0, true, 0, "999,50"},
                      CasoMoneda{"922337203685477.5807", 4, true, 0, "922.337.203.685.477,5807"},
                      CasoMoneda{"-922337203685477.5808", 4, false, 0, "-922337203685477,5808"}));

TEST_F(Formato, FmtMonedaWidthIsCappedAt25InTheCallersVariable) {
  std::int16_t ancho = 30;
  const QString texto = FmtMoneda(QStringLiteral("12"), 2, false, ancho);
  EXPECT_EQ(ancho, 25);
  EXPECT_EQ(texto, QStringLiteral("12.00").rightJustified(25, u' '));
}

TEST_F(Formato, FmtMonedaDecimalsFromSettingsAndLocale) {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));  // no currency digits
  estadoConfig().gCantidadDecimales = QStringLiteral(" ");
  EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), -1, true, 0), QStringLiteral("1,234"));
  EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), 0, false, 0), QStringLiteral("1234"));
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), -1, true, 0), QStringLiteral("1,234.50"));
  EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), 2.0f, false, 0), QStringLiteral("1234.50"));
}

// The rounding without the text is what showing the amount and reading it
// back gives, for every choice of decimals, with and without regional
// separators. (-3 shows the amount as the program writes numbers, which
// regional settings would read otherwise: it is compared without them.)
TEST_F(Formato, RedondeaMonedaEsLoQueMuestraFmtMoneda) {
  estadoConfig().gCantidadDecimales = QStringLiteral("3");
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const char* const importes[] = {"0", "1234.5678", "-0.125", "0.375", "2.5", "-2.5", "99999999999.9999", "0.0001"};
  for (const bool regional : {false, true}) {
    vb::setNumberSeparators(regional ? vb::NumberSeparators{u',', u'.'} : vb::NumberSeparators{});
    QLocale::setDefault(regional ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
    for (const char* importe : importes) {
      const vb::Currency v = *vb::Currency::parse(QString::fromLatin1(importe));
      for (const int d : {-3, -2, -1, 0, 1, 2, 3, 4, 6}) {
        if (regional && d == -3) continue;
        EXPECT_EQ(RedondeaMoneda(v, d), util.ValorMoneda(FmtMoneda(vb::Variant(v), d)))
            << importe << " con " << d << (regional ? " regional" : "");
      }
    }
  }
}

TEST_F(Formato, SettingTextsAsBooleans) {
  struct Caso {
    const char* texto;
    bool defecto;
    bool esperado;
  };
  const Caso casos[] = {{"si", false, true}, {"S", false, true},    {"Verdadero", false, true},
                        {"-1", false, true}, {"true", false, true}, {" SI", false, false},
                        {"X", false, false}, {"", false, false},    {"X", true, true},
                        {"", true, false},   {"no", true, false},   {"Falso", true, false},
                        {"N", true, false},  {"0", true, false},    {"NO ", true, true}};
  for (const Caso& c : casos) EXPECT_EQ(ValorBooleano(QString::fromUtf8(c.texto), c.defecto), c.esperado) << c.texto;
  QString vacio;
  ValorBooleano(vacio, true);
  EXPECT_EQ(vacio, QStringLiteral("0"));
}

TEST_F(Formato, TimeTextsAsMinutes) {
  struct Caso {
    const char* hora;
    const char* horas;
    const char* minutos;
    bool soloNumero;
    double esperado;
  };
  const Caso casos[] = {
      {"2:30", "HHHH", "MM", true, 150}, {"1.5", "HHHH", "MM", true, 90},  {"10", "", "", true, 600},
      {"2:30", "", "", false, 150},      {"14:45:10", "", "", false, 885}, {"3x", "", "", false, 180},
      {"", "1", "15", false, 75},        {"  ", "0", "0", false, 0},       {"", "2", "x", false, 120}};
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(HorasAMinutos(QString::fromUtf8(c.hora), QString::fromUtf8(c.horas), QString::fromUtf8(c.minutos),
                                   c.soloNumero),
                     c.esperado)
        << c.hora;
}

TEST_F(Formato, SplittingTextsAlwaysLeavesASpareElement) {
  struct Caso {
    const char* texto;
    const char* delimitador;
    QStringList esperado;
  };
  const Caso casos[] = {{"A,B", ",", {"A", "B", ""}},
                        {"A,,B", ",", {"A", "", "B", ""}},
                        {"A,", ",", {"A", ""}},
                        {"", ",", {""}},
                        {"unoYdosytres", "y", {"uno", "dos", "tres", ""}},
                        {"A||B", "||", {"A", "B", ""}},
                        {"sin corte", "", {"sin corte", ""}}};
  for (const Caso& c : casos) {
    QString texto = QString::fromUtf8(c.texto);
    QStringList arreglo{"viejo"};
    SeparaTexto(texto, QString::fromUtf8(c.delimitador), arreglo);
    EXPECT_EQ(arreglo, c.esperado) << c.texto;
    EXPECT_TRUE(texto.isEmpty());
  }
}

TEST_F(Formato, CleaningAndSearchingGroupKeys) {
  EXPECT_EQ(LimpiaCaracteres(QStringLiteral("  a\nb") + QChar(0) + QChar(0xFF) + QStringLiteral("\tc  ")),
            QStringLiteral("ab\tc"));
  estadoComun().gListaTextos = {{QStringLiteral("IVA 21") + QChar(0xFF) + QChar(0xFF), {}},
                           {QStringLiteral("  percep ") + QChar(0), {}}};
  EXPECT_EQ(IndiceEnArreglo(QStringLiteral(" iva 21")), 0);
  EXPECT_EQ(IndiceEnArreglo(QStringLiteral("PERCEP")), 1);
  EXPECT_EQ(IndiceEnArreglo(QStringLiteral("IVA")), -1);
}

TEST_F(Formato, FileTestsAndCopies) {
  const QString origen = ruta(QStringLiteral("origen.bin"));
  const QString destino = ruta(QStringLiteral("destino.bin"));
  QByteArray datos(40000, '\0');
  for (int i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>(i * 7);
  escribir(origen, datos);
  escribir(destino, QByteArray(50000, 'x'));

  EXPECT_TRUE(ExisteArchivo(origen));
  EXPECT_TRUE(ArchivoExiste(u'"' + origen + u'"'));
  EXPECT_FALSE(ExisteArchivo(u'"' + origen + u'"'));
  EXPECT_FALSE(ArchivoExiste(carpeta()));  // a folder is no file
  EXPECT_FALSE(ArchivoExiste(ruta(QStringLiteral("falta.bin"))));

  EXPECT_TRUE(CopiaArchivo(origen, destino));
  EXPECT_EQ(leer(destino), datos);  // the longer old content is gone

  escribir(origen, QByteArray());
  EXPECT_TRUE(CopiaArchivo(origen, destino));
  EXPECT_EQ(leer(destino), QByteArray());

  escribir(destino, "queda");
  EXPECT_FALSE(CopiaArchivo(ruta(QStringLiteral("falta.bin")), destino));
  EXPECT_EQ(leer(destino), QByteArray("queda"));
}

TEST_F(Formato, DecimalSeparatorAndFormatTexts) {
  EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
  vb::setNumberSeparators({u',', u'.'});
  EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
  EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
  EXPECT_EQ(FormatoFecha(), QStringLiteral("dd/mm/yy"));
  EXPECT_EQ(FormatoHora(), QStringLiteral("hh:mm"));
}

TEST_F(Formato, ServerDateThatCannotBeReadIsTheLocalClockNotTheEmptyDate) {
  // The database is gone: the query fails (the user declines to reconnect;
  // the test's stand-in keeps the program running) and the date still comes
  // out real.
  DB_Dll& db = sesion().gDB();
  db.gServidor = QStringLiteral("sqlite:") + ruta(QStringLiteral("no-existe"));
  db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("prueba");
  db.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_FALSE(db.gOpenFlag);
  int terminado = 0;
  setTerminarPrograma([&] { ++terminado; });
  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  const vb::Date fecha = FechaServidor();
  setTerminarPrograma({});
  EXPECT_FALSE(ui::Script::asked().empty());
  EXPECT_LT(std::abs(fecha.serial - vb::Now().serial), 1.0 / 24);
}

TEST_F(Formato, PercentageBarCoversItsShareOfThePicture) {
  QLabel picture;
  picture.resize(200, 20);
  QPalette blanco = picture.palette();
  blanco.setColor(QPalette::Window, Qt::white);
  picture.setPalette(blanco);
  DibujaPorcentaje(&picture, 50, 0x0000FF, QStringLiteral("Exportando"));
  const QImage imagen = picture.pixmap().toImage();
  ASSERT_EQ(imagen.width(), 200);
  EXPECT_EQ(QColor(imagen.pixel(2, 2)), QColor(Qt::red));      // inside the bar
  EXPECT_EQ(QColor(imagen.pixel(197, 2)), QColor(Qt::white));  // beyond it
  EXPECT_EQ(QColor(imagen.pixel(102, 2)), QColor(Qt::white));
}

}  // namespace
