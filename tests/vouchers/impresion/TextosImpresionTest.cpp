// The text routines of the voucher print data: words, lots, QR values, paths.
#include "vouchers/impresion/TextosImpresion.h"

#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace impresion;

// The regional decimal separator for the length of a test.
class Separadores {
 public:
  explicit Separadores(QChar decimal) : antes_(vb::numberSeparators()) {
    vb::setNumberSeparators({decimal, decimal == u',' ? u'.' : u','});
  }
  ~Separadores() { vb::setNumberSeparators(antes_); }

 private:
  vb::NumberSeparators antes_;
};

TEST(NumeroEnLetras, Palabras) {
  const std::pair<const char*, const char*> casos[] = {
      {"1", "un"},
      {"10", "diez"},
      {"11", "once"},
      {"15", "quince"},
      {"16", "dieciseis"},
      {"19", "diecinueve"},
      {"20", "veinte"},
      {"21", "veintiun"},
      {"31", "treinta y un"},
      {"90", "noventa"},
      {"100", "cien"},
      {"101", "ciento un"},
      {"115", "ciento quince"},
      {"1000", "un mil"},
      {"1500", "un mil quinientos"},
      {"21000", "veintiun mil"},
      {"100000", "cien mil"},
      {"1000000", "un millon"},
      {"1500000", "un millon quinientos mil"},
      {"1999999", "un millon novecientos noventa y nueve mil novecientos noventa y nueve"},
      {"2000000", "dos millones"},
      {"1000000000", "un mil millones"},
      {"999999999999", "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y "
                       "nueve mil novecientos noventa y nueve"},
      // Beyond twelve digits the figure in digits, never the words of its last twelve.
      {"1000000000000", "1,000,000,000,000"},
      {"-1234567890123", "menos 1,234,567,890,123"},
      {"1234567890123.5", "1,234,567,890,123.5"},
      {"1E13", "1E13"},
      {"-21", "menos veintiun"},
      {"-0", "cero"},
      {"abc", "cero"},
      {"", "cero"},
  };
  for (const auto& [n, p] : casos) EXPECT_EQ(NumeroEnLetras(QString::fromLatin1(n)), QString::fromLatin1(p)) << n;
}

