// The price fields of the article window, typed as a user types them (the
// text, then Enter) on a new article of the demo business: cost, class
// prices, markups, discounts, the policy's factors and formulas, and the
// price tab's helpers.
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "pricelists/PoliticasPrecios.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <utility>
#include <vector>

namespace {

using vb::Currency;

Currency prImporte(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

class PreciosArticulo : public articulosprueba::PruebaArticulos {
 protected:
  // No cost check and no rounding step; the demo's two price decimals and
  // general VAT rate 21.
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    configurar(QStringLiteral("cfgVerificaCambioCosto"), QStringLiteral("0"));
    configurar(QStringLiteral("REDONDEODECIMALESARTICULOS"), QStringLiteral("0"));
    // No supplier list-price class when the window opens: it would lock the
    // cost box; the tests that want one set it on the window.
    configurar(QStringLiteral("ClasePrecioListaProv"), QString());
    CargarRedondeoPrecios();
  }
  // A new article in a fresh window, without a supplier list-price class.
  frmMA_Articulos& nuevoArticulo() {
    frmMA_Articulos& v = ventana();
    v.CargarCodigo(QStringLiteral("PRUEBA-PRECIOS"));
    v.Edicion.ajustes.clasePrecioListaProv.clear();
    ui::Script::clear();
    return v;
  }
  QLineEdit* caja(frmMA_Articulos& v, const QString& dato) {
    QLineEdit* c = v.txtFields.ByDataField(dato);
    if (!c) ADD_FAILURE() << "no box " << dato.toStdString();
    return c;
  }
  void poner(frmMA_Articulos& v, const QString& dato, const QString& texto) { caja(v, dato)->setText(texto); }
  // Over what the box holds, as the focus selects it.
  void teclear(frmMA_Articulos& v, const QString& dato, const QString& texto) {
    QLineEdit* c = caja(v, dato);
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Return);
  }
  Currency valor(frmMA_Articulos& v, const QString& dato) {
    return corwprint::Utilidades::instancia().ValorMoneda(caja(v, dato)->text());
  }
  // A price policy for this test: factors of classes 1..8, then the cost's
  // and the classes' formulas (a class without one keeps its own token).
  void politica(const QString& codigo, std::vector<const char*> factores, const QString& fcosto = QStringLiteral("<COSTO>"),
                std::vector<std::pair<int, const char*>> fclases = {}) {
    QString columnas = QStringLiteral("CODIGO, DESCRIPCION, FCOSTO");
    QString valores = QStringLiteral("'%1', 'PRUEBA', '%2'").arg(codigo, fcosto);
    for (int k = 1; k <= 8; ++k) {
      QString formula = QStringLiteral("<CLASE%1>").arg(k);
      for (const auto& [clase, f] : fclases)
        if (clase == k) formula = QString::fromLatin1(f);
      const char* factor = k <= int(factores.size()) ? factores[std::size_t(k - 1)] : "0";
      columnas += QStringLiteral(", CLASE%1, FCLASE%1").arg(k);
      valores += QStringLiteral(", %1, '%2'").arg(QString::fromLatin1(factor), formula);
    }
    alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '%1'").arg(codigo));
    ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (%1) VALUES (%2)").arg(columnas, valores));
  }
};

