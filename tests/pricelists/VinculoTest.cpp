// The list's link to the article master (single columns, the whole list),
// its VAT flag and the refresh of its costs: every row of the list of the
// window's own type changes, nothing else, and a refused write leaves it as
// it was.
#include "ListasDosTipos.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/frmMsgBox.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "common/widgets/Dll_Display.h"
#include "common/widgets/frmMsgBox.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/interaction/MsgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace tarifarioprueba {
namespace {

using Vinculo = ListasDosTipos;

const QString kPreguntaVincular =
    QStringLiteral("Esta campo se actualice a travez del maestro de Artículos.\r\n¿Desea continuar?");
const QString kPreguntaDesvincular = QStringLiteral("¿Desea desvincular el campo seleccionado del maestro de Artículos?");

// The next question window is answered; its text is kept in `texto`.
void responderAviso(bool si, QString* texto) {
  ui::Script::onModal([si, texto](QWidget* w) {
    auto* aviso = qobject_cast<common::frmMsgBox*>(w);
    ASSERT_NE(aviso, nullptr);
    *texto = aviso->lblTexto->text();
    si ? aviso->cmdSi_Click() : aviso->cmdNO_Click();
  });
}

QString casillas(FrmTarifario& v) {
  QString s;
  for (int i = 0; i <= 8; ++i)
    if (v.chkAct[i]->isChecked()) s += QString::number(i);
  return s;
}

TEST_P(Vinculo, LasColumnasVinculadasSeGuardanComoSusDigitosEnOrden) {
  FrmTarifario& v = lista(QStringLiteral("C"));
  v.DetalleOn(true);
  const struct {
    int casilla;
    bool si;
    const char* guardado;  // MODIFICAPRECIOS of every purchase row afterwards
  } pasos[] = {
      {3, true, "3"}, {1, true, "13"}, {0, true, "013"}, {3, true, "01"},
      // Declined: the box goes back and nothing is written.
      {8, false, "01"}, {1, false, "01"},
      {0, true, "1"}, {1, true, ""},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(testing::Message() << p.casilla << (p.si ? " si" : " no"));
    ui::Script::clear();
    const bool antes = v.chkAct[p.casilla]->isChecked();
    QString pregunta;
    responderAviso(p.si, &pregunta);
    v.chkAct[p.casilla]->click();
    EXPECT_EQ(pregunta, antes ? kPreguntaDesvincular : kPreguntaVincular);
    EXPECT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(casillas(v), QLatin1String(p.guardado));
    EXPECT_EQ(deLista(QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("C")), QStringList(3, QLatin1String(p.guardado)));
    if (!p.si) {
      EXPECT_TRUE(escrituras().isEmpty());
    }
    escrituras();
  }
  EXPECT_EQ(bits(deLista(QStringLiteral("DESDETRIGGER"), QStringLiteral("C"))), QStringList(3, QStringLiteral("0")));
  // The sales list of the same code is another list.
  EXPECT_EQ(deLista(QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("V")), QStringList(2, QStringLiteral("NULL")));
  EXPECT_EQ(bits(deLista(QStringLiteral("DESDETRIGGER"), QStringLiteral("V"))), QStringList(2, QStringLiteral("1")));

  // While the whole list feeds the master a column box clears itself; while
  // code sets the boxes nothing is asked. Neither writes.
  ui::Script::clear();
  v.Cargando = true;
  v.ChkActualizaBase->setChecked(true);
  v.Cargando = false;
  v.chkAct[4]->click();
  EXPECT_FALSE(v.chkAct[4]->isChecked());
  v.Cargando = true;
  v.ChkActualizaBase->setChecked(false);
  v.Cargando = false;
  v.Mostrar = false;
  v.chkAct[5]->click();
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
}

TEST_P(Vinculo, LaListaEnteraAlimentaAlMaestroSoloTrasConfirmar) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = '25' WHERE IDLISTA = '  97' AND TIPOLISTA = 'C'"));
  FrmTarifario& v = lista(QStringLiteral("C"));
  v.DetalleOn(true);
  v.Mostrar = false;
  v.chkAct[2]->setChecked(true);
  v.chkAct[5]->setChecked(true);
  v.Mostrar = true;

