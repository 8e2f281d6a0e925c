// The base, purchase, stock and transport units of an article and their
// coefficients: checks, and equal units that share their coefficient.
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <array>

namespace {

class UnidadesArticulo : public articulosprueba::PruebaArticulos {
 protected:
  frmMA_Articulos& v() {
    if (!ventana_) ventana();
    return *ventana_;
  }
  QLineEdit* caja(const char* dato) { return v().txtFields.ByDataField(QString::fromLatin1(dato)); }
  QLineEdit* coef(int i) { return v().TxtCoeficiente[i]; }
  // Base, purchase, stock and transport units; purchase, stock and transport
  // coefficients.
  void poner(std::array<const char*, 4> unidades, std::array<const char*, 3> coeficientes) {
    const char* datos[] = {"IdUnidad", "UD_CPRA", "UD_STOCK", "UD_TTE"};
    for (int i = 0; i < 4; ++i) caja(datos[i])->setText(QString::fromLatin1(unidades[i]));
    for (int i = 0; i < 3; ++i) coef(i)->setText(QString::fromLatin1(coeficientes[i]));
  }
  QString coeficientes() { return coef(0)->text() + u'|' + coef(1)->text() + u'|' + coef(2)->text(); }
  // The box's validation: the message shown, "" when accepted.
  QString confirmar(QLineEdit* c) {
    ui::Script::clear();
    const bool valido = v().CampoValida(c);
    EXPECT_EQ(valido, !v().Edicion.campoInvalido);
    const QStringList avisos = ui::Script::prompts();
    return valido ? (avisos.isEmpty() ? QString() : QStringLiteral("accepted with: ") + avisos.join(u'|'))
                  : (avisos.isEmpty() ? QStringLiteral("refused silently") : avisos.join(u'|'));
  }
};

TEST_P(UnidadesArticulo, EqualUnitsShareTheirCoefficient) {
  struct Caso {
    const char* nombre;
    std::array<const char*, 4> unidades;  // base, purchase, stock, transport
    std::array<const char*, 3> antes;
    const char* confirmado;  // data field of the confirmed box
    const char* despues;
  };
  const Caso casos[] = {
      {"all different", {"1", "7", "5", "6"}, {"12", "24", "3"}, "UD_CPRA", "12|24|3"},
      {"purchase is the base unit, stock the purchase unit", {"1", "1", "1", "5"}, {"12", "24", "3"}, "UD_STOCK",
       "1|1|3"},
      {"transport is the stock unit", {"1", "7", "5", "5"}, {"12", "24", "3"}, "CoefTTe", "12|24|24"},
      {"transport is the purchase unit", {"1", "7", "5", "7"}, {"12", "24", "3"}, "CoefCpra", "12|24|12"},
      {"stock and transport are the purchase unit", {"1", "7", "7", "7"}, {"12", "24", "3"}, "UD_TTE", "12|12|12"},
      {"case and outer blanks aside", {"1", "cj ", " CJ", "6"}, {"12", "24", "3"}, "UD_TTE", "12|12|3"},
      {"empty purchase and stock units", {"1", "", "", "6"}, {"12", "24", "3"}, "CoefStk", "12|12|3"},
      {"empty base unit: every empty unit gets 1", {"", "", "", "6"}, {"12", "24", "3"}, "CoefCpra", "1|1|3"},
      {"the base unit box changes no coefficient", {"7", "7", "5", "6"}, {"12", "24", "3"}, "IdUnidad", "12|24|3"},
      {"an empty coefficient is accepted", {"1", "7", "5", "6"}, {"", "24", "3"}, "CoefCpra", "|24|3"},
      {"a coefficient of 0 is accepted", {"1", "7", "5", "6"}, {"0", "24", "3"}, "CoefCpra", "0|24|3"},
  };
  for (const Caso& c : casos) {
    poner(c.unidades, c.antes);
    QLineEdit* box = caja(c.confirmado);
    for (int i = 0; i < 3 && !box; ++i)
      if (ui::DataField(coef(i)) == QString::fromLatin1(c.confirmado)) box = coef(i);
    ASSERT_TRUE(box) << c.nombre;
    EXPECT_EQ(confirmar(box), QString()) << c.nombre;
    EXPECT_EQ(coeficientes(), QString::fromLatin1(c.despues)) << c.nombre;
  }
}

TEST_P(UnidadesArticulo, RefusedValuesChangeNothing) {
  struct Caso {
    const char* dato;
    const char* texto;
    const char* aviso;
  };
  const Caso casos[] = {
      {"IdUnidad", "", "Debe Informar la Unidad!!!"},
      {"IdUnidad", "  ", "Debe Informar la Unidad!!!"},
      {"CoefCpra", "doce", "Debe ingresar un valor numérico!!!"},
      {"CoefTTe", "1a", "Debe ingresar un valor numérico!!!"},
      {"CoefEAN1", "x", "Debe ingresar un valor numérico!!!"},
      {"CoefEAN4", "4", ""},
  };
  for (const Caso& c : casos) {
    poner({"1", "1", "5", "6"}, {"12", "24", "3"});
    QLineEdit* box = nullptr;
    for (QLineEdit* b : v().TxtCoeficiente)
      if (ui::DataField(b) == QString::fromLatin1(c.dato)) box = b;
    for (QLineEdit* b : v().txtCoefEAN)
      if (ui::DataField(b) == QString::fromLatin1(c.dato)) box = b;
    if (!box) box = caja(c.dato);
    ASSERT_TRUE(box) << c.dato;
    box->setText(QString::fromUtf8(c.texto));
    EXPECT_EQ(confirmar(box), QString::fromUtf8(c.aviso)) << c.dato << " " << c.texto;
    // A refused coefficient runs no rule; a barcode unit's coefficient is
    // never set or copied by them.
    if (box != coef(0)) {
      EXPECT_EQ(coef(0)->text(), QStringLiteral("12")) << c.dato;
    }
    EXPECT_EQ(box->text(), QString::fromUtf8(c.texto)) << c.dato;
  }
}

TEST_P(UnidadesArticulo, EnterInACoefficientBoxMovesOnOnlyWhenAccepted) {
  frmMA_Articulos& w = v();
  w.show();
  w.CargarCodigo(QStringLiteral("393"));
  w.SSTab2->setCurrentIndex(2);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QLineEdit* compra = coef(0);
  // Focus first: the box it leaves is validated on the way.
  compra->setFocus();
  poner({"1", "7", "7", "6"}, {"12", "", "3"});
  ui::Script::clear();
  compra->clear();
  QTest::keyClicks(compra, QStringLiteral("doce"));
  QTest::keyClick(compra, Qt::Key_Return);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe ingresar un valor numérico!!!")});
  EXPECT_EQ(coef(1)->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), compra);

  ui::Script::clear();
  compra->clear();
  QTest::keyClicks(compra, QStringLiteral("10"));
  QTest::keyClick(compra, Qt::Key_Return);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(coef(1)->text(), QStringLiteral("10")) << "the stock unit is the purchase unit";
  EXPECT_NE(QApplication::focusWidget(), compra);
}

INSTANTIATE_TEST_SUITE_P(Motores, UnidadesArticulo, KT_MOTORES);

}  // namespace
