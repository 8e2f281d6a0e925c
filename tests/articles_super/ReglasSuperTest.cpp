// The supermarket article window's rules over typed values: the unit
// coefficient boxes, the in-store EAN-13, the zero fill of a free code, the
// sex list and the settings read at load and at each clearing.
#include "articles_super/OpcionesSuper.h"
#include "articles_super/ReglasArticuloSuper.h"

#include "platform/corwprint/Utilidades.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using articulos::Equivalencias;
using namespace articulos_super;

vb::Currency importeRegla(const QString& texto) { return corwprint::Utilidades::instancia().ValorMoneda(texto); }

// Each box against base unit 1: stored forward, only reversed, reversed with
// 0 or less, not at all.
TEST(ReglasSuper, LosCoeficientesDeLasUnidades) {
  const Equivalencias eq({{QStringLiteral("   7"), QStringLiteral("   1"), QStringLiteral("12")},
                          {QStringLiteral("   1"), QStringLiteral("   5"), QStringLiteral("4")},
                          {QStringLiteral("   1"), QStringLiteral("   3"), QStringLiteral("3")},
                          {QStringLiteral("   1"), QStringLiteral("   2"), QStringLiteral("2")},
                          {QStringLiteral("   1"), QStringLiteral("   8"), QStringLiteral("0")},
                          {QStringLiteral("   1"), QStringLiteral("   9"), QStringLiteral("-2")}});
  const struct {
    const char* unidad;
    const char* unidadBox;  // the stored coefficient or its reverse
    const char* barra;      // the same unit as a barcode unit
  } casos[] = {{"7", "12", "12"},   {"5", "0.25", ""}, {"3", "0.3333", ""}, {"2", "0.5", ""},
               {"8", "1", ""},      {"9", "1", ""},    {"4", "1", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.unidad);
    const QString unidad = QString::fromLatin1(c.unidad);
    const CoeficientesUnidades r = Coeficientes(eq, QStringLiteral("1"), unidad, unidad, unidad,
                                                {unidad, QString(), QString(), QString()});
    EXPECT_EQ(importeRegla(r.compra), importeRegla(QString::fromLatin1(c.unidadBox)));
    EXPECT_EQ(r.compra, r.stock);
    EXPECT_EQ(r.compra, r.transporte);
    EXPECT_EQ(importeRegla(r.ean[0]), importeRegla(QString::fromLatin1(c.barra)));
    EXPECT_EQ(r.ean[0].isEmpty(), QString::fromLatin1(c.barra).isEmpty());
  }
}

