// The price stages of the supermarket article's save: the list price worked
// back from the net price, and the comparisons that decide a draft.
#include "articles_super/GrabacionPreciosSuper.h"

#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using articulos_super::CajasPreciosSuper;
using articulos_super::CalculaPrecioLista;
using articulos_super::ComparaPreciosConRegistro;

vb::Currency importe(const char* t) { return *vb::Currency::parse(QString::fromLatin1(t)); }

TEST(PrecioListaSuper, TheNetPriceIsWorkedBackThroughTaxesSurchargesAndDiscounts) {
  const QDate hoy(2026, 12, 31);
  struct Caso {
    const char* nombre;
    const char* neto;
    std::initializer_list<std::pair<const char*, const char*>> cajas;  // data field, text
    const char* desde;
    const char* hasta;
    QDate dia;
    const char* esperado;
  };
  const Caso casos[] = {
      // 150 - 29 = 121; / 1.10 = 110; * 100 / 96 = 114.5833; * 100 / 90 = 127.3148.
      {"every stage", "150", {{"Impuestos", "29"}, {"Rec1", "10"}, {"Dto2", "4"}, {"Dto1", "10"}}, "", "", hoy, "127.31"},
      {"nothing to undo", "150", {}, "", "", hoy, "150"},
      {"zero and negative rates change nothing", "150", {{"Dto1", "0"}, {"Dto2", "-5"}, {"Rec3", "-1"}}, "", "", hoy,
       "150"},
      // The surcharges go from the third to the first, each step rounded.
      {"surcharges in reverse", "133.1", {{"Rec1", "10"}, {"Rec2", "10"}, {"Rec3", "10"}}, "", "", hoy, "100"},
      {"bonus without dates is undone", "90", {{"Dto4", "10"}}, "", "", hoy, "100"},
      {"bonus on the period's last day", "90", {{"Dto5", "10"}}, "01/12/2026", "31/12/2026", hoy, "100"},
      {"bonus the day after", "90", {{"Dto5", "10"}}, "01/12/2026", "31/12/2026", QDate(2027, 1, 1), "90"},
      {"period ending before it starts", "90", {{"Dto6", "10"}}, "31/12/2026", "01/12/2026", hoy, "90"},
      {"only one date", "90", {{"Dto4", "10"}}, "01/12/2026", "", hoy, "90"},
      {"a date that is not one", "90", {{"Dto4", "10"}}, "hoy", "31/12/2026", hoy, "90"},
      // A whole bonus outside its period is not undone, so it is no refusal.
      {"a whole bonus out of its period", "90", {{"Dto4", "100"}}, "01/11/2026", "30/11/2026", hoy, "90"},
  };
  for (const Caso& c : casos) {
    CajasPreciosSuper cajas;
    cajas.precioNeto = QString::fromLatin1(c.neto);
    cajas.fhDtoDesde = QString::fromLatin1(c.desde);
    cajas.fhDtoHasta = QString::fromLatin1(c.hasta);
    for (const auto& [dato, texto] : c.cajas) *cajas.Caja(QString::fromLatin1(dato)) = QString::fromLatin1(texto);
    const auto r = CalculaPrecioLista(cajas, c.dia, 2);
    ASSERT_TRUE(r.valido) << c.nombre;
    EXPECT_EQ(accesos::util().ValorMoneda(r.precio1), importe(c.esperado)) << c.nombre << ": " << r.precio1.toStdString();
  }
}

TEST(PrecioListaSuper, ADiscountOfAHundredOrMoreIsRefusedNamingItsBox) {
  for (const char* tasa : {"100", "120"}) {
    CajasPreciosSuper cajas;
    cajas.precioNeto = QStringLiteral("90");
    cajas.dto[2] = QString::fromLatin1(tasa);
    const auto r = CalculaPrecioLista(cajas, QDate(2026, 12, 31), 2);
    EXPECT_FALSE(r.valido) << tasa;
    EXPECT_EQ(r.foco, u"Dto3");
    EXPECT_FALSE(r.mensaje.isEmpty());
    EXPECT_TRUE(r.precio1.isEmpty());
  }
}

