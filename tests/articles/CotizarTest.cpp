// The bag and film quotations: stored with their colour, checked field by
// field, and the window that prices one and stores it.
#include "BaseArticulos.h"

#include "articles/costos/CostosPorInsumos.h"
#include "articles/costos/Cotizaciones.h"
#include "articles/widgets/costos/FrmCotizar.h"
#include "grid/widgets/CvDbGrid.h"
#include "grid/widgets/frmPlanillaDatos.h"
#include "articles/DatosArticulo.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "sales/clsTotales.h"
#include "support/PlanillaAbierta.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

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

// PLANILLA opens the sheet of every stored quotation, read from their table.
TEST_P(Cotizar, PlanillaMuestraLasCotizaciones) {
  RegistrarPlanillaDatos();
  FrmCotizar w;
  w.Form_Load(QStringLiteral("232"));
  ui::Script::clear();
  w.UtilCor1_click(QStringLiteral("PLANILLA"));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
  auto* hoja = ktprueba::unicaPlanilla<frmPlanillaDatos>();
  ASSERT_NE(hoja, nullptr) << "one sheet opens";
  frmPlanillaDatos& f = *hoja;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Artículos"));
  EXPECT_EQ(f.CvDbGridUDB1->TotalRegistros(), valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_COTIZAR")).toInt());
  const int fila = int(ktprueba::columnaPlanilla(f, QStringLiteral("IDARTICULO")).indexOf(QStringLiteral("232")));
  ASSERT_GE(fila, 0);
  EXPECT_EQ(ktprueba::columnaPlanilla(f, QStringLiteral("COT_COLOR")).value(fila), QStringLiteral("NEGRO"));
  f.close();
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

// The code's look-up opens the stored quotations and loads the chosen one;
// the date's picker writes the chosen day as the box shows dates; either
// closed without a choice leaves its box as it was.
TEST_P(Cotizar, LasConsultasDelCodigoYDeLaFecha) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&sesion().gDB()));
  FrmCotizar w;
  w.show();
  w.Form_Load(QStringLiteral("990"));
  ASSERT_TRUE(w.EsNuevo);
  const auto elegir = [](const QString& codigo) {
    ui::Script::onModal([codigo](QWidget* v) {
      auto* grilla = v->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
      ASSERT_NE(grilla, nullptr);
      for (int f = 0; f < grilla->rowCount(); ++f)
        for (int c = 0; c < grilla->columnCount(); ++c)
          if (grilla->item(f, c) && grilla->item(f, c)->text().trimmed() == codigo) grilla->selectRow(f);
      static_cast<QDialog*>(v)->accept();
    });
  };
  w.CampoActual = w.txtFields[0];
  ui::Script::onModal([](QWidget* v) { static_cast<QDialog*>(v)->reject(); });
  w.ConsultarCampo();
  EXPECT_EQ(w.txtFields[0]->text(), QStringLiteral("990"));
  EXPECT_TRUE(w.EsNuevo);
  elegir(QStringLiteral("232"));
  w.ConsultarCampo();
  EXPECT_EQ(w.txtFields[0]->text(), QStringLiteral("232"));
  EXPECT_TRUE(w.EsModificacion);
  EXPECT_EQ(w.txtFields[10]->text(), QStringLiteral("NEGRO")) << "the chosen quotation is shown";

  QLineEdit* fecha = w.txtFields.ByDataField(QStringLiteral("Cot_Fecha"));
  const QString antes = fecha->text();
  w.CampoActual = fecha;
  QDate mostrada;
  ui::Script::onModal([&](QWidget* v) {
    auto* calendario = v->findChild<QCalendarWidget*>(QStringLiteral("calFecha"));
    ASSERT_NE(calendario, nullptr);
    mostrada = calendario->selectedDate();
    static_cast<QDialog*>(v)->reject();
  });
  w.ConsultarCampo();
  EXPECT_EQ(fecha->text(), antes);
  EXPECT_EQ(mostrada.toString(QStringLiteral("dd/MM/yy")), antes) << "the picker opens on the box's date";
  ui::Script::onModal([](QWidget* v) {
    v->findChild<QCalendarWidget*>(QStringLiteral("calFecha"))->setSelectedDate(QDate(2026, 3, 5));
    static_cast<QDialog*>(v)->accept();
  });
  w.ConsultarCampo();
  EXPECT_EQ(fecha->text(), QStringLiteral("05/03/26"));
  EXPECT_EQ(w.FechaElegida, QStringLiteral("05/03/26"));
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);
}