// The examples of the window's price fields; every step but the ones marked
// otherwise is typed and confirmed with Enter.
TEST_P(PreciosArticulo, TypedPricesGiveTheirResults) {
  politica(QStringLiteral("T30"), {"30"});
  struct Paso {
    const char* dato;
    const char* texto;
    bool tecleado = true;
  };
  struct Caso {
    const char* nombre;
    const char* claseProveedor;
    std::vector<Paso> pasos;
    const char* dato;
    const char* esperado;  // "" an empty box
  };
  const Caso casos[] = {
      {"factor 30 on cost 100", "", {{"PoliticaPrecios", "T30", false}, {"Costo", "100"}}, "Precio1", "130"},
      {"its markup shown", "", {{"PoliticaPrecios", "T30", false}, {"Costo", "100"}}, "Utl_P1", "30"},
      {"list price less 10 and 10", "1", {{"Precio1", "100", false}, {"Dto1", "10"}, {"Dto2", "10"}}, "Costo", "81"},
      {"the list price stays", "1", {{"Precio1", "100", false}, {"Dto1", "10"}, {"Dto2", "10"}}, "Precio1", "100"},
      {"cascaded surcharge, halves to even",
       "1",
       {{"Precio1", "100", false}, {"Dto1", "10"}, {"Dto2", "5"}, {"Rec1", "3"}},
       "Costo",
       "88.06"},
      {"taxes go onto the cost", "1", {{"Impuestos", "5", false}, {"Precio1", "100", false}, {"Dto1", "10"}}, "Costo", "95"},
      {"a blank discount recomputes nothing", "1", {{"Precio1", "100", false}, {"Dto1", ""}}, "Costo", ""},
      {"25% over cost 80", "", {{"Costo", "80"}, {"Precio3", "25%"}}, "Precio3", "100"},
      // Class 3 as the supplier's list price, which the rounding leaves alone.
      {"a percent sign not last empties", "3", {{"Costo", "80", false}, {"Precio3", "25%5"}}, "Precio3", ""},
      {"a lone percent sign empties", "3", {{"Costo", "80", false}, {"Precio3", "%"}}, "Precio3", ""},
      {"a percentage over no cost empties", "3", {{"Precio3", "25%"}}, "Precio3", ""},
      {"a markup sets its price", "", {{"Costo", "100"}, {"Utl_P2", "50"}}, "Precio2", "150"},
      {"a markup of 0 changes nothing", "", {{"Costo", "100"}, {"Precio2", "7", false}, {"Utl_P2", "0"}}, "Precio2", "7"},
  };
  for (const Caso& c : casos) {
    frmMA_Articulos& v = nuevoArticulo();
    v.Edicion.ajustes.clasePrecioListaProv = QString::fromLatin1(c.claseProveedor);
    sentencias();
    for (const Paso& p : c.pasos) {
      if (p.tecleado)
        teclear(v, QString::fromLatin1(p.dato), QString::fromLatin1(p.texto));
      else
        poner(v, QString::fromLatin1(p.dato), QString::fromLatin1(p.texto));
      EXPECT_FALSE(v.Edicion.campoInvalido) << c.nombre << ": " << p.dato;
    }
    const QString dato = QString::fromLatin1(c.dato);
    if (*c.esperado == '\0')
      EXPECT_EQ(caja(v, dato)->text(), QString()) << c.nombre;
    else
      EXPECT_EQ(valor(v, dato), prImporte(c.esperado)) << c.nombre << ": " << caja(v, dato)->text().toStdString();
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << c.nombre << ": " << ui::Script::prompts().join(u'|').toStdString();
    // Validation only changes the window: the save writes.
    for (const QString& s : sentencias())
      EXPECT_FALSE(s.trimmed().startsWith(u"INSERT", Qt::CaseInsensitive) ||
                   s.trimmed().startsWith(u"UPDATE", Qt::CaseInsensitive) ||
                   s.trimmed().startsWith(u"DELETE", Qt::CaseInsensitive))
          << c.nombre << ": " << s.toStdString();
  }
}

