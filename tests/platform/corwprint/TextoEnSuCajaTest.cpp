// What a report prints fits its page: RTF prints as its text; a text too
// long for its box shrinks, wraps or makes its band taller, and comes out
// whole, inside its box, clear of its neighbours; a roll is as long as its
// content. Read back from the PDF's word boxes.
#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/TextoRtf.h"
#include "support/LecturaPdf.h"
#include "support/PalabrasPdf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corwprint;

// Named: the build joins this file with the others of the folder.
namespace texto_en_su_caja {

QString t(const char* s) { return QString::fromUtf8(s); }

TEST(TextoDeRtf, ElTextoQueMuestraSinSuMarcado) {
  struct Caso {
    const char *rtf, *texto;
  };
  const Caso casos[] = {
      {R"({\rtf1\ansi Griferia de cocina, con cambio de flexibles y revision de la llave de paso})",
       "Griferia de cocina, con cambio de flexibles y revision de la llave de paso"},
      // As a rich-text box writes it: tables, generator and colours dropped; paragraphs are lines.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang11274{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f3\\fnil Symbol;}}\r\n"
       "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
       "Revisi\\'f3n de la llave\\par\r\nCambio de \\cf1\\b flexibles\\b0\\cf0  y ca\\'f1o\\tab 2 u.\\par\r\n}\r\n",
       "Revisión de la llave\nCambio de flexibles y caño\t2 u."},
      {R"({\rtf1\ansi\uc1 Ca\u241?o \u8364\'80 \u-3843? {\uc2 x\u233\'65\'65y}})", "Caño € \uF0FD xéy"},
      {R"({\rtf1 llaves \{ y \} y barra \\ \~fin\-al})", "llaves { y } y barra \\ \u00A0final"},
      // A work-diary row: the description, then the observations, which may be RTF themselves or left open.
      {"{\\rtf1\\ansi REVISION\r\n Cambio de la llave del ba'no", "REVISION Cambio de la llave del ba'no"},
      {"{\\rtf1\\ansi REVISION\r\n {\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Cambio\\par}", "REVISION Cambio"},
      {"  {\\RTF1\\ansi Mayúsculas}", "Mayúsculas"},
      {"Texto {con} llaves", "Texto {con} llaves"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(TextoDeRtf(t(c.rtf)), t(c.texto));
    EXPECT_EQ(EsRtf(t(c.rtf)), t(c.rtf) != t(c.texto));
  }
}

ElementoReporte texto(const char* s, QRectF caja, double puntos = 0, bool ajustar = false, int alinear = Qt::AlignLeft) {
  ElementoReporte e;
  e.texto = t(s);
  e.caja = caja;
  e.puntos = puntos;
  e.ajustar = ajustar;
  e.alineacion = alinear | Qt::AlignVCenter;
  return e;
}

class TextoEnSuCajaTest : public ::testing::Test {
 protected:
  QTemporaryDir carpeta;