TEST(ImporteEnLetras, ConComaDecimal) {
  Separadores coma(u',');
  struct Caso {
    const char* importe;
    std::optional<QString> moneda;
    int ancho;
    const char* texto;
  };
  const QString pesos = QStringLiteral("Pesos");
  const Caso casos[] = {
      {"1234,56", pesos, 0, "un mil doscientos treinta y cuatro Pesos con 56/100"},
      {"100,00", pesos, 0, "cien Pesos"},
      {"100", pesos, 0, "cien Pesos con 00/100"},
      {"0,50", pesos, 0, "cero Pesos con 50/100"},
      {"-0,50", pesos, 0, "cero Pesos con 50/100"},
      {"-21", pesos, 0, "menos veintiun Pesos con 00/100"},
      {",75", pesos, 0, "cero Pesos con 75/100"},
      {"1 234,5", pesos, 0, "un mil doscientos treinta y cuatro Pesos con 50/100"},
      // Rounded to cents as the printed total is, not cut.
      {"12,999", pesos, 0, "trece Pesos"},
      {"12,994", pesos, 0, "doce Pesos con 99/100"},
      {"99,995", pesos, 0, "cien Pesos"},
      {"100,25", std::nullopt, 0, "cien con 25/100"},
      {"100", std::nullopt, 0, "cien con 00/100"},
      {"100,25", QString(), 0, "cien  con 25/100"},
      {"100,25", pesos, 8, "cien Pes"},
      // Thirteen digits and more: the figure in digits, exact however long.
      {"1000000000000", pesos, 0, "1.000.000.000.000 Pesos con 00/100"},
      {"1000000000000,00", pesos, 0, "1.000.000.000.000 Pesos"},
      {"1234567890123,45", pesos, 0, "1.234.567.890.123 Pesos con 45/100"},
      {"-922337203685477,5807", pesos, 0, "menos 922.337.203.685.477 Pesos con 58/100"},
      {"999999999999,995", pesos, 0, "1.000.000.000.000 Pesos"},
      // Beyond the range of amounts the cents are cut, as the digits stand.
      {"12345678901234567890,999", pesos, 0, "12.345.678.901.234.567.890 Pesos con 99/100"},
      {"100", pesos, 12, "cien Pesos   con 00/100"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ImporteEnLetras(QString::fromUtf8(c.importe), c.ancho, c.moneda, QStringLiteral("Centavos")),
              QString::fromUtf8(c.texto))
        << c.importe;
}

TEST(ImporteEnLetras, ConPuntoDecimal) {
  Separadores punto(u'.');
  EXPECT_EQ(ImporteEnLetras(QStringLiteral("1234.56"), 0, QStringLiteral(" Pesos ")),
            QStringLiteral("un mil doscientos treinta y cuatro Pesos con 56/100"));
  EXPECT_EQ(ImporteEnLetras(QStringLiteral("12.999"), 0, QStringLiteral("Pesos")), QStringLiteral("trece Pesos"));
  // Under a point the comma is no separator: the whole text is the number.
  EXPECT_EQ(ImporteEnLetras(QStringLiteral("21"), 0, QStringLiteral("Pesos")), QStringLiteral("veintiun Pesos con 00/100"));
}

TEST(Lotes, SeparaYEmparejaConLasCantidades) {
  QStringList items;
  const std::pair<const char*, QStringList> separaciones[] = {
      {"|", {""}},
      {"L1", {"L1", ""}},
      {"| L1 |   |L3|", {"L1", "", "L3", ""}},
      {"|A|B", {"A", "B", ""}},
      {"|A|B|", {"A", "B", ""}},
      {"", {""}},
  };
  for (const auto& [lista, esperado] : separaciones) {
    Cuenta_Series_Y_Lotes(QString::fromLatin1(lista), items);
    EXPECT_EQ(items, esperado) << lista;
  }
  const QString c255(QChar(0xFF));
  const std::tuple<QString, QString, QString> pares[] = {
      {"|L1|L2|L3|", "|2|0|1|", "L1 L3 "},
      {"L1|L2|L3", "2|0|1", "L1 L3 "},
      {"|L1|L2|L3|", "|1|", "L1 "},
      {"|L1|L2|", "|1|1|5|", "L1 L2  "},  // the entry past the last lot pairs with the empty element
      {"|L1|L2|", "", ""},
      {"", "|1|", " "},  // the lone empty element of the lots pairs with the first entry
      {"|L1" + c255 + "|L2|", "|1|1|", "L1 L2 "},
      {"|L1|L2|", "|-|1|", "L2 "},
  };
  for (const auto& [lotes, series, esperado] : pares)
    EXPECT_EQ(Cuenta_Series_Lotes(lotes, series), esperado) << lotes.toStdString() << " " << series.toStdString();
}

TEST(QR, NumerosConCerosYCodigosDeAfip) {
  Separadores coma(u',');
  const std::tuple<const char*, int, int, const char*> ceros[] = {
      {"1234,567", 13, 2, "000000000123456"},
      {"1234,5", 13, 2, "000000000123450"},
      {"1234", 13, 2, "000000000123400"},
      {"1175,5", 13, 6, "0000000001175500000"},
      {"-12,3", 5, 2, "-0001230"},
      {"12", 3, 0, "012"},
      {"123456", 3, 0, "123456"},
  };
  for (const auto& [t, ancho, dec, esperado] : ceros)
    EXPECT_EQ(FmtNroCeros(QString::fromLatin1(t), ancho, dec), QString::fromLatin1(esperado)) << t;

  const std::tuple<const char*, const char*, bool, int> tipos[] = {
      {"FC", "A", false, 1},  {"FC", "B", false, 6},  {"fc", "c", false, 11}, {"ND", "A", false, 2},
      {"NC", "B", false, 8},  {"FC", "M", false, 51}, {"FC", "E", false, 19}, {"FC", "A", true, 201},
      {"NC", "B", true, 208}, {"FCE", "C", false, 211}, {"RM", "R", false, 0}, {"FC", "X", false, 0},
      {"NP", "X", false, 0},
  };
  for (const auto& [tc, letra, credito, codigo] : tipos)
    EXPECT_EQ(CodigoTipoCpteAfip(QString::fromLatin1(tc), QString::fromLatin1(letra), credito), codigo) << tc << letra;

  const std::pair<const char*, int> docs[] = {{"CUIT", 80}, {"dni", 96}, {" CUIL ", 86}, {"80", 80},  {"96", 96},
                                              {"", 99},     {"PAS", 94}, {"XYZ", 0},     {"12", 0}};
  for (const auto& [d, codigo] : docs) EXPECT_EQ(CodigoTipoDocAfip(QString::fromLatin1(d)), codigo) << d;
}

TEST(QR, TextoDeLaAgenciaConLosTreceValores) {
  ValoresQR v;
  v.fecha = QStringLiteral("2026-12-14");
  v.cuit = QStringLiteral("30714582131");
  v.ptoVta = 9;
  v.tipoCmp = 6;
  v.nroCmp = 2;
  v.importe = QStringLiteral("000000000025000");
  v.moneda = QStringLiteral("DOL");
  v.ctz = QStringLiteral("0000000001175500000");
  v.tipoDocRec = 80;
  v.nroDocRec = QStringLiteral("20287654329");
  v.codAut = QStringLiteral("76123456789099");
  const QString texto = TextoQR(v);
  const QString prefijo = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=");
  ASSERT_TRUE(texto.startsWith(prefijo));
  const QByteArray json = QByteArray::fromBase64(texto.mid(prefijo.size()).toLatin1());
  EXPECT_EQ(json, QByteArray("{\"ver\":1,\"fecha\":\"2026-12-14\",\"cuit\":30714582131,\"ptoVta\":9,\"tipoCmp\":6,"
                             "\"nroCmp\":2,\"importe\":250,\"moneda\":\"DOL\",\"ctz\":1175.5,\"tipoDocRec\":80,"
                             "\"nroDocRec\":20287654329,\"tipoCodAut\":\"E\",\"codAut\":76123456789099}"));
  EXPECT_FALSE(QJsonDocument::fromJson(json).isNull());
}

TEST(Archivos, RutasYBytes) {
  // The program folder is the test's own (ZKR_HOME).
  const QString base = vb::App::Path() + u'/';
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("ab")), QString());
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("logo.jpg")), base + QStringLiteral("logo.jpg"));
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("Imagenes\\logo.jpg")), base + QStringLiteral("Imagenes/logo.jpg"));
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("Imagenes")), base + QStringLiteral("Imagenes/"));
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("/srv/fotos/logo.jpg")), QStringLiteral("/srv/fotos/logo.jpg"));
  EXPECT_EQ(RutaAbsoluta(QStringLiteral("/srv/fotos")), QStringLiteral("/srv/fotos/"));

  // A file of 1500 bytes arrives whole, in pieces or not, found whatever its name's case.
  QByteArray datos;
  for (int i = 0; i < 1500; ++i) datos.append(static_cast<char>(i % 251));
  QFile f(base + QStringLiteral("arca.png"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
  f.close();
  const QString hallado = BuscaArchivoSinCaso(base + QStringLiteral("ARCA.PNG"));
  EXPECT_EQ(hallado, f.fileName());
  EXPECT_EQ(BuscaArchivoSinCaso(base + QStringLiteral("AFIP.PNG")), QString());
  QByteArray entero, partes;
  CargaArchivoEnCampo(entero, hallado);
  CargaArchivoEnCampoPorPartes(partes, hallado);
  EXPECT_EQ(entero, datos);
  EXPECT_EQ(partes, datos);
  QByteArray intacto("previo");
  CargaArchivoEnCampo(intacto, base + QStringLiteral("no-esta.png"));
  EXPECT_EQ(intacto, QByteArray("previo"));
}

TEST(Textos, AcentosRtfYBloquesDeSeccion) {
  QString rtf = QStringLiteral("revisi\\f3n de la cami\\F3n, \\E1rbol, t\\'e9");
  EXPECT_EQ(QuitaAcentosRTF(rtf), QStringLiteral("revision de la camion, arbol, t\\'e9"));
  EXPECT_EQ(rtf, QStringLiteral("revision de la camion, arbol, t\\'e9"));
  const std::pair<int, QStringList> bloques[] = {
      {3, {"3", "M", "3"}}, {2, {"3", "M"}}, {4, {"3", "3", "M", "3"}}, {5, {"3", "3", "M", "3", "3"}},
      {1, {"M"}},           {0, {"M"}},      {-2, {"M"}},
  };
  for (const auto& [n, tipos] : bloques) EXPECT_EQ(TiposBloqueSeccion(n), tipos) << n;
}

}  // namespace
