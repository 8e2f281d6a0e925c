// The load-filter dialog: the condition it builds from its boxes (every
// code a literal, quotes and all), accept and cancel, and its look-up.
#include "TarifarioPrueba.h"

#include "data/ProveedorConsultaBD.h"
#include "pricelists/widgets/FrmFiltrosCarga.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace tarifarioprueba {
namespace {

class FiltrosCarga : public PruebaTarifario {
 protected:
  void TearDown() override {
    corwprint::DialogoConsulta::setProveedorFilas({});
    PruebaTarifario::TearDown();
  }
};

// Boxes 0 families, 1 brands, 2 suppliers, 3 rubros, 5 articles, 4 special.
TEST_P(FiltrosCarga, LaCondicionSeArmaConLiterales) {
  struct Caso {
    const char* familias;
    const char* marcas;
    const char* proveedores;
    const char* rubros;
    const char* articulos;
    const char* especial;
    bool sinComodato;
    bool filtroArticulos;
    bool filtroEspecial;
    const char* where;
    const char* familiasDespues;  // the family box after accept
  };
  const Caso casos[] = {
      {"", "", "", "", "", "", false, false, false, "", ""},
      {"", "", "", "", "", "", true, false, false, " where EnComodato = 0 or EnComodato is null ", ""},
      {"", "   ", "", "", "", "", false, false, false, "", ""},
      {"1, 2", "5", "", "", "", "", true, false, false,
       " where idfamilia in ('1','2')  and ltrim(IdTipo) in ('5')  and (EnComodato = 0 or EnComodato is null) ", "1,2"},
      {"", "12, 13", "", "", "", "", false, false, false, " where ltrim(IdTipo) in ('12',' 13') ", ""},
      {"", "", "P1", "", "", "", false, false, false, " where CUENTAPROVEEDOR in ('P1') ", ""},
      {"", "", "", "1,,2", "", "", false, false, false, " where ltrim(IdRubro) in ('1','','2') ", ""},
      {"", "", "", "", "A1", "", false, false, false, "", ""},
      {"", "", "", "", "A1,B 2", "", false, true, false, " where ltrim(IdArticulo) in ('A1','B 2') ", ""},
      {"", "5", "", "", "", "3,4", false, false, true, " where ID in (3,4)  and ltrim(IdTipo) in ('5') ", ""},
      // Quotes stay inside their literal, whatever they try.
      {"O'Brien, 1", "", "P'1", "x') or ('1'='1", "", "", false, false, false,
       " where idfamilia in ('O''Brien','1')  and CUENTAPROVEEDOR in ('P''1')  and ltrim(IdRubro) in ('x'') or "
       "(''1''=''1') ",
       "O'Brien,1"},
      {"", "", "", "", "", "3) or (1=1", false, false, true, " where ID in ('3) or (1=1') ", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.where);
    FrmFiltrosCarga f;
    f.SinComodato = c.sinComodato;
    f.FiltroArticulos = c.filtroArticulos;
    f.FiltroEspecial = c.filtroEspecial;
    f.EspecialName = QStringLiteral("ID");
    const char* textos[] = {c.familias, c.marcas, c.proveedores, c.rubros, c.especial, c.articulos};
    for (int i = 0; i < 6; ++i) f.txtFields[i]->setText(QString::fromUtf8(textos[i]));
    f.cmdAceptar_Click();
    EXPECT_EQ(f.Where, QString::fromUtf8(c.where));
    EXPECT_FALSE(f.Cancelar);
    EXPECT_EQ(f.txtFields[0]->text(), QString::fromUtf8(c.familiasDespues));
    // Every condition runs as it is built (the special column is numeric on
    // PostgreSQL, which refuses a text there: that one only has to be safe).
    if (!f.Where.isEmpty() && !(esPg() && QByteArray(c.especial).contains('='))) {
      EXPECT_FALSE(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS ") + f.Where).isEmpty());
    }
  }
}

// Cancel (the button or the window's close box) empties the condition and
// clears the flags the host set; the boxes stay for the next showing, and
// the next accept builds again. Esc is no button's key.
TEST_P(FiltrosCarga, CancelarYCerrarSonLoMismo) {
  for (bool cerrar : {false, true}) {
    SCOPED_TRACE(cerrar ? "close box" : "Cancelar");
    FrmFiltrosCarga f;
    f.FiltrosFamilias = true;
    f.FiltroEspecial = true;
    f.show();
    f.txtFields[1]->setText(QStringLiteral("5"));
    f.cmdAceptar_Click();
    EXPECT_EQ(f.Where, QStringLiteral(" where ltrim(IdTipo) in ('5') "));
    f.show();
    QTest::keyClick(f.txtFields[1], Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc";
    if (cerrar)
      f.close();
    else
      f.cmdCancelar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Cancelar);
    EXPECT_EQ(f.Where, QString());
    EXPECT_FALSE(f.FiltrosFamilias);
    EXPECT_FALSE(f.FiltroEspecial);
    EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("5"));
    f.cmdAceptar_Click();
    EXPECT_FALSE(f.Cancelar);
    EXPECT_EQ(f.Where, QStringLiteral(" where ltrim(IdTipo) in ('5') "));
  }
}

// "Proponer Familias" shows only when asked for, accepts, and is told back
// until a cancel.
TEST_P(FiltrosCarga, ProponerFamiliasSeInformaHastaCancelar) {
  FrmFiltrosCarga sin;
  sin.show();
  EXPECT_FALSE(sin.cmdFiltrosFlias->isVisible());
  EXPECT_FALSE(sin.FrmEspecial->isVisible());
  EXPECT_FALSE(sin.txtFields[5]->isVisible());

  FrmFiltrosCarga f;
  f.FiltrosFamilias = true;
  f.FiltroArticulos = true;
  f.show();
  EXPECT_TRUE(f.cmdFiltrosFlias->isVisible());
  EXPECT_TRUE(f.txtFields[5]->isVisible());
  EXPECT_TRUE(f.lblArt->isVisible());
  f.cmdAceptar_Click();
  EXPECT_FALSE(f.FiltrosFamilias) << "accept without the button";
  f.FiltrosFamilias = true;
  f.show();
  f.cmdFiltrosFlias->click();
  EXPECT_TRUE(f.FiltrosFamilias);
  EXPECT_FALSE(f.isVisible());
  f.cmdAceptar_Click();
  EXPECT_TRUE(f.FiltrosFamilias) << "once used, later accepts leave it";
  f.cmdCancelar_Click();
  f.cmdAceptar_Click();
  EXPECT_FALSE(f.FiltrosFamilias);
}

// F5 opens the look-up of the box the user is in; the keys chosen replace
// its codes, and the focus moves on as after an Enter. A look-up closed
// without a choice keeps the box; a box whose tag has no look-up only moves on.
TEST_P(FiltrosCarga, LaConsultaLlenaLaCajaYPasaALaSiguiente) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  const QStringList familias = columna(QStringLiteral("SELECT IDFAMILIA FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"));
  ASSERT_GE(familias.size(), 2);
  FrmFiltrosCarga f;
  f.show();
  QApplication::setActiveWindow(&f);
  EXPECT_EQ(f.campoActual(), f.txtFields[0]) << "the families box has the focus first";
  f.txtFields[0]->setText(QStringLiteral("viejo"));
  QString inicial;
  ui::Script::onModal([&](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    ASSERT_NE(t, nullptr);
    auto* buscar = w->findChild<QLineEdit*>(QStringLiteral("txtBuscar"));
    inicial = buscar->text();
    buscar->clear();
    t->clearSelection();
    for (int i = 0; i < t->rowCount(); ++i) {
      const QString clave = t->item(i, 0)->text().trimmed();
      if (clave == familias[0] || clave == familias[1])
        t->selectionModel()->select(t->model()->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static_cast<QDialog*>(w)->accept();
  });
  QTest::keyClick(f.txtFields[0], Qt::Key_F5);
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(inicial, QStringLiteral("viejo")) << "the look-up starts from the box's text";
  EXPECT_EQ(f.txtFields[0]->text(), familias[0] + u',' + familias[1]);
  EXPECT_EQ(f.campoActual(), f.txtFields[1]);

  // No choice: the brands box keeps its text, the focus moves on.
  f.txtFields[1]->setText(QStringLiteral("5"));
  ui::Script::onModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  f.cmdConsultar_Click();
  EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(f.campoActual(), f.txtFields[2]);

  // A tag without a look-up opens nothing.
  ui::SetTag(f.txtFields[2], QStringLiteral("OTRA"));
  f.cmdConsultar_Click();
  EXPECT_EQ(f.campoActual(), f.txtFields[3]);
  EXPECT_TRUE(ui::Script::asked().empty() || ui::Script::asked().back().kind == ui::Asked::Modal);
}

INSTANTIATE_TEST_SUITE_P(Motores, FiltrosCarga, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