  const QString vincular = QStringLiteral("SE ACTUALIZARÁ EL MAESTRO DE ARTÍCULOS.\r\n¿CONFIRMA LA ACTUALIZACIÓN?");
  const QString desvincular = QStringLiteral("ESTÁ LISTA DEJARÁ DE INFLUIR SOBRE EL MAESTRO DE ARTÍCULOS\r\n¿CONFIRMA?");
  const struct {
    bool si;
    bool caja;            // ChkActualizaBase afterwards
    const char* base;     // ACTUALIZABASE of every purchase row
    const char* columnas; // MODIFICAPRECIOS of every purchase row
    const char* casillas; // the column boxes on the screen
    const char* clave;    // ActualizaArticuloDesdeLista
  } pasos[] = {
      {false, false, "0", "25", "25", "NO"},  // link declined
      {true, true, "1", "25", "", "SI"},      // linked: the column boxes are cleared on the screen only
      {false, true, "1", "25", "", "SI"},     // unlink declined
      {true, false, "0", "", "", "NO"},       // unlinked: the columns are emptied
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(testing::Message() << p.si << " -> " << p.caja);
    ui::Script::clear();
    const bool antes = v.ChkActualizaBase->isChecked();
    ui::Script::answer(p.si ? ui::vbYes : ui::vbNo);
    v.ChkActualizaBase->click();
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    const ui::Asked& a = ui::Script::asked()[0];
    EXPECT_EQ(a.prompt, antes ? desvincular : vincular);
    EXPECT_EQ(a.title, QStringLiteral("ATENCIÓN"));
    EXPECT_EQ(a.buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    EXPECT_EQ(v.ChkActualizaBase->isChecked(), p.caja);
    EXPECT_EQ(v.SSTab1->isTabEnabled(2), p.caja);
    EXPECT_EQ(bits(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("C"))), QStringList(3, QLatin1String(p.base)));
    EXPECT_EQ(deLista(QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("C")), QStringList(3, QLatin1String(p.columnas)));
    EXPECT_EQ(casillas(v), QLatin1String(p.casillas));
    EXPECT_EQ(clave(QStringLiteral("ActualizaArticuloDesdeLista")), QLatin1String(p.clave));
    EXPECT_EQ(v.ChkActualizaBase->text().startsWith(QLatin1String("IMPORTANTE")), p.clave == QLatin1String("SI"));
  }
  EXPECT_EQ(bits(deLista(QStringLiteral("DESDETRIGGER"), QStringLiteral("C"))), QStringList(3, QStringLiteral("0")));
  EXPECT_EQ(bits(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("V"))), QStringList(2, QStringLiteral("0")));
  EXPECT_EQ(deLista(QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("V")), QStringList(2, QStringLiteral("NULL")));
}

// The VAT flag of every row of the list follows the box; prices stay.
TEST_P(Vinculo, ElIvaDeLaListaSigueALaCasilla) {
  FrmTarifario& v = lista(QStringLiteral("V"));
  v.DetalleOn(true);
  const struct {
    bool marcar;
    const char* guardado;
  } pasos[] = {{true, "1"}, {false, "0"}, {false, "0"}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.marcar);
    if (v.ChkConIVa->isChecked() != p.marcar) {
      v.ChkConIVa->click();
    } else {
      // Leaving the box unchanged writes the same value again.
      bool cancel = false;
      v.ChkConIVa_Validate(cancel);
      EXPECT_FALSE(cancel);
    }
    EXPECT_EQ(escrituras().size(), 1);
    EXPECT_EQ(bits(deLista(QStringLiteral("CONIVA"), QStringLiteral("V"))), QStringList(2, QLatin1String(p.guardado)));
    EXPECT_EQ(bits(deLista(QStringLiteral("CONIVA"), QStringLiteral("C"))), QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), QStringList(2, QStringLiteral("5")));
    const common::Lbf_CtrlDisplay* aviso = common::gDisplay().VentanaActual();
    EXPECT_TRUE(aviso == nullptr) << "the notice stays open";
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