// A store the database refuses keeps the window and what was typed, stores
// neither the quotation nor its colour, tells why and logs the script in
// AUX_ERR with the program's name.
TEST_P(Cotizar, UnaGrabacionRechazadaQuedaEnElRegistroDeErrores) {
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_MV_COTIZAR"), QStringLiteral("CT-Q"));
  const QString errores = QStringLiteral(" FROM AUX_ERR WHERE PROCESO LIKE '% - ACTUALIZARDATOS (ERROR:%'");
  alTerminar(QStringLiteral("DELETE") + errores);
  const int antes = valor(QStringLiteral("SELECT COUNT(*)") + errores).toInt();
  FrmCotizar w;
  w.show();
  w.Form_Load(QStringLiteral("CT-Q"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Color"))->setText(QStringLiteral("CT-VERDE"));
  w.txtFields.ByDataField(QStringLiteral("Cot_Bolsas"))->setText(QStringLiteral("100"));
  ui::Script::clear();
  w.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.HuboError);
  EXPECT_EQ(w.txtFields.ByDataField(QStringLiteral("Cot_Bolsas"))->text(), QStringLiteral("100"));
  EXPECT_FALSE(cot().Lee(QStringLiteral("CT-Q")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_COLORES WHERE COLOR = 'CT-VERDE'")), QStringLiteral("0"));
  const std::vector<ui::Asked> dichos = ui::Script::asked();
  ASSERT_FALSE(dichos.empty());
  EXPECT_TRUE(dichos.back().prompt.contains(QStringLiteral("rechazado por la prueba")));
  EXPECT_EQ(dichos.back().title, QStringLiteral("Aviso al operador"));
  EXPECT_EQ(dichos.back().buttons & 0xF0, ui::vbCritical);
  ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + errores).toInt(), antes + 1);
  const QString proceso = valor(QStringLiteral("SELECT MAX(PROCESO)") + errores);
  EXPECT_TRUE(proceso.startsWith(vb::UCase(vb::App::EXEName()) + QStringLiteral(" - ACTUALIZARDATOS (ERROR:")))
      << proceso.toStdString();
  const QString script = valor(QStringLiteral("SELECT MAX(SQL)") + errores);
  EXPECT_TRUE(script.startsWith(QStringLiteral("BEGIN TRANSACTION\r"))) << script.toStdString();
  EXPECT_TRUE(script.contains(QStringLiteral("INSERT INTO V_MV_COTIZAR"))) << script.toStdString();
}

// The window is laid out as designed in twips: every shown box and label
// inside the window and clear of the others, so no control hides another
// or takes its clicks.
TEST(FrmCotizarDiseno, LosControlesNoSeTapan) {
  FrmCotizar w;
  EXPECT_EQ(w.size(), ui::TwipsToPixels(QSize(9400, 8900)));
  EXPECT_EQ(w.txtFields[0]->geometry(), ui::TwipsToPixels(QRect(1300, 800, 1500, 315)));
  QList<QWidget*> controles;
  for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden()) controles << c;
  ASSERT_GT(controles.size(), 60);
  const QRect ventana(QPoint(0, 0), w.size());
  for (qsizetype i = 0; i < controles.size(); ++i) {
    const QWidget* a = controles.at(i);
    EXPECT_TRUE(ventana.contains(a->geometry())) << a->objectName().toStdString() << " " << a->metaObject()->className();
    for (qsizetype j = i + 1; j < controles.size(); ++j) {
      const QWidget* b = controles.at(j);
      const auto nombre = [](const QWidget* x) {
        const auto* l = qobject_cast<const QLabel*>(x);
        return (x->objectName() + u'|' + (l ? l->text() : QString())).toStdString();
      };
      EXPECT_FALSE(a->geometry().intersects(b->geometry())) << nombre(a) << " / " << nombre(b);
    }
  }
  // Each description sits on its box's row.
  for (QLabel* d : w.lblDesc) EXPECT_EQ(d->y(), w.txtFields.ByDataField(ui::DataField(d))->y()) << ui::DataField(d).toStdString();
}

// The demo's quotation, opened and stored without a change, stays as it
// was, and its figures are those its settings give: printing priced per
// 1000 metres, not per metre.
TEST_P(Cotizar, LaCotizacionDelDemoGrabadaSinCambiosQuedaComoEstaba) {
  const auto fila = [] {
    QStringList valores;
    ado::Recordset rs = sesion().gDB().gCnn().Execute(
        QStringLiteral("SELECT * FROM V_MV_COTIZAR WHERE IDARTICULO = '%1'").arg(codigoDemo(232)));
    if (!rs.Eof())
      for (long i = 0; i < rs.Fields().Count(); ++i) {
        const vb::Variant v = rs.Fields().Item(i).Value();
        valores << rs.Fields().Item(i).Name() + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
    return valores;
  };
  const QStringList antes = fila();
  ASSERT_FALSE(antes.isEmpty());
  FrmCotizar w;
  w.show();
  w.Form_Load(QStringLiteral("232"));
  ASSERT_TRUE(w.EsModificacion);
  EXPECT_EQ(w.etiquetas.value(QStringLiteral("lblValImp"))->text(), QStringLiteral("8.33"));
  EXPECT_EQ(w.etiquetas.value(QStringLiteral("lblImpresión"))->text().toDouble(), 5831);
  // (8579.18 + 5831) plus 10 %
  EXPECT_DOUBLE_EQ(w.etiquetas.value(QStringLiteral("lblCosto"))->text().toDouble(), 15851.198);
  ui::Script::clear();
  w.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_FALSE(w.isVisible()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(fila(), antes);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Cotizar, KT_MOTORES);

}  // namespace articulosprueba
