// The quick creation's arithmetic and naming rules, without a database or a
// window: prices and margins, catalogue codes, offers, picture names.
#include "articles/ArchivosImagen.h"
#include "articles/quick/DatosArtAlta.h"
#include "articles/quick/PreciosArtAlta.h"
#include "articles/quick/ServicioProductos.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using articulos::EntradaPrecioAlta;
using vb::Currency;

Currency pesos(double v) { return Currency::fromDouble(v); }

TEST(PrecioAltaRapida, CostAndMarginGiveThePriceAndThePriceGivesTheMargin) {
  EntradaPrecioAlta e;
  e.costo = pesos(100);
  e.utilidad = pesos(30);
  EXPECT_EQ(articulos::RecalculaPrecio(QStringLiteral("Costo"), e, false).precio, pesos(130));
  EXPECT_EQ(articulos::RecalculaPrecio(QStringLiteral("Utl_P1"), e, true).precio, pesos(130));

  // Prices with VAT: a rate of 0 takes the general one.
  e.preciosConIva = true;
  e.ivaGeneral = pesos(21);
  EXPECT_EQ(articulos::RecalculaPrecio(QStringLiteral("Costo"), e, false).precio, pesos(157.3));
  e.exento = true;
  EXPECT_EQ(articulos::RecalculaPrecio(QStringLiteral("Costo"), e, false).precio, pesos(130));

  // No margin: the price stays.
  e.utilidad = Currency();
  EXPECT_FALSE(articulos::RecalculaPrecio(QStringLiteral("Costo"), e, false).precio);

  // A price gives the margin; not above the cost shows 0.
  EntradaPrecioAlta p;
  p.costo = pesos(100);
  p.precio = pesos(150);
  auto r = articulos::RecalculaPrecio(QStringLiteral("Precio"), p, false);
  EXPECT_EQ(r.utilidad, pesos(50));
  p.preciosConIva = true;
  p.tasaIva = pesos(21);
  p.precio = pesos(121);
  r = articulos::RecalculaPrecio(QStringLiteral("Precio"), p, false);
  EXPECT_EQ(r.textoUtilidad, QStringLiteral("0"));
  p.costo = Currency();
  EXPECT_EQ(articulos::RecalculaPrecio(QStringLiteral("Precio"), p, false).utilidad, Currency());
}