// The costs come from the master for the rows of the window's type only; an
// article the master lacks gets none.
TEST_P(Vinculo, LosCostosDelMaestroLleganSoloALaListaDeSuTipo) {
  FrmTarifario& compras = lista(QStringLiteral("C"));
  compras.CmdCosto_Click();
  EXPECT_EQ(montos(deLista(QStringLiteral("COSTO"), QStringLiteral("C"))),
            (QStringList{QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("NULL")}));
  EXPECT_EQ(montos(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(escrituras().size(), 1);

  FrmTarifario& ventas = lista(QStringLiteral("V"));
  ventas.CmdCosto_Click();
  EXPECT_EQ(montos(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))),
            (QStringList{QStringLiteral("11"), QStringLiteral("22")}));
  EXPECT_TRUE(ui::Script::asked().empty());
}

// A write the database refuses part way leaves every row as it was, the
// boxes as the list holds them, and tells the user.
TEST_P(Vinculo, UnaEscrituraRechazadaNoDejaNadaAMedias) {
  const QString aviso = QStringLiteral("No se pudo actualizar la lista; no se modificó nada.");
  const auto avisado = [&] {
    const QStringList p = ui::Script::prompts();
    return !p.isEmpty() && p.last().startsWith(aviso) && p.last().contains(QLatin1String("cambio rechazado"));
  };

  {
    SCOPED_TRACE("costos");
    rechazarCambio(QStringLiteral("COSTO"), QStringLiteral("NEW.IDARTICULO = 'KT-B'"));
    FrmTarifario& v = lista(QStringLiteral("C"));
    v.CmdCosto_Click();
    EXPECT_EQ(montos(deLista(QStringLiteral("COSTO"), QStringLiteral("C"))),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(avisado());
    // A sales list's costs go with their margins, by key: refused, none stays.
    ui::Script::clear();
    FrmTarifario& ventas = lista(QStringLiteral("V"));
    ventas.CmdCosto_Click();
    EXPECT_EQ(montos(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(avisado());
  }
  {
    SCOPED_TRACE("iva");
    rechazarCambio(QStringLiteral("CONIVA"));
    FrmTarifario& v = lista(QStringLiteral("C"));
    v.DetalleOn(true);
    v.ChkConIVa->click();
    EXPECT_FALSE(v.ChkConIVa->isChecked());
    EXPECT_EQ(bits(deLista(QStringLiteral("CONIVA"), QStringLiteral("C"))), QStringList(3, QStringLiteral("0")));
    EXPECT_TRUE(avisado());
  }
  {
    // Linking writes ACTUALIZABASE, then MODIFICAPRECIOS, which is refused:
    // the first statement does not stay either.
    SCOPED_TRACE("vinculo");
    rechazarCambio(QStringLiteral("MODIFICAPRECIOS"));
    FrmTarifario& v = lista(QStringLiteral("C"));
    v.DetalleOn(true);
    ui::Script::answer(ui::vbYes);
    v.ChkActualizaBase->click();
    EXPECT_FALSE(v.ChkActualizaBase->isChecked());
    EXPECT_FALSE(v.SSTab1->isTabEnabled(2));
    EXPECT_EQ(bits(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("C"))), QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(clave(QStringLiteral("ActualizaArticuloDesdeLista")), QStringLiteral("NO"));
    EXPECT_TRUE(avisado());

    ui::Script::clear();
    QString pregunta;
    responderAviso(true, &pregunta);
    v.chkAct[6]->click();
    EXPECT_FALSE(v.chkAct[6]->isChecked());
    EXPECT_EQ(deLista(QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("C")), QStringList(3, QStringLiteral("NULL")));
    EXPECT_TRUE(avisado());
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Vinculo, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