TEST(ComparaPreciosSuper, TheArticleDiffersOnlyInTheColumnsItCompares) {
  articulos_super::RegistroArticuloSuper guardado;
  const auto poner = [&](const char* columna, vb::Variant v) { guardado.columnas.insert(QLatin1String(columna), v); };
  poner("COSTO", vb::Variant(importe("10.1235")));
  for (int i = 1; i <= 8; ++i) guardado.columnas.insert(QStringLiteral("PRECIO%1").arg(i), vb::Variant(importe("20")));
  poner("POLITICAPRECIOS", vb::Variant(QStringLiteral("A")));
  poner("DTO1", vb::Variant(importe("0")));
  poner("DTO3", vb::Variant::Null());
  poner("TASAIVA", vb::Variant(importe("21")));
  CajasPreciosSuper igual;
  igual.costo = QStringLiteral("10.1235");
  for (auto& p : igual.precio) p = QStringLiteral("20");
  igual.politicaPrecios = QStringLiteral("a");
  igual.dto[0] = QStringLiteral("0");
  igual.tasaIva = QStringLiteral("21");
  EXPECT_FALSE(ComparaPreciosConRegistro(igual, guardado));

  struct Caso {
    const char* nombre;
    std::function<void(CajasPreciosSuper&)> cambio;
    bool difiere;
  };
  const Caso casos[] = {
      {"the cost by a ten-thousandth", [](CajasPreciosSuper& c) { c.costo = QStringLiteral("10.1234"); }, true},
      {"VAT rate, the last step", [](CajasPreciosSuper& c) { c.tasaIva = QStringLiteral("10.5"); }, true},
      {"a class beyond the shown ones", [](CajasPreciosSuper& c) { c.precio[7] = QStringLiteral("0"); }, true},
      {"a discount stored as 0", [](CajasPreciosSuper& c) { c.dto[0] = QStringLiteral("5"); }, true},
      {"a discount stored Null", [](CajasPreciosSuper& c) { c.dto[2] = QStringLiteral("5"); }, false},
      {"another policy", [](CajasPreciosSuper& c) { c.politicaPrecios = QStringLiteral("B"); }, true},
      {"a discount not compared", [](CajasPreciosSuper& c) { c.dto[6] = QStringLiteral("5"); }, false},
      {"the insurance, not compared", [](CajasPreciosSuper& c) { c.porcSeguro = QStringLiteral("3"); }, false},
  };
  for (const Caso& c : casos) {
    CajasPreciosSuper cajas = igual;
    c.cambio(cajas);
    EXPECT_EQ(ComparaPreciosConRegistro(cajas, guardado), c.difiere) << c.nombre;
  }
}

TEST(ComparaPreciosSuper, AGridRowDiffersByItsClassesOfferDatesAndQuantities) {
  articulos_super::ClasesVentaSuper clases;
  clases.venta = QStringLiteral("1");
  clases.compulsa = QStringLiteral("2");
  clases.sugerido = QStringLiteral(" 3 ");
  clases.oferta = QStringLiteral("4");
  articulos_super::FilaTarifarioSuper guardada;
  const auto poner = [&](const char* columna, vb::Variant v) { guardada.columnas.insert(QLatin1String(columna), v); };
  poner("PRECIO1", vb::Variant(importe("121")));
  poner("PRECIO2", vb::Variant(importe("0")));
  poner("PRECIO3", vb::Variant::Null());
  poner("PRECIO4", vb::Variant(importe("99.5")));
  poner("PRECIO5", vb::Variant(importe("777")));
  poner("FHOFERTADESDE", vb::Variant::Null());
  poner("FHOFERTAHASTA", vb::Variant(vb::DateSerial(2026, 12, 24)));
  poner("CANTIDADOF2", vb::Variant(importe("6")));
  articulos_super::FilaVentaSuper fila;
  fila.nombre = QStringLiteral("MINORISTA");
  fila.precios = {importe("121"), importe("0"), importe("0"), importe("99.5")};
  fila.ofertaHasta = QStringLiteral("24/12/2026");
  fila.cantidadOf2 = QStringLiteral("6");
  EXPECT_FALSE(ComparaPreciosConRegistro(fila, guardada, clases));

  struct Caso {
    const char* nombre;
    std::function<void(articulos_super::FilaVentaSuper&)> cambio;
    bool difiere;
  };
  const Caso casos[] = {
      {"the sales price", [](auto& f) { f.precios[0] = importe("122"); }, true},
      {"the offer price", [](auto& f) { f.precios[3] = importe("99.4999"); }, true},
      {"a start date over a Null one", [](auto& f) { f.ofertaDesde = QStringLiteral("01/12/2026"); }, true},
      {"the end date blanked", [](auto& f) { f.ofertaHasta.clear(); }, true},
      {"a second quantity over Null", [](auto& f) { f.cantidadOf3 = QStringLiteral("12"); }, true},
      {"the real mark-up, not compared", [](auto& f) { f.mkReal = importe("40"); }, false},
      {"the name, not compared", [](auto& f) { f.nombre = QStringLiteral("OTRA"); }, false},
  };
  for (const Caso& c : casos) {
    articulos_super::FilaVentaSuper f = fila;
    c.cambio(f);
    EXPECT_EQ(ComparaPreciosConRegistro(f, guardada, clases), c.difiere) << c.nombre;
  }
}

}  // namespace