TEST(CodigoCatalogo, TheNextCodeFollowsTheBlocks) {
  QStringList digitosLlenos{QStringLiteral(" 999")};
  for (char d = '1'; d <= '9'; ++d) digitosLlenos << QString(QLatin1Char(d)) + QStringLiteral("999");
  const struct {
    QStringList mayores;
    QString esperado;
  } casos[] = {
      {{}, QStringLiteral("1000")},
      {{QStringLiteral(" 012")}, QStringLiteral(" 013")},
      {{QStringLiteral("   9")}, QStringLiteral(" 010")},
      {{QStringLiteral(" 999")}, QStringLiteral("1000")},
      {{QStringLiteral(" 999"), QStringLiteral("1999")}, QStringLiteral("2000")},
      {digitosLlenos, QStringLiteral("A001")},
      {digitosLlenos + QStringList{QStringLiteral("A005")}, QStringLiteral("A006")},
      {digitosLlenos + QStringList{QStringLiteral("A999")}, QStringLiteral("B001")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(articulos::DatosArtAlta::SiguienteCodigoCatalogo(c.mayores), c.esperado) << c.mayores.join(u'|').toStdString();
  QStringList lleno = digitosLlenos;
  for (char l = 'A'; l <= 'Z'; ++l) lleno << QString(QLatin1Char(l)) + QStringLiteral("999");
  EXPECT_EQ(articulos::DatosArtAlta::SiguienteCodigoCatalogo(lleno), QString()) << "a full catalogue gives no code";
}

TEST(CodigoCatalogo, FamilyLevelsAndColourOrSizeNumbers) {
  using articulos::DatosArtAlta;
  const struct {
    const char *padre, *mayor;
    int largo;
    const char* esperado;
  } familias[] = {
      {"", "", 2, "01"},       {"", "07", 2, "08"},       {"", " 09 ", 2, "10"},   {"01", "", 4, "0101"},
      {"01", "0106", 4, "0107"}, {"0102", "010209", 6, "010210"}, {"", "99", 2, ""}, {"01", "0199", 4, ""},
      {"", "1A", 2, ""},
  };
  for (const auto& c : familias)
    EXPECT_EQ(DatosArtAlta::SiguienteCodigoFamilia(QLatin1String(c.padre), c.largo, QLatin1String(c.mayor)),
              QLatin1String(c.esperado))
        << c.padre << '|' << c.mayor;
  const auto a25 = [](const char* t) { return QString::fromLatin1(t).rightJustified(25, u' '); };
  EXPECT_EQ(DatosArtAlta::SiguienteCodigoTalleColor({}), a25("1"));
  EXPECT_EQ(DatosArtAlta::SiguienteCodigoTalleColor(a25("41")), a25("42"));
  EXPECT_EQ(DatosArtAlta::SiguienteCodigoTalleColor(a25("99")), a25("100"));
  EXPECT_EQ(DatosArtAlta::SiguienteCodigoTalleColor(QStringLiteral("XL")), QString()) << "no number, no code";
}

TEST(CodigoCatalogo, SexAndSideWords) {
  const struct {
    const char* palabra;
    const char* clave;
  } casos[] = {{"", "F"},  {"masculino", "M"}, {"MEN", "M"},   {"Femenino", "F"}, {"derecha", "D"},
               {"I", "I"}, {" M", "U"},        {"hombre", "U"}};
  for (const auto& c : casos) EXPECT_EQ(articulos::ClaveSexo(QString::fromLatin1(c.palabra)), QLatin1String(c.clave)) << c.palabra;
}

TEST(OfertasReferencia, TheBestIsTheLowestCurrentPriceAboveZero) {
  const QDate hoy(2026, 12, 15);
  const auto oferta = [&](int dias, bool disponible, int cantidad, double precio) {
    articulos::PrecioReferencia p;
    p.priceDate = hoy.addDays(dias);
    p.isAvailable = disponible;
    p.availableQuantity = cantidad;
    p.currentPrice = pesos(precio);
    return p;
  };
  using M = articulos::MarcaOferta;
  // A: today, 5 units, 100; B: today, 3 units, 90; C: no units, 80; D: six days old, 70.
  EXPECT_EQ(articulos::MarcarOfertas({oferta(0, true, 5, 100), oferta(0, true, 3, 90), oferta(0, true, 0, 80),
                                      oferta(-6, true, 10, 70)},
                                     hoy),
            (QVector<M>{M::Normal, M::Mejor, M::Descartada, M::Descartada}));
  // A price of 0 is no offer to follow; equal prices keep the first; four days old is not stale.
  EXPECT_EQ(articulos::MarcarOfertas({oferta(0, true, 1, 0), oferta(1, true, 1, 50), oferta(0, true, 2, 50),
                                      oferta(-4, true, 1, 10), oferta(0, false, 3, 5)},
                                     hoy),
            (QVector<M>{M::Normal, M::Mejor, M::Normal, M::Normal, M::Descartada}));
  // An answer without offers: one empty, discarded entry.
  EXPECT_EQ(articulos::MarcarOfertas({articulos::PrecioReferencia{}}, hoy), QVector<M>{M::Descartada});
}

TEST(NombresImagen, FileNamesStayOurs) {
  EXPECT_EQ(articulos::NombreImagenJpg(QStringLiteral("foto.final.png")), QStringLiteral("foto.jpg"));
  EXPECT_EQ(articulos::NombreImagenJpg(QStringLiteral("foto")), QStringLiteral("foto.jpg"));
  EXPECT_EQ(articulos::NombreImagenJpg(QStringLiteral("../../etc/passwd.png")), QStringLiteral("passwd.jpg"));
  EXPECT_EQ(articulos::NombreImagenJpg(QStringLiteral("..\\..\\x.png")), QStringLiteral("x.jpg"));
  EXPECT_EQ(articulos::SoloNombreArchivo(QStringLiteral("..")), QString());

  const struct {
    const char *entrada, *salida;
  } casos[] = {{"123", "123"},       {"1.2.3", "1_2_3"},     {"a.b.jpeg", "a_b"},
               {"a.b.png", "a_b.png"}, {"x.jpg", "x.jpg"},  {"a.bjpeg", "a_bjpeg"}};
  for (const auto& c : casos) {
    QString n = QString::fromLatin1(c.entrada);
    EXPECT_EQ(articulos::QuitarExtensionImagen(n), QLatin1String(c.salida)) << c.entrada;
    EXPECT_EQ(n, QLatin1String(c.salida)) << "the caller's text too";
  }
}

}  // namespace