TEST_P(PreciosArticulo, RefusalsAndTheirMessages) {
  frmMA_Articulos& v = nuevoArticulo();
  v.Edicion.ajustes.clasePrecioListaProv = QStringLiteral("1");
  poner(v, QStringLiteral("Precio1"), QStringLiteral("100"));
  teclear(v, QStringLiteral("Dto1"), QStringLiteral("10"));
  ASSERT_EQ(valor(v, QStringLiteral("Costo")), prImporte("90"));
  teclear(v, QStringLiteral("Dto2"), QStringLiteral("diez"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("Debe ingresar un valor numérico."));
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
  EXPECT_EQ(ui::Script::asked()[0].buttons, int(ui::vbInformation));
  EXPECT_EQ(valor(v, QStringLiteral("Costo")), prImporte("90"));  // nothing recomputed

  // A cost departing from the current one is put to the user; No refuses
  // it with no message of its own, and nothing is recomputed.
  politica(QStringLiteral("T30"), {"30"});
  configurar(QStringLiteral("cfgVerificaCambioCosto"), QStringLiteral("10"));
  v.Edicion.ajustes.clasePrecioListaProv.clear();
  v.Edicion.costoAnterior = prImporte("100");
  poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("T30"));
  poner(v, QStringLiteral("Precio1"), QString());
  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  teclear(v, QStringLiteral("Costo"), QStringLiteral("200"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("El costo a actualizar difiere mas de 10% del costo anterior.")))
      << ui::Script::prompts()[0].toStdString();
  EXPECT_EQ(v.Edicion.costoAnterior, prImporte("100"));
  EXPECT_EQ(caja(v, QStringLiteral("Precio1"))->text(), QString());
  // Within the tolerance nothing is asked.
  ui::Script::clear();
  teclear(v, QStringLiteral("Costo"), QStringLiteral("105"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte("136.5"));
  EXPECT_EQ(v.Edicion.costoAnterior, prImporte("105"));
}

TEST_P(PreciosArticulo, PolicyFormulasRunThreePassesOnce) {
  // Each pass reads what the one before wrote: cost 40, 80, 160.
  politica(QStringLiteral("F3"), {}, QStringLiteral("<CLASE3>/2"), {{3, "<COSTO>*4"}});
  frmMA_Articulos& v = nuevoArticulo();
  poner(v, QStringLiteral("Precio3"), QStringLiteral("80"));
  poner(v, QStringLiteral("Precio5"), QStringLiteral("12.5"));
  poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("F3"));
  teclear(v, QStringLiteral("Costo"), QStringLiteral("100"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(valor(v, QStringLiteral("Costo")), prImporte("160"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio3")), prImporte("640"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio5")), prImporte("12.5"));  // its own token
  EXPECT_EQ(v.Edicion.pasadasRecalculo, 3);
  EXPECT_TRUE(v.Edicion.costoDesdeFormula);
  // The cost alone does not run them again ...
  teclear(v, QStringLiteral("Costo"), QStringLiteral("10"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio3")), prImporte("640"));
  // ... a class price does, with three fresh passes.
  teclear(v, QStringLiteral("Precio3"), QStringLiteral("8"));
  EXPECT_EQ(valor(v, QStringLiteral("Costo")), prImporte("16"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio3")), prImporte("64"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(PreciosArticulo, SupplierDiscountsLeaveTheFormulaCostOnce) {
  politica(QStringLiteral("FD"), {}, QStringLiteral("<COSTO>"), {{2, "<COSTO>*2"}});
  frmMA_Articulos& v = nuevoArticulo();
  v.Edicion.ajustes.clasePrecioListaProv = QStringLiteral("1");
  poner(v, QStringLiteral("Precio1"), QStringLiteral("100"));
  poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("FD"));
  teclear(v, QStringLiteral("Dto1"), QStringLiteral("10"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  // List price 100 less 10 %, not less 10 once per pass.
  EXPECT_EQ(valor(v, QStringLiteral("Costo")), prImporte("90"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("180"));
  EXPECT_EQ(v.Edicion.costoAnterior, prImporte("90"));
}

TEST_P(PreciosArticulo, PolicyFactorsWithAndWithoutVat) {
  // Class 1 33.3333 %, class 2 a negative factor, class 3 10 %.
  politica(QStringLiteral("FV"), {"33.3333", "-5", "10"});
  struct Caso {
    bool conIva, costoConIva, exento;
    const char* precio1;
    const char* precio3;
  };
  const Caso casos[] = {
      {false, false, false, "13.33", "11"},
      // VAT on the price as written: 13.33 * 21 / 100 = 2.7993.
      {true, false, false, "16.13", "13.31"},
      {true, false, true, "13.33", "11"},
      {true, true, false, "13.33", "11"},
  };
  for (const Caso& c : casos) {
    frmMA_Articulos& v = nuevoArticulo();
    v.Edicion.ajustes.preciosConIva = c.conIva;
    v.Edicion.ajustes.costoConIva = c.costoConIva;
    v.ChkFields.ByDataField(QStringLiteral("Exento"))->setChecked(c.exento);
    poner(v, QStringLiteral("TasaIVA"), QStringLiteral("21"));
    poner(v, QStringLiteral("Precio2"), QStringLiteral("7.25"));
    poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("FV"));
    teclear(v, QStringLiteral("Costo"), QStringLiteral("10"));
    const std::string nombre = std::to_string(c.conIva) + std::to_string(c.costoConIva) + std::to_string(c.exento);
    EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte(c.precio1)) << nombre;
    EXPECT_EQ(valor(v, QStringLiteral("Precio3")), prImporte(c.precio3)) << nombre;
    EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("7.25")) << nombre;
    EXPECT_EQ(valor(v, QStringLiteral("Utl_P1")), prImporte("33.33")) << nombre;
    EXPECT_EQ(valor(v, QStringLiteral("Utl_P2")), prImporte("-5")) << nombre;
    EXPECT_EQ(valor(v, QStringLiteral("Utl_P4")), Currency()) << nombre;
  }
}

TEST_P(PreciosArticulo, CigaretteClassSetsTheListPrice) {
  frmMA_Articulos& v = nuevoArticulo();
  v.Edicion.ajustes.claseCigarrillo = 4;
  v.Edicion.ajustes.clasePrecioListaProv = QStringLiteral("1");
  poner(v, QStringLiteral("Precio4"), QStringLiteral("1000"));
  poner(v, QStringLiteral("Impuestos"), QStringLiteral("250"));
  teclear(v, QStringLiteral("Precio6"), QStringLiteral("50"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte("750"));
  EXPECT_EQ(valor(v, QStringLiteral("Costo")), prImporte("1000"));  // the list price plus the taxes
  poner(v, QStringLiteral("Precio1"), QStringLiteral("1"));
  poner(v, QStringLiteral("Costo"), QStringLiteral("80"));
  teclear(v, QStringLiteral("Precio6"), QStringLiteral("10%"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte("1"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // Without a supplier list-price class the rule cannot apply: the user is
  // told, and the price is still taken.
  v.Edicion.ajustes.clasePrecioListaProv.clear();
  teclear(v, QStringLiteral("Precio6"), QStringLiteral("60"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.contains(QStringLiteral("cigarrillos")));
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
  EXPECT_EQ(valor(v, QStringLiteral("Precio6")), prImporte("60"));
}

TEST_P(PreciosArticulo, SalesClassAndClassTwoWithVatFollowEachOther) {
  frmMA_Articulos& v = nuevoArticulo();
  v.Edicion.ajustes.clasePrecioVenta = QStringLiteral("3");
  poner(v, QStringLiteral("Costo"), QStringLiteral("100"));
  poner(v, QStringLiteral("UTILIDAD"), QStringLiteral("7"));
  v.Edicion.precioVentaAlEntrar = QString();
  teclear(v, QStringLiteral("Precio3"), QStringLiteral("150"));
  EXPECT_EQ(valor(v, QStringLiteral("UTILIDAD")), prImporte("50"));
  // Another class, or the sales price left as it was, keeps the margin.
  poner(v, QStringLiteral("UTILIDAD"), QStringLiteral("7"));
  teclear(v, QStringLiteral("Precio5"), QStringLiteral("300"));
  v.Edicion.precioVentaAlEntrar = caja(v, QStringLiteral("Precio3"))->text();
  teclear(v, QStringLiteral("Precio3"), caja(v, QStringLiteral("Precio3"))->text());
  EXPECT_EQ(valor(v, QStringLiteral("UTILIDAD")), prImporte("7"));
  // A new cost gives the sales price from the margin.
  poner(v, QStringLiteral("UTILIDAD"), QStringLiteral("50"));
  teclear(v, QStringLiteral("Costo"), QStringLiteral("200"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio3")), prImporte("300"));

  // Price 2 is price 1 plus VAT (the general 21 %).
  v.Edicion.ajustes.clase2ConIva = true;
  teclear(v, QStringLiteral("Precio2"), QStringLiteral("121"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte("100"));
  teclear(v, QStringLiteral("Precio1"), QStringLiteral("200"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("242"));
  poner(v, QStringLiteral("TasaIVA"), QStringLiteral("10.5"));
  teclear(v, QStringLiteral("Precio1"), QStringLiteral("100"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("110.5"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(PreciosArticulo, AFailingFormulaGoesToTheErrorAnswer) {
  politica(QStringLiteral("FE"), {}, QStringLiteral("<COSTO>"), {{1, "<COSTO>/0+1"}, {2, "<COSTO>*3"}});
  frmMA_Articulos& v = nuevoArticulo();
  poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("FE"));
  // Leaving refuses the cost; price 2 is not computed.
  const QString precio2 = caja(v, QStringLiteral("Precio2"))->text();
  ui::Script::answer(ui::vbAbort);
  teclear(v, QStringLiteral("Costo"), QStringLiteral("100"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (11)")));
  EXPECT_EQ(caja(v, QStringLiteral("Precio2"))->text(), precio2);
  // Going on skips the failing class in each pass; the rest is computed.
  ui::Script::clear();
  for (int i = 0; i < 3; ++i) ui::Script::answer(ui::vbIgnore);
  teclear(v, QStringLiteral("Precio4"), QStringLiteral("4"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(ui::Script::prompts().size(), 3);
  EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("300"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio4")), prImporte("4"));
}

TEST_P(PreciosArticulo, PolicyDecidesWhichPriceBoxesAreOpen) {
  politica(QStringLiteral("PE"), {"30", "0", "0"}, QStringLiteral("<costo>"), {{3, "<CLASE1>*2"}});
  frmMA_Articulos& v = nuevoArticulo();
  poner(v, QStringLiteral("PoliticaPrecios"), QStringLiteral("PE"));
  v.PoliticaEnabled();
  EXPECT_TRUE(caja(v, QStringLiteral("Costo"))->isEnabled());
  const bool abiertas[] = {false, true, false, true, true, true, true, true};  // by factor, then formula
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(caja(v, QStringLiteral("Precio%1").arg(k))->isEnabled(), abiertas[k - 1]) << k;
    EXPECT_EQ(caja(v, QStringLiteral("Utl_P%1").arg(k))->isEnabled(), abiertas[k - 1]) << k;
  }
  // The supplier's list price closes the cost, whatever the policy says.
  v.Edicion.ajustes.clasePrecioListaProv = QStringLiteral("2");
  v.Edicion.ajustes.claseCigarrillo = 5;
  v.PoliticaEnabled();
  EXPECT_FALSE(caja(v, QStringLiteral("Costo"))->isEnabled());
  ASSERT_NE(v.lblTipPrecioProv, nullptr);
  EXPECT_FALSE(v.lblTipPrecioProv->isHidden());
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(v.lblPrecioSinIVA[k]->isHidden(), k == 2 || k == 5) << k;
  // No policy: every class open again.
  poner(v, QStringLiteral("PoliticaPrecios"), QString());
  v.Edicion.ajustes.clasePrecioListaProv.clear();
  v.PoliticaEnabled();
  EXPECT_TRUE(caja(v, QStringLiteral("Costo"))->isEnabled());
  EXPECT_TRUE(v.lblTipPrecioProv->isHidden());
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(caja(v, QStringLiteral("Precio%1").arg(k))->isEnabled()) << k;

  // The margin box only where it sets the sales price.
  struct Margen {
    const char* clase;
    const char* politica;
    bool porcentajes, visible;
  };
  const Margen margenes[] = {{"1", "", false, true}, {"1", "PE", false, false}, {"1", "", true, false}, {"", "", false, false}};
  for (const Margen& m : margenes) {
    v.Edicion.ajustes.clasePrecioVenta = QString::fromLatin1(m.clase);
    poner(v, QStringLiteral("PoliticaPrecios"), QString::fromLatin1(m.politica));
    v.ChkRespetaPorcentaje->setChecked(m.porcentajes);
    v.UtilidadEnabled();
    EXPECT_EQ(!caja(v, QStringLiteral("UTILIDAD"))->isHidden(), m.visible) << m.clase << m.politica << m.porcentajes;
  }
}

TEST_P(PreciosArticulo, RoundingNetOfVatAndAPriceThatCannotBeRounded) {
  frmMA_Articulos& v = nuevoArticulo();
  configurar(QStringLiteral("REDONDEODECIMALESARTICULOS"), QStringLiteral("0.5"));
  CargarRedondeoPrecios();
  v.Edicion.ajustes.clasePrecioListaProv = QStringLiteral("1");
  poner(v, QStringLiteral("Precio1"), QStringLiteral("10.2"));
  poner(v, QStringLiteral("Precio2"), QStringLiteral("10.2"));
  poner(v, QStringLiteral("Precio3"), QStringLiteral("99999999999999999"));
  v.FormateaPrecios();
  EXPECT_EQ(valor(v, QStringLiteral("Precio1")), prImporte("10.2"));  // the supplier's list price
  EXPECT_EQ(valor(v, QStringLiteral("Precio2")), prImporte("10.5"));
  EXPECT_EQ(valor(v, QStringLiteral("Precio4")), Currency());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].contains(QStringLiteral("Clase 3"))) << ui::Script::prompts()[0].toStdString();
  EXPECT_EQ(caja(v, QStringLiteral("Precio3"))->text(), QStringLiteral("99999999999999999"));

  // Prices with VAT: the labels show them without it, taxes aside.
  ui::Script::clear();
  poner(v, QStringLiteral("Precio3"), QStringLiteral("121"));
  poner(v, QStringLiteral("Precio4"), QStringLiteral("131"));
  poner(v, QStringLiteral("Impuestos"), QString());
  poner(v, QStringLiteral("TasaIVA"), QStringLiteral("21"));
  v.Edicion.ajustes.preciosConIva = true;
  v.MuestraPreciosSinIva();
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(v.lblPrecioSinIVA[3]->text()), prImporte("100"));
  poner(v, QStringLiteral("Impuestos"), QStringLiteral("10"));
  v.MuestraPreciosSinIva();
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(v.lblPrecioSinIVA[4]->text()), prImporte("110"));
  v.ChkFields.ByDataField(QStringLiteral("Exento"))->setChecked(true);
  v.MuestraPreciosSinIva();
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(v.lblPrecioSinIVA[3]->text()), prImporte("121"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

}  // namespace

namespace {

// How much a price field costs the database: the policy is read once per
// recomputation, not once per class or per formula and pass.
TEST_P(PreciosArticulo, APriceChangeReadsThePolicyOncePerRecomputation) {
  politica(QStringLiteral("S1"), {"30", "20"});
  politica(QStringLiteral("S2"), {}, QStringLiteral("<COSTO>"), {{1, "<COSTO>*2"}, {2, "<CLASE1>%+10"}});
  struct Caso {
    const char* politica;
    int lecturas;
  };
  // The formula stage reads it for itself, and the cost validated again
  // recomputes once more.
  const Caso casos[] = {{"S1", 1}, {"S2", 3}};
  for (const Caso& c : casos) {
    frmMA_Articulos& v = nuevoArticulo();
    poner(v, QStringLiteral("PoliticaPrecios"), QString::fromLatin1(c.politica));
    sentencias();
    teclear(v, QStringLiteral("Costo"), QStringLiteral("100"));
    const QStringList log = sentencias();
    EXPECT_EQ(log.filter(QStringLiteral("V_TA_POLITICAPRECIOS"), Qt::CaseInsensitive).size(), c.lecturas)
        << c.politica << ": " << log.join(u'\n').toStdString();
    // Besides the policy only settings are read (the cost check, the VAT rate).
    for (const QString& s : log)
      EXPECT_TRUE(s.contains(u"V_TA_POLITICAPRECIOS", Qt::CaseInsensitive) ||
                  s.contains(u"TA_CONFIGURACION", Qt::CaseInsensitive))
          << s.toStdString();
  }
}

}  // namespace

namespace {
INSTANTIATE_TEST_SUITE_P(Motores, PreciosArticulo, KT_MOTORES);
}  // namespace