// "DV": a number becomes an in-store EAN-13; a complete barcode is kept.
TEST(ReglasSuper, ElDigitoVerificadorInterno) {
  const struct {
    const char* texto;
    const char* resultado;
  } casos[] = {{"123", "7000000001239"},
               {" 123 ", "7000000001239"},
               {"12", "7000000000126"},
               {"", ""},
               {"ABC", "ABC"},
               {"7790001234567", "7790001234567"},
               {" 7790001234560 ", " 7790001234560 "},
               {"17790001234564", "17790001234564"},
               {"779000123456", "7779000123455"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(CodigoBarraDV(QString::fromLatin1(c.texto)), QString::fromLatin1(c.resultado));
  }
}

TEST(ReglasSuper, ElRellenoDelCodigoLibre) {
  EXPECT_EQ(RellenaCodigo(QStringLiteral("10002"), true, 6), QStringLiteral("010002"));
  EXPECT_EQ(RellenaCodigo(QStringLiteral("10002"), false, 6), QStringLiteral("10002"));
  EXPECT_EQ(RellenaCodigo(QStringLiteral("10002"), true, 0), QStringLiteral("10002"));
  EXPECT_EQ(RellenaCodigo(QStringLiteral("A12"), true, 6), QStringLiteral("A12"));
  EXPECT_EQ(RellenaCodigo(1234567, true, 6), QStringLiteral("1234567"));
}

TEST(ReglasSuper, LaListaDeSexos) {
  const QStringList entradas = EntradasSexo();
  ASSERT_EQ(entradas.size(), 5);
  EXPECT_TRUE(entradas[3].startsWith(QStringLiteral("J - JUNIOR")));
  EXPECT_EQ(LetraSexo(entradas[3]), QStringLiteral("J"));
  for (int i = 0; i < entradas.size(); ++i) EXPECT_EQ(PosicionSexoSuper(LetraSexo(entradas[i])), i);
  EXPECT_EQ(PosicionSexoSuper(QStringLiteral("m")), 1);
  for (const char* otro : {"", "X", "I", "HM"}) EXPECT_EQ(PosicionSexoSuper(QString::fromLatin1(otro)), 0) << otro;
}

// A custom attribute's value as the grid shows it.
TEST(ReglasSuper, ElValorDeUnAtributo) {
  EXPECT_EQ(articulos::TextoAtributo(vb::Variant(true)), QStringLiteral("1"));
  EXPECT_EQ(articulos::TextoAtributo(vb::Variant(false)), QStringLiteral("0"));
  EXPECT_EQ(articulos::TextoAtributo(vb::Variant(QStringLiteral("Verdadero"))), QStringLiteral("1"));
  EXPECT_EQ(articulos::TextoAtributo(vb::Variant::Null()), QString());
  EXPECT_EQ(articulos::TextoAtributo(vb::Variant(QStringLiteral(" ARGENTINA "))), QStringLiteral("ARGENTINA"));
}

// The settings with every key missing (read as one blank), and with values.
TEST(ReglasSuper, LasOpcionesConSusValoresPorDefecto) {
  QHash<QString, QString> valores;
  QStringList escritas;
  const LectorOpcion leer = [&](const QString& clave) { return valores.value(clave.toUpper(), QStringLiteral(" ")); };
  const EscritorOpcion escribir = [&](const QString& clave, const QString& valor) { escritas << clave + u'=' + valor; };

  OpcionesSuper o = OpcionesSuper::Leer(leer, escribir);
  EXPECT_EQ(escritas, QStringList{QStringLiteral("RutaImagenes=Imagenes\\ImagenesWeb\\")});
  EXPECT_EQ(o.rutaImagenes, QStringLiteral("Imagenes\\ImagenesWeb\\"));
  EXPECT_EQ(o.nombresClase[2], QStringLiteral("Clase 3"));
  EXPECT_EQ(o.digitosBalanza, 5);
  EXPECT_EQ(o.claseListaProv, QStringLiteral("1"));
  EXPECT_TRUE(o.clase2ConIva) << "missing reads as SI";
  EXPECT_FALSE(o.ocultaDescuentos);
  EXPECT_FALSE(o.imputacionPorArticulo);
  OpcionesInicializa i = OpcionesInicializa::Leer(leer);
  EXPECT_FALSE(i.muestraSerie || i.muestraLote || i.muestraExento) << "missing reads as NO";
  EXPECT_FALSE(i.usaTareas);
  EXPECT_EQ(i.nombreArticulos, QStringLiteral("Codigo"));
  EXPECT_EQ(i.nombreAumentoGlobal, QStringLiteral("Aumento Global"));
  EXPECT_EQ(i.claseListaProv, QString()) << "no default when the window is cleared";
  EXPECT_EQ(i.clasePrecioVenta, QString());

  valores = {{QStringLiteral("RUTAIMAGENES"), QStringLiteral(" Fotos\\ ")},
             {QStringLiteral("TIPOEAN"), QStringLiteral("2CCCCCPPPPPP0")},
             {QStringLiteral("NOM_PCLASE1"), QStringLiteral(" Lista ")},
             {QStringLiteral("CLASE2CONIVA"), QStringLiteral("si")},
             {QStringLiteral("CANTIDADDECIMALESARTICULOS"), QStringLiteral("2")},
             {QStringLiteral("CANTIDADDECIMALESMARKUP"), QStringLiteral("0")},
             {QStringLiteral("MULTIPLESDESCUENTOSARTICULOS"), QStringLiteral("no")},
             {QStringLiteral("ART_ANCHOCODIGO"), QStringLiteral("seis")},
             {QStringLiteral("CLASEPRECIOVENTA"), QStringLiteral(" 3 ")},
             {QStringLiteral("NOM_PCLASE3"), QStringLiteral("Publico")},
             {QStringLiteral("USANROSERIE"), QStringLiteral("No")},
             {QStringLiteral("USANROLOTE"), QStringLiteral("SI")},
             {QStringLiteral("USAPRODUCTOSEXENTOS"), QStringLiteral("x")},
             {QStringLiteral("NOMBREARTICULOS"), QStringLiteral("código INTERNO")},
             {QStringLiteral("USATAREASENARTICULOS"), QStringLiteral("SI")}};
  escritas.clear();
  o = OpcionesSuper::Leer(leer, escribir);
  EXPECT_TRUE(escritas.isEmpty());
  EXPECT_EQ(o.rutaImagenes, QStringLiteral("Fotos\\"));
  EXPECT_EQ(o.digitosBalanza, 5);
  EXPECT_EQ(o.nombresClase[0], QStringLiteral("Lista"));
  EXPECT_TRUE(o.clase2ConIva);
  EXPECT_EQ(o.decimalesMarkup, 2.0f) << "0 takes the articles' decimals";
  EXPECT_TRUE(o.ocultaDescuentos);
  EXPECT_EQ(o.anchoCodigo, 0) << "no number reads 0";
  EXPECT_EQ(o.claseVenta, QStringLiteral("3"));
  EXPECT_EQ(o.nombreClaseVenta, QStringLiteral("Publico"));
  i = OpcionesInicializa::Leer(leer);
  EXPECT_FALSE(i.muestraSerie);
  EXPECT_TRUE(i.muestraLote);
  EXPECT_TRUE(i.muestraExento) << "anything but NO shows it";
  EXPECT_TRUE(i.usaTareas);
  EXPECT_EQ(i.nombreArticulos, QStringLiteral("Código Interno"));

  EXPECT_EQ(DigitosBalanza(QStringLiteral("2cccccc0")), 6);
  EXPECT_EQ(DigitosBalanza(QString()), 5);
}

}  // namespace
