// The article window's supplier and account boxes, the supplier's article
// code, the category, the VAT rate, the policy, the family, the markup and the
// description, typed on the demo business.
#include "BaseArticulos.h"
#include "TecleoArticulo.h"

#include "articles/widgets/frmMA_Articulos.h"

#include "platform/interaction/MsgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace articulosprueba {
namespace {

class Clasificacion : public PruebaArticulos {
 protected:
  QLineEdit* caja(const char* dato) { return ventana_->txtFields.ByDataField(QLatin1String(dato)); }
  // Article 393 shown, as stored.
  frmMA_Articulos& articulo393() {
    frmMA_Articulos& v = ventana();
    EXPECT_TRUE(v.CargarCodigo(QStringLiteral("393")));
    ui::Script::clear();
    return v;
  }
  // A new article started with NUEVO.
  frmMA_Articulos& articuloNuevo() {
    frmMA_Articulos& v = ventana();
    QString nuevo = QStringLiteral("NUEVO");
    v.UtilCor1_click(nuevo);
    // The proposed code confirmed with Enter opens the boxes.
    teclear(v.txtFields[0], v.txtFields[0]->text());
    EXPECT_TRUE(v.Edicion.EsAlta());
    EXPECT_TRUE(caja("descripcion")->isEnabled());
    ui::Script::clear();
    return v;
  }
  // Statements the window sent since the last call that change data.
  QStringList escrituras() {
    QStringList r;
    for (const QString& s : sentencias()) {
      const QString t = s.trimmed().toUpper();
      if (t.startsWith(u"UPDATE") || t.startsWith(u"INSERT") || t.startsWith(u"DELETE")) r.append(s);
    }
    return r;
  }
};

// Each account box finds the account by code or optional code, shows its
// stored code, and refuses what is missing or of the wrong kind.
TEST_P(Clasificacion, AccountBoxesTakeTheStoredCodeAndRefuseWrongAccounts) {
  ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'DL' WHERE CODIGO = '2.1.1.0001'"));
  alTerminar(QStringLiteral("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = NULL WHERE CODIGO = '2.1.1.0001'"));
  const QString inexistente = QStringLiteral("El Codigo Ingresado es inexistente!!!");
  const QString noProveedor = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");
  const QString noImputable = QStringLiteral("El Codigo Ingresado no es imputable");
  struct Caso {
    const char* campo;
    const char* tecleado;
    QString mensaje;  // empty: accepted
    const char* queda;
  };
  const Caso casos[] = {
      {"CuentaProveedor", "2.1.1.0001", {}, "2.1.1.0001"},
      {"CuentaProveedor", "DL", {}, "2.1.1.0001"},
      {"CuentaProveedor", "1.1.4.0002", {}, "1.1.4.0002"},  // a client passes as supplier
      {"CuentaProveedor", "EF", noProveedor, "1.1.1.01"},   // wrong kind: the stored code stays
      {"CuentaProveedor", "9.9.9", inexistente, "9.9.9"},
      {"CuentaContable", "4.1.1.01", {}, "4.1.1.01"},
      {"CuentaContable", "2.1.1.0001", {}, "2.1.1.0001"},   // the kind plays no part
      {"CuentaContable", "2.1.1", noImputable, "2.1.1"},    // a heading, even of suppliers
      {"CuentaContable", "9.9.9", inexistente, "9.9.9"},
      {"CuentaContableC", "EF", {}, "1.1.1.01"},
      {"CuentaContableC", "1.1.4", noImputable, "1.1.4"},
      {"NLCCuentaProveedor", "DL", {}, "2.1.1.0001"},
      {"NLCCuentaProveedor", "1.1.4.0003", {}, "1.1.4.0003"},
      {"NLCCuentaProveedor", "1.1.2.01", noProveedor, "1.1.2.01"},
      {"NLCCuentaProveedor", "X'1", inexistente, "X'1"},
  };
  frmMA_Articulos& v = articulo393();
  sentencias();
  for (const Caso& c : casos) {
    ui::Script::clear();
    QLineEdit* b = caja(c.campo);
    teclear(b, QString::fromLatin1(c.tecleado));
    const std::string donde = std::string(c.campo) + " " + c.tecleado;
    EXPECT_EQ(v.Edicion.campoInvalido, !c.mensaje.isEmpty()) << donde;
    EXPECT_EQ(avisos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << donde;
    EXPECT_EQ(b->text(), QString::fromLatin1(c.queda)) << donde;
  }
  // The information icon on every refusal.
  for (const ui::Asked& a : ui::Script::asked()) EXPECT_EQ(a.buttons, ui::vbInformation);
  const QStringList escritas = escrituras();
  EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u'\n').toStdString();
}

TEST_P(Clasificacion, TheNewListsSupplierShowsItsNameOrDots) {
  frmMA_Articulos& v = articulo393();
  QLineEdit* b = caja("NLCCuentaProveedor");
  teclear(b, QStringLiteral("2.1.1.0003"));
  EXPECT_EQ(v.lbldescprov->text(), QStringLiteral("BEBIDAS DEL SUR S.R.L."));
  teclear(b, QStringLiteral("1.1.1.01"));  // found, but no supplier
  EXPECT_EQ(v.lbldescprov->text(), QStringLiteral("..."));
  teclear(b, QStringLiteral("2.1.1.0003"));
  teclear(b, QStringLiteral("NADA"));
  EXPECT_EQ(v.lbldescprov->text(), QStringLiteral("..."));
  EXPECT_TRUE(v.Edicion.campoInvalido);
}

// A supplier's code may name one article only: taken by another article it
// is refused and the box emptied, for a stored and for a new article alike.
TEST_P(Clasificacion, ASupplierCodeOfAnotherArticleIsRefused) {
  const QString proveedor =
      valor(QStringLiteral("SELECT CUENTAPROVEEDOR FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(393)));
  ASSERT_FALSE(proveedor.trimmed().isEmpty());
  const QString propio = valor(
      QStringLiteral("SELECT CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(393)));
  // Article 10 gets the same supplier and a code with an apostrophe.
  const auto literal = [](const QString& x) {
    return x == QStringLiteral("NULL") ? x : QStringLiteral("'") + QString(x).replace(u'\'', QStringLiteral("''")) + u'\'';
  };
  const QString donde10 = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(10));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = %1, CODIGOARTPROVEEDOR = %2")
                 .arg(literal(valor(QStringLiteral("SELECT CUENTAPROVEEDOR FROM V_MA_ARTICULOS") + donde10)),
                      literal(valor(QStringLiteral("SELECT CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS") + donde10))) +
             donde10);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '%1', CODIGOARTPROVEEDOR = 'O''X-7'")
               .arg(proveedor) +
           donde10);
  const QString yaExiste = QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!");

  frmMA_Articulos& v = articulo393();
  QLineEdit* b = caja("CodigoArtProveedor");
  teclear(b, QStringLiteral("O'X-7"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(b->text(), QString());
  EXPECT_EQ(avisos(), QStringList{yaExiste});
  ui::Script::clear();
  teclear(b, propio.trimmed());  // its own code
  EXPECT_FALSE(v.Edicion.campoInvalido);
  teclear(b, QStringLiteral("LIBRE-1"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  // Another supplier may use the same code.
  caja("CuentaProveedor")->setText(QStringLiteral("2.1.1.0008") == proveedor.trimmed() ? QStringLiteral("2.1.1.0007")
                                                                                       : QStringLiteral("2.1.1.0008"));
  teclear(b, QStringLiteral("O'X-7"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_TRUE(avisos().isEmpty());

  frmMA_Articulos& n = articuloNuevo();
  caja("CuentaProveedor")->setText(proveedor.trimmed());
  b = caja("CodigoArtProveedor");
  teclear(b, QStringLiteral("O'X-7"));
  EXPECT_TRUE(n.Edicion.campoInvalido) << "a new article may not take it either";
  EXPECT_EQ(b->text(), QString());
  teclear(b, propio.trimmed());
  EXPECT_TRUE(n.Edicion.campoInvalido) << "nor the code of article 393";
  teclear(b, QStringLiteral("LIBRE-1"));
  EXPECT_FALSE(n.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), (QStringList{yaExiste, yaExiste}));
}

// A new article takes the weighable flag of its category; a stored one keeps its own.
TEST_P(Clasificacion, TheCategoryOfANewArticleSetsTheWeighableFlag) {
  frmMA_Articulos& n = articuloNuevo();
  QCheckBox* pesable = n.ChkFields.ByDataField(QStringLiteral("Pesable"));
  QLineEdit* rubro = caja("IdRubro");
  teclear(rubro, QStringLiteral("4"));  // stored as "   4", weighable
  EXPECT_TRUE(pesable->isChecked());
  EXPECT_EQ(rubro->text(), QStringLiteral("4"));
  teclear(rubro, QStringLiteral("99"));  // no such category: nothing changes
  EXPECT_TRUE(pesable->isChecked());
  teclear(rubro, QStringLiteral("2"));
  EXPECT_FALSE(pesable->isChecked());
  teclear(rubro, QStringLiteral("4'"));
  EXPECT_FALSE(pesable->isChecked());
  EXPECT_TRUE(avisos().isEmpty());

  frmMA_Articulos& v = articulo393();
  pesable = v.ChkFields.ByDataField(QStringLiteral("Pesable"));
  const bool antes = pesable->isChecked();
  teclear(caja("IdRubro"), antes ? QStringLiteral("2") : QStringLiteral("4"));
  EXPECT_EQ(pesable->isChecked(), antes);
}

// The rate is checked for its range, then against the configured rates; a
// refused rate changes no price (price 2 included).
TEST_P(Clasificacion, TheVatRateIsCheckedAndARefusedOneChangesNoPrice) {
  const QString rango = QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100");
  const QString noHabilitada = QStringLiteral("Alicuota de IVA no habilitada en configuración");
  struct Caso {
    const char* tasa;
    QString mensaje;
    const char* precio2;  // with price 1 at 100 and price 2 at 90
  };
  const Caso casos[] = {
      {"101", rango, "90"},   {"100.5", rango, "90"}, {"-1", rango, "90"},  {"15", noHabilitada, "90"},
      {"21", {}, "121.00"},   {"27", {}, "127.00"},   {"0", {}, "121.00"},  {"", {}, "121.00"},
  };
  frmMA_Articulos& v = articulo393();
  v.Edicion.ajustes.clase2ConIva = true;
  v.Edicion.ajustes.decimales = 2;
  v.Edicion.ajustes.clasePrecioVenta.clear();
  v.Edicion.ajustes.clasePrecioListaProv.clear();
  v.ChkFields.ByDataField(QStringLiteral("Exento"))->setChecked(false);
  caja("PoliticaPrecios")->clear();
  for (const Caso& c : casos) {
    ui::Script::clear();
    caja("precio1")->setText(QStringLiteral("100"));
    caja("precio2")->setText(QStringLiteral("90"));
    QStringList precios;
    for (int k = 1; k <= 8; ++k) precios.append(caja(QStringLiteral("precio%1").arg(k).toLatin1())->text());
    v.Edicion.costoDesdeFormula = true;
    teclear(caja("TasaIVA"), QString::fromLatin1(c.tasa));
    EXPECT_EQ(v.Edicion.campoInvalido, !c.mensaje.isEmpty()) << c.tasa;
    EXPECT_EQ(avisos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.tasa;
    EXPECT_EQ(caja("precio2")->text(), QString::fromLatin1(c.precio2)) << c.tasa;
    EXPECT_FALSE(v.Edicion.costoDesdeFormula) << c.tasa;
    if (!c.mensaje.isEmpty()) {
      for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(caja(QStringLiteral("precio%1").arg(k).toLatin1())->text(), precios[k - 1]) << c.tasa << " " << k;
    }
  }
  // Without price 1 there is nothing to derive price 2 from.
  caja("precio1")->setText(QStringLiteral("0"));
  caja("precio2")->setText(QStringLiteral("90"));
  teclear(caja("TasaIVA"), QStringLiteral("21"));
  // Left as it was, shown with the price decimals as every price box.
  EXPECT_EQ(caja("precio2")->text(), QStringLiteral("90.00"));
}

TEST_P(Clasificacion, APolicyMustExistAndRestartsTheFormulaPasses) {
  frmMA_Articulos& v = articulo393();
  QLineEdit* politica = caja("PoliticaPrecios");
  v.Edicion.pasadasRecalculo = 5;
  teclear(politica, QStringLiteral("9999"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), QStringList{QStringLiteral("La Politica informada no existe")});
  EXPECT_EQ(v.Edicion.pasadasRecalculo, 5) << "a refused policy restarts nothing";

  const QString existente = valor(QStringLiteral("SELECT MIN(CODIGO) FROM V_TA_POLITICAPRECIOS")).trimmed();
  v.Edicion.costoDesdeFormula = true;
  teclear(politica, existente);
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(v.Edicion.pasadasRecalculo, 0);
  EXPECT_FALSE(v.Edicion.costoDesdeFormula);

  teclear(politica, QString());  // no policy is allowed
  EXPECT_FALSE(v.Edicion.campoInvalido);

  // While saving the passes are not restarted.
  politica->setText(existente);
  v.Edicion.pasadasRecalculo = 3;
  v.Edicion.grabando = true;
  EXPECT_TRUE(v.CampoValida(politica));
  EXPECT_EQ(v.Edicion.pasadasRecalculo, 3);
  v.Edicion.grabando = false;
}

// A family's policy goes into the policy box and is validated there; nothing
// is written before the save.
TEST_P(Clasificacion, AFamilyFillsThePolicyBoxWithoutWriting) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, IDPOLITICA) VALUES ('ZZ', 'SIN POLITICA', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, IDPOLITICA) VALUES ('ZY', 'POLITICA PERDIDA', '7777')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, IDPOLITICA) VALUES ('ZX', 'POLITICA EN BLANCO', '  ')"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA IN ('ZZ', 'ZY', 'ZX')"));
  const QString politicaFamilia =
      valor(QStringLiteral("SELECT IDPOLITICA FROM V_TA_FAMILIAS WHERE IDFAMILIA = '0602'"));
  const QString guardada = QStringLiteral("SELECT POLITICAPRECIOS FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                               .arg(codigoDemo(393));
  const QString antes = valor(guardada);

  frmMA_Articulos& v = articulo393();
  QLineEdit* politica = caja("PoliticaPrecios");
  QLineEdit* familia = caja("IdFamilia");
  politica->setText(QStringLiteral("X"));
  sentencias();
  teclear(familia, QStringLiteral("0602"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(politica->text(), politicaFamilia);

  for (const char* sinCambio : {"ZZ", "ZX", "NOHAY"}) {
    politica->setText(QStringLiteral("X"));
    teclear(familia, QString::fromLatin1(sinCambio));
    EXPECT_FALSE(v.Edicion.campoInvalido) << sinCambio;
    EXPECT_EQ(politica->text(), QStringLiteral("X")) << sinCambio;
  }

  // The family's policy is refused by the policy box: one message, and the family fails too.
  teclear(familia, QStringLiteral("ZY"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(politica->text(), QStringLiteral("7777"));
  EXPECT_EQ(avisos(), QStringList{QStringLiteral("La Politica informada no existe")});

  // While saving the family is left to the save.
  politica->setText(QStringLiteral("X"));
  familia->setText(QStringLiteral("0602"));
  v.Edicion.grabando = true;
  v.CampoValida(familia);
  v.Edicion.grabando = false;
  EXPECT_EQ(politica->text(), QStringLiteral("X"));

  const QStringList escritas = escrituras();
  EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u'\n').toStdString();
  EXPECT_EQ(valor(guardada), antes);
}

// The markup sets the sales class price only when nothing else decides it.
// Cost 100 and markup 30 give 130, written with the price decimals.
TEST_P(Clasificacion, TheMarkupSetsTheSalesPriceOnlyWithoutPolicyOrPercentages) {
  frmMA_Articulos& v = articulo393();
  v.Edicion.ajustes.decimales = 2;
  v.Edicion.ajustes.preciosConIva = false;
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    const char* precio;
  };
  const Caso casos[] = {
      {"no policy", [] {}, "130.00"},
      {"a policy", [&] { caja("PoliticaPrecios")->setText(QStringLiteral("1000")); }, "130"},
      {"percentages over cost", [&] { v.ChkRespetaPorcentaje->setChecked(true); }, "130"},
      {"no sales class", [&] { v.Edicion.ajustes.clasePrecioVenta = QStringLiteral(" "); }, "130"},
      {"saving", [&] { v.Edicion.grabando = true; }, "130"},
  };
  for (const Caso& c : casos) {
    v.Edicion.ajustes.clasePrecioVenta = QStringLiteral("3");
    v.Edicion.grabando = false;
    v.ChkRespetaPorcentaje->setChecked(false);
    caja("PoliticaPrecios")->clear();
    caja("Costo")->setText(QStringLiteral("100"));
    caja("precio3")->setText(QStringLiteral("130"));
    caja("precio1")->setText(QStringLiteral("55"));
    c.preparar();
    caja("UTILIDAD")->setText(QStringLiteral("30"));
    v.CampoValida(caja("UTILIDAD"));
    EXPECT_FALSE(v.Edicion.campoInvalido) << c.nombre;
    EXPECT_EQ(caja("precio3")->text(), QString::fromLatin1(c.precio)) << c.nombre;
    EXPECT_EQ(caja("precio1")->text(), QStringLiteral("55")) << c.nombre;
  }
  v.Edicion.grabando = false;
}

TEST_P(Clasificacion, TheDescriptionMayNotBeBlank) {
  frmMA_Articulos& v = articulo393();
  QLineEdit* d = caja("descripcion");
  teclear(d, QStringLiteral("   "));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), QStringList{QStringLiteral(" Debe informar la Descripción! ")});
  teclear(d, QStringLiteral("TORNILLO 3/8"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Clasificacion, KT_MOTORES);

}  // namespace articulosprueba