  // Printed to a PDF and read back: what is wrong with it.
  QStringList faltas(const DocumentoReporte& doc, QString* plano = nullptr) {
    const QString pdf = carpeta.filePath(t("reporte.pdf"));
    QString error;
    EXPECT_TRUE(EscribirPdf(doc, pdf, error)) << error.toStdString();
    if (const QString copia = qEnvironmentVariable("KT_CAPTURA_REPORTE"); !copia.isEmpty()) QFile::copy(pdf, copia);
    // In the order drawn, so that a wrapped text reads on.
    if (plano) *plano = ktprueba::Ejecutar(t("pdftotext"), {t("-raw"), pdf, t("-")}).simplified();
    // Boxes narrower than any form has, for texts shrunk past legibility: no size floor.
    return ktprueba::FaltasDeComposicion(doc, ktprueba::PalabrasPdf(pdf), {}, 0);
  }
};

TEST_F(TextoEnSuCajaTest, UnTextoLargoEnUnaCajaAngostaSaleEnteroYDentroDeElla) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  DefinicionReporte d;
  d.principal = t("V");
  d.encabezado.alto = 12;
  // A name a little too wide, and one far too wide, with a neighbour on the right.
  d.encabezado.elementos << texto("{@Empresa}", {0, 0, 70, 5}, 10) << texto("{@Empresa}", {0, 6, 30, 5}, 10)
                         << texto("Fecha: 15/01/2026", {31, 6, 30, 5});
  d.detalle << BandaReporte{};
  d.detalle[0].alto = 4.5;
  d.detalle[0].elementos << texto("{V.CODIGO}", {0, 0, 12, 4.5}) << texto("{V.DESCRIPCION}", {13, 0, 80, 4.5}, 0, true)
                         << texto("{V.IMPORTE:importe}", {94, 0, 18, 4.5}, 0, false, Qt::AlignRight)
                         << texto("{V.TOTAL:importe}", {113, 0, 18, 4.5}, 0, false, Qt::AlignRight);
  d.final.alto = 10;
  d.final.elementos << texto("{@Leyenda}", {0, 0, 120, 4.5}, 0, true) << texto("Firma y aclaración", {0, 5, 60, 4.5});
  const QString largo = t("Colocación de grifería de cocina con cambio de flexibles, revisión de la llave de paso, "
                          "prueba de pérdidas en la instalación y limpieza del lugar de trabajo al terminar");
  DatosReporte datos;
  datos.campos = QStringList{t("V.CODIGO"), t("V.DESCRIPCION"), t("V.IMPORTE"), t("V.TOTAL")};
  datos.filas << QList<vb::Variant>{vb::Variant(t("CODIGOLARGO1234")), vb::Variant(t("Corto")),
                                    vb::Variant(1234567890123.0), vb::Variant(9999999999999.99)};
  datos.filas << QList<vb::Variant>{vb::Variant(t("7")), vb::Variant(t("{\\rtf1\\ansi ") + largo + t("\\par Segunda línea}")),
                                    vb::Variant(10.0), vb::Variant(20.0)};
  datos.filas << QList<vb::Variant>{vb::Variant(t("8")), vb::Variant(t("Tercera")), vb::Variant(1.0), vb::Variant(2.0)};
  datos.formulas.insert(t("EMPRESA"), t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L."));
  datos.formulas.insert(t("LEYENDA"), largo + u' ' + largo);
  const DocumentoReporte doc = Componer(d, datos);
  QString plano;
  const QStringList f = faltas(doc, &plano);
  EXPECT_TRUE(f.isEmpty()) << f.join(u'\n').toStdString();
  for (const QString& entero : {t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L."), t("CODIGOLARGO1234"), largo + t(" Segunda línea"),
                                largo + u' ' + largo, t("Firma y aclaración")})
    EXPECT_TRUE(plano.contains(entero)) << entero.toStdString() << "\n" << plano.toStdString();
  // 13 integer digits with their separators, whatever the locale.
  EXPECT_TRUE(plano.contains(QRegularExpression(t("1.234.567.890.123.00")))) << plano.toStdString();
  EXPECT_FALSE(plano.contains(t("rtf")));
  // The wrapped description made its row taller: the next row starts below it.
  const auto caja = [&](const QString& parte) {
    for (const TrazoReporte& tr : doc.paginas[0])
      if (QString(tr.texto).replace(u'\n', u' ').contains(parte)) return tr.caja;
    ADD_FAILURE() << parte.toStdString();
    return QRectF();
  };
  EXPECT_GT(caja(t("Segunda línea")).height(), 4.5 * 2);
  EXPECT_GE(caja(t("Tercera")).top(), caja(t("Segunda línea")).bottom() - 1e-6);
  EXPECT_GE(caja(t("Firma")).top(), caja(t("terminar Colocación")).bottom() - 1e-6) << "the closing band's second text moved down";
  // A name a little too wide shrinks a little; one far too wide, with no room to wrap, further.
  EXPECT_LT(doc.paginas[0][0].puntos, 10);
  EXPECT_GE(doc.paginas[0][0].puntos, 10 * 0.6);
  EXPECT_LE(doc.paginas[0][1].puntos, 10 * 0.6 + 1e-9);
}

TEST_F(TextoEnSuCajaTest, UnRolloEsTanLargoComoSuContenido) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  QFile f(carpeta.filePath(t("Ticket.json")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"hoja": {"ancho": 80, "rollo": true, "margen": 3}, "tablas": {"principal": "V"},
    "encabezado": {"alto": 20, "elementos": [{"texto": "COMANDA {pagina}/{paginas}", "x": 0, "y": 0, "ancho": 74, "alto": 6}]},
    "detalle": [{"alto": 4.5, "elementos": [{"texto": "{V.DESCRIPCION}", "x": 0, "y": 0, "ancho": 74, "alto": 4.5}]}],
    "pie": {"alto": 5, "elementos": [{"texto": "Gracias", "x": 0, "y": 0, "ancho": 74, "alto": 5}]}})");
  f.close();
  QString error;
  const auto d = LeerDefinicion(f.fileName(), error);
  ASSERT_TRUE(d) << error.toStdString();
  EXPECT_TRUE(d->rollo);
  for (const int filas : {6, 18, 120}) {  // 18 lines: 80 x 112 mm, near a standard envelope size
    SCOPED_TRACE(filas);
    DatosReporte datos;
    datos.campos = QStringList{t("V.DESCRIPCION")};
    for (int i = 1; i <= filas; ++i) datos.filas << QList<vb::Variant>{vb::Variant(t("Plato %1").arg(i))};
    const DocumentoReporte doc = Componer(*d, datos);
    ASSERT_EQ(doc.paginas.size(), 1) << "a roll is one page";
    const double alto = 3 + 20 + filas * 4.5 + 5 + 3;
    EXPECT_NEAR(doc.hoja.height(), alto, 1e-6);
    EXPECT_EQ(doc.hoja.width(), 80);
    const QString pdf = carpeta.filePath(t("rollo.pdf"));
    ASSERT_TRUE(EscribirPdf(doc, pdf, error)) << error.toStdString();
    const ktprueba::CajasPdf cajas = ktprueba::PalabrasPdf(pdf);
    ASSERT_EQ(cajas.paginas.size(), 1);
    EXPECT_NEAR(cajas.paginas[0].height(), alto, 0.5);
    EXPECT_NEAR(cajas.paginas[0].width(), 80, 0.5);
    if (filas == 6) {
      EXPECT_LT(cajas.paginas[0].height(), 100) << "a six-line ticket, shorter than 10 cm";
    }
    const QStringList f = ktprueba::FaltasDeComposicion(doc, cajas);
    EXPECT_TRUE(f.isEmpty()) << f.join(u'\n').toStdString();
    // The footer right under the last line.
    const QString plano = ktprueba::TextoPdf(pdf).simplified();
    EXPECT_TRUE(plano.endsWith(t("Plato %1 Gracias").arg(filas))) << plano.toStdString();
    EXPECT_TRUE(plano.startsWith(t("COMANDA 1/1")));
  }
}

}  // namespace texto_en_su_caja
