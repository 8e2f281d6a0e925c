// The bag and film quotations: stored with their colour, checked field by
// field, and the window that prices one and stores it.
#include "BaseArticulos.h"

#include "articles/costos/CostosPorInsumos.h"
#include "articles/costos/Cotizaciones.h"
#include "articles/costos/FrmCotizar.h"
#include "articles/DatosArticulo.h"
#include "data/Sesion.h"
#include "sales/clsTotales.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace articulosprueba {
namespace {

using articulos::Cotizaciones;

TEST(Cotizaciones, CamposRechazados) {
  struct Caso {
    const char *campo, *texto;
    bool aceptado;
  };
  const Caso casos[] = {
      {"IDArticulo", "  ", false},      {"IDArticulo", "232", true},     {"Cot_porRecargo", "100", true},
      {"Cot_PorRecargo", "100.5", false}, {"cot_porrecargo", "-1", false}, {"Cot_porRecargovs", "101", false},
      {"Cot_porUtilidad", "0", true},   {"Cot_porUtilidad", "-0.01", false}, {"Cot_Caras", "", true},
      {"Cot_Caras", "1", true},         {"Cot_Caras", "2", true},        {"Cot_Caras", "3", false},
      {"Cot_Caras", "1.5", false},      {"Cot_Color", "-5", true},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(!Cotizaciones::Rechazo(QLatin1String(k.campo), QLatin1String(k.texto)).has_value(), k.aceptado)
        << k.campo << " " << k.texto;
  EXPECT_EQ(*Cotizaciones::Rechazo(QStringLiteral("Cot_Caras"), QStringLiteral("3")),
            QStringLiteral("El valor de las caras debe ser entre 1 y 2"));
}

class Cotizar : public PruebaArticulos {
 protected:
  void SetUp() override {
    PruebaArticulos::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ejecutar(QStringLiteral("DELETE FROM V_MV_COTIZAR WHERE IDARTICULO IN ('CT-Q', '                      990')"));
    alTerminar(QStringLiteral("DELETE FROM V_MV_COTIZAR WHERE IDARTICULO IN ('CT-Q', '                      990')"));
    ejecutar(QStringLiteral("DELETE FROM V_TA_COLORES WHERE COLOR LIKE 'CT-%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_COLORES WHERE COLOR LIKE 'CT-%'"));
    alTerminar(QStringLiteral("UPDATE V_TA_COLORES SET PORCENTAJE = 5, VALOR = 2500 WHERE COLOR = 'NEGRO'"));
  }
  Cotizaciones cot() { return Cotizaciones(sesion().gDB()); }
  articulos::CotizacionBolsas ejemplo(const QString& codigo, const QString& color) {
    articulos::CotizacionBolsas c;
    c.idArticulo = codigo;
    c.fecha = QStringLiteral("01/12/26");
    c.color = color;
    c.codigos[articulos::kMaterial] = QStringLiteral("233");
    c.codigos[articulos::kOtros5] = QStringLiteral("341");
    c.bolsas = vb::Currency::fromInt(100);
    c.ancho = vb::Currency::fromInt(50);
    c.largo = vb::Currency::fromInt(40);
    c.micrones = vb::Currency::fromInt(20);
    c.pesoEsp = vb::Currency::fromInt(1);
    c.colorPor = vb::Currency::fromInt(7);
    c.colorValorKg = vb::Currency::fromInt(900);
    c.caras = QStringLiteral("1");
    c.cantidades[0] = vb::Currency::fromInt(2);
    c.porRecargo = vb::Currency::fromInt(10);
    return c;
  }
};

// Digits-only codes are stored as stored, so a cost change of the input
// finds the quotation; the colour row is added, then overwritten; a blank
// colour names none.
TEST_P(Cotizar, SeGuardaConSuColorYLaHallaElCambioDeCosto) {
  cot().Graba(ejemplo(QStringLiteral("990"), QStringLiteral("CT-ROJO")));
  const std::optional<articulos::CotizacionBolsas> leida = cot().Lee(QStringLiteral("  990"));
  ASSERT_TRUE(leida);
  EXPECT_EQ(leida->idArticulo, QStringLiteral("990").rightJustified(25));
  EXPECT_EQ(valor(QStringLiteral("SELECT COT_MATERIAL FROM V_MV_COTIZAR WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("990").rightJustified(25))),
            QStringLiteral("233").rightJustified(25));
  ado::Recordset rs;
  articulos::DatosArticulo(sesion().gDB()).AbrirCotizaciones(articulos::CodigoGuardado(QStringLiteral("341")), rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(leida->cantidades[0], vb::Currency::fromInt(2));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM V_TA_COLORES WHERE COLOR = 'CT-ROJO'")).toDouble(), 900);

  articulos::CotizacionBolsas otra = *leida;
  otra.colorPor = vb::Currency::fromInt(9);
  otra.colorValorKg = vb::Currency::fromInt(1000);
  cot().Graba(otra);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_COTIZAR WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("990").rightJustified(25))),
            QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PORCENTAJE FROM V_TA_COLORES WHERE COLOR = 'CT-ROJO'")).toDouble(), 9);
  const QString colores = valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_COLORES"));
  cot().Graba(ejemplo(QStringLiteral("CT-Q"), QStringLiteral("  ")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_COLORES")), colores);
}

// The window opens on the article's stored quotation and shows its figures,
// the same the stored copy gives.
TEST_P(Cotizar, LaVentanaAbreLaCotizacionDelArticulo) {
  FrmCotizar w;
  w.Form_Load(QStringLiteral("232"));
  EXPECT_TRUE(w.EsModificacion);
  EXPECT_EQ(w.txtFields[10]->text(), QStringLiteral("NEGRO"));
  std::optional<articulos::CotizacionBolsas> c = cot().Lee(QStringLiteral("232"));
  ASSERT_TRUE(c);
  clsTotales totales;
  const articulos::ResultadoCotizacion r = Cotizaciones::Calcula(*c, totales, QStringLiteral("1"));
  EXPECT_GT(r.costo.toDouble(), 0);
  EXPECT_EQ(w.etiquetas.value(QStringLiteral("lblCosto"))->text(), vb::Variant(r.costo).toString());
  EXPECT_EQ(w.etiquetas.value(QStringLiteral("LblTotFinal"))->text(), vb::Variant(r.precio).toString());
  EXPECT_EQ(w.etiquetas.value(QStringLiteral("lblMetros"))->text(), QStringLiteral("700"));
  EXPECT_FALSE(w.lblDesc[5]->text().isEmpty());
  EXPECT_NE(w.lblDesc[5]->text(), QStringLiteral("..."));

  // An article without a quotation starts one with its description.
  FrmCotizar nueva;
  nueva.Form_Load(QStringLiteral("233"));
  EXPECT_TRUE(nueva.EsNuevo);
  EXPECT_EQ(nueva.txtFields[0]->text(), QStringLiteral("233"));
  EXPECT_EQ(nueva.txtFields[1]->text(), cot().DescripcionArticulo(QStringLiteral("233")));
  EXPECT_EQ(nueva.txtFields[2]->text().size(), 8);
}

// A refused field keeps the window and what was typed; No to Borrar closes
// and deletes nothing; a valid quotation is stored and the window closes.
TEST_P(Cotizar, GrabarYBorrarDesdeLaVentana) {
  FrmCotizar w;
  w.show();
  w.Form_Load(QStringLiteral("990"));
  ASSERT_TRUE(w.EsNuevo);
  w.txtFields.ByDataField(QStringLiteral("Cot_Material"))->setText(QStringLiteral("233"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Ancho"))->setText(QStringLiteral("50"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Largo"))->setText(QStringLiteral("40"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Micrones"))->setText(QStringLiteral("20"));
  w.txtFields.ByDataField(QStringLiteral("Cot_PesoEsp"))->setText(QStringLiteral("1"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Color"))->setText(QStringLiteral("CT-AZUL"));
  w.txtFields.ByDataField(QStringLiteral("Cot_PorRecargo"))->setText(QStringLiteral("150"));
  ui::Script::clear();
  w.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("El porcentaje de recargo debe estar entre 0 y 100")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.txtFields.ByDataField(QStringLiteral("Cot_PorRecargo"))->text(), QStringLiteral("150"));
  EXPECT_EQ(w.txtFields.ByDataField(QStringLiteral("Cot_Material"))->text(), QStringLiteral("233"));
  EXPECT_FALSE(cot().Lee(QStringLiteral("990")));

  w.txtFields.ByDataField(QStringLiteral("Cot_PorRecargo"))->setText(QStringLiteral("10"));
  w.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_FALSE(w.isVisible());
  const std::optional<articulos::CotizacionBolsas> c = cot().Lee(QStringLiteral("990"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->codigos[articulos::kMaterial], QStringLiteral("233"));
  EXPECT_GT(c->costoMaterial.toDouble(), 0) << "the computed figures are stored with it";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_COLORES WHERE COLOR = 'CT-AZUL'")), QStringLiteral("1"));

  w.show();
  w.Form_Load(QStringLiteral("990"));
  ASSERT_TRUE(w.EsModificacion);
  ui::Script::answer(ui::vbNo);
  w.UtilCor1_click(QStringLiteral("BORRAR"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(cot().Lee(QStringLiteral("990")));
  ui::Script::answer(ui::vbYes);
  w.UtilCor1_click(QStringLiteral("BORRAR"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(cot().Lee(QStringLiteral("990")));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Cotizar, KT_MOTORES);

}  // namespace articulosprueba
