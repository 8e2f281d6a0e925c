// A new article typed into the article window as a clerk does: keys on the
// focused box, Enter to go on, a click to jump to another box, and the save
// stores what was typed.
#include "BaseArticulos.h"
#include "TecleoArticulo.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "pricelists/PoliticasPrecios.h"

#include "platform/ui/ControlData.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace articulosprueba {
namespace {

class TecleoNuevo : public PruebaArticulos {
 protected:
  // The program rounds class prices with the shop's step from its start.
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    CargarRedondeoPrecios();
  }
  frmMA_Articulos& abierta() {
    frmMA_Articulos& v = ventana();
    v.show();
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    return v;
  }
  static QString enfocado() {
    QWidget* w = QApplication::focusWidget();
    return w ? ui::DataField(w) : QStringLiteral("(nada)");
  }
  // Types over what the focused box holds, then Enter.
  static void escribir(const QString& texto) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(w, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // NUEVO and Enter on the code proposed: a new article to type.
  frmMA_Articulos& nueva() {
    frmMA_Articulos& v = abierta();
    QString nuevo = QStringLiteral("NUEVO");
    v.UtilCor1_click(nuevo);
    QTest::keyClick(v.txtFields[0], Qt::Key_Return);
    EXPECT_TRUE(v.Edicion.EsAlta());
    return v;
  }
  struct Paso {
    const char* texto;
    const char* siguiente;  // the data field Enter goes to
  };
  // Types each text with Enter and checks where the focus went.
  static void recorrer(std::initializer_list<Paso> pasos) {
    for (const Paso& p : pasos) {
      SCOPED_TRACE(p.texto);
      escribir(QString::fromUtf8(p.texto));
      ASSERT_EQ(enfocado(), QLatin1String(p.siguiente)) << avisos().join(u'|').toStdString();
    }
  }
  static void clic(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
  }
};

// Enter goes down the first page's boxes in the order they are shown.
TEST_P(TecleoNuevo, EnterSigueElOrdenDeLaPantalla) {
  frmMA_Articulos& v = nueva();
  ASSERT_TRUE(v.Edicion.EsAlta());
  v.txtFields.ByDataField(QStringLiteral("descripcion"))->setFocus();
  recorrer({
      {"YERBA MATE SUAVE", "DescripAbrev"}, {"YERBA SUAVE", "Presentacion"}, {"1 KG", "CuentaProveedor"},
      {"2.1.1.0001", "IdTipo"},            {"1", "IdUnidad"},              {"1", "IdRubro"},
      {"1", "IdFamilia"},                   {"0103", "CodigoArtProveedor"}, {"DL-777", "Ubicacion_Habitual"},
      {"", "PuntoPedido"},                  {"5", "PuntoMaximo"},           {"20", "Procedencia"},
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("IdTipo"))->text(), QStringLiteral("1"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("PuntoPedido"))->text(), QStringLiteral("5"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("CuentaProveedor"))->text(), QStringLiteral("2.1.1.0001"));
}

// On the prices tab Enter goes from the cost down its column: the policy,
// then the VAT rate; the taxes beside the cost are not in the way.
TEST_P(TecleoNuevo, EnterEnPreciosBajaDelCostoAlIva) {
  frmMA_Articulos& v = nueva();
  ASSERT_TRUE(v.Edicion.EsAlta());
  v.SSTab2->setCurrentIndex(1);
  v.txtFields.ByDataField(QStringLiteral("Costo"))->setFocus();
  recorrer({{"2000", "PoliticaPrecios"}, {"1000", "TasaIVA"}});
  if (HasFatalFailure()) return;
  escribir(QStringLiteral("21"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("TasaIVA"))->text(), QStringLiteral("21"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("ITC"))->text().trimmed(), QString());
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("Impuestos"))->text().trimmed(), QString());
}

// After Enter a click goes where it was given, the retail price takes its
// keys, and the article is saved with the prices typed, in the sales lists too.
TEST_P(TecleoNuevo, UnClicMueveElFocoYLosPreciosTecleadosSeGraban) {
  frmMA_Articulos& v = abierta();
  QString nuevo = QStringLiteral("NUEVO");
  v.UtilCor1_click(nuevo);
  const QString numero = v.txtFields[0]->text();
  const QString codigo = codigoDemo(numero.toInt());
  for (const char* t : {"V_MA_ARTICULOS", "V_TARIFARIO", "V_MA_ARTCATREL", "S_TA_EQUIV"})
    alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
  QTest::keyClick(v.txtFields[0], Qt::Key_Return);
  ASSERT_TRUE(v.Edicion.EsAlta());
  QLineEdit* descripcion = v.txtFields.ByDataField(QStringLiteral("descripcion"));
  clic(descripcion);
  escribir(QStringLiteral("YERBA MATE SUAVE 1 KG"));
  // Letters typed in a coded box open its code search; a click on another
  // box closes it and the keys go to the box clicked.
  QLineEdit* proveedor = v.txtFields.ByDataField(QStringLiteral("CuentaProveedor"));
  ASSERT_EQ(enfocado(), QStringLiteral("DescripAbrev"));
  v.BusquedaCodigo1->setRetardoBusqueda(0);
  clic(proveedor);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DIS"));
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  QLineEdit* unidad = v.txtFields.ByDataField(QStringLiteral("IdUnidad"));
  clic(unidad);
  ASSERT_EQ(enfocado(), QStringLiteral("IdUnidad"));
  escribir(QStringLiteral("1"));
  EXPECT_EQ(unidad->text(), QStringLiteral("1"));
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  proveedor->clear();  // the supplier is left for later

  v.SSTab2->setCurrentIndex(1);
  QLineEdit* costo = v.txtFields.ByDataField(QStringLiteral("Costo"));
  clic(costo);
  ASSERT_EQ(enfocado(), QStringLiteral("Costo"));
  escribir(QStringLiteral("1000"));
  // From the cost, a click on the retail price, then on the wholesale one.
  QLineEdit* minorista = v.txtFields.ByDataField(QStringLiteral("precio1"));
  QLineEdit* mayorista = v.txtFields.ByDataField(QStringLiteral("precio2"));
  ASSERT_TRUE(minorista->isEnabled());
  clic(minorista);
  ASSERT_EQ(enfocado(), QStringLiteral("precio1"));
  escribir(QStringLiteral("1500"));
  clic(mayorista);
  ASSERT_EQ(enfocado(), QStringLiteral("precio2"));
  escribir(QStringLiteral("1300"));
  // Typing in the cost and going to the retail price: the price keeps the focus.
  clic(costo);
  QTest::keyClick(costo, Qt::Key_End);
  clic(minorista);
  EXPECT_EQ(enfocado(), QStringLiteral("precio1"));
  costo->setFocus(Qt::MouseFocusReason);
  minorista->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(enfocado(), QStringLiteral("precio1"));

  ui::Script::clear();
  QString grabar = QStringLiteral("GRABAR");
  v.UtilCor1_click(grabar);
  ASSERT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();
  const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS") + donde).toDouble(), 1000);
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS") + donde).toDouble(), 1500);
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO2 FROM V_MA_ARTICULOS") + donde).toDouble(), 1300);
  // The new article goes into every sales list (the question's default
  // answer is Yes) with the prices typed, on each list's side of VAT: list 1
  // includes it (21 %), list 2 does not.
  QStringList precios = columna(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || CONIVA FROM "
                                               "V_TARIFARIO") +
                                donde + QStringLiteral(" AND TIPOLISTA = 'V'"));
  precios.sort();
  EXPECT_EQ(precios, (QStringList{"150000|0", "181500|1"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, TecleoNuevo, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
