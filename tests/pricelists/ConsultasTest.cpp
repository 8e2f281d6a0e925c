// The look-up of the active field: the rows it offers, what the choice (or
// no choice) writes into the field, and the Enter that follows.
#include "TarifarioPrueba.h"

#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

namespace tarifarioprueba {
namespace {

class Consultas : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  }
  void TearDown() override {
    corwprint::DialogoConsulta::setProveedorFilas({});
    PruebaTarifario::TearDown();
  }

  // Answers the look-up: the first column of every row offered goes to
  // `ofrecidas`; the row whose first column is `elegir` (trimmed) is chosen,
  // none (cancel) when empty.
  void responder(const QString& elegir, QStringList* ofrecidas = nullptr) {
    ui::Script::onModal([elegir, ofrecidas](QWidget* w) {
      auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
      ASSERT_NE(t, nullptr);
      int fila = -1;
      for (int i = 0; i < t->rowCount(); ++i) {
        const QString primera = t->item(i, 0) ? t->item(i, 0)->text() : QString();
        if (ofrecidas) *ofrecidas << primera.trimmed();
        if (!elegir.isEmpty() && primera.trimmed() == elegir) fila = i;
      }
      auto* d = static_cast<QDialog*>(w);
      if (fila < 0) {
        d->reject();
        return;
      }
      t->selectRow(fila);
      d->accept();
    });
  }
};

// The field's validation is pending until an Enter validates it.
bool validado(QLineEdit* campo) { return !campo->property("CausesValidation").toBool(); }

// Header and filter boxes: the rows offered, the text written, and the Enter
// after the look-up even when nothing was chosen.
TEST_P(Consultas, LaConsultaDelCampoEscribeLoElegidoYValida) {
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  88', 'V', 'OCHENTA'), "
                          "('  89', 'C', 'COMPRA')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN ('  88', '  89')"));
  struct Caso {
    const char* campo;  // data field of the box
    const char* antes;  // its text before the look-up
    const char* elegir;
    const char* despues;
  } casos[] = {
      {"IdLista", "", "88", "88"},          // stored with blanks, written trimmed
      {"GRUPO", "MAYORISTA", "", "MAYORISTA"},  // no choice keeps the group
      {"ProveedorDesde", "P1", "", ""},     // no choice empties the filter
      {"RubroDesde", "x", "", ""},
  };
  FrmTarifario& v = ventana();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    QLineEdit* campo = v.txtFields.ByDataField(QString::fromUtf8(c.campo));
    v.txtFields_GotFocus(v.txtFields.IndexOf(campo));
    campo->setText(QString::fromUtf8(c.antes));
    QStringList ofrecidas;
    responder(QString::fromUtf8(c.elegir), &ofrecidas);
    QString clave = QStringLiteral("CONSULTAR");
    v.UtilCor1_click(clave);
    EXPECT_EQ(ui::Script::pending(), 0);
    EXPECT_EQ(campo->text(), QString::fromUtf8(c.despues));
    EXPECT_TRUE(validado(campo));
    // A sales window offers the sales lists only.
    if (QByteArray(c.campo) == "IdLista") {
      EXPECT_TRUE(ofrecidas.contains(QStringLiteral("88")));
      EXPECT_FALSE(ofrecidas.contains(QStringLiteral("89")));
    }
  }
}

// The article look-up of a sales list leaves out articles on loan; a
// purchase list's offers them all.
TEST_P(Consultas, ArticulosEnComodatoSoloFueraDeLasListasDeVenta) {
  for (const char* familia : {"V", "C"}) {
    SCOPED_TRACE(familia);
    FrmTarifario& v = ventana(QString::fromUtf8(familia));
    QLineEdit* desde = v.txtFields.ByDataField(QStringLiteral("CodigoDesde"));
    v.txtFields_GotFocus(v.txtFields.IndexOf(desde));
    responder({});
    sentencias();
    v.CmdConsultar();
    const QStringList consultas = sentencias().filter(QStringLiteral("V_MA_ARTICULOS"));
    ASSERT_FALSE(consultas.isEmpty());
    EXPECT_EQ(consultas.last().contains(QStringLiteral("EnComodato")), QByteArray(familia) == "V")
        << consultas.last().toStdString();
  }
}

// The cell editor: a column without a tag has no look-up and no Enter; the
// currency column writes the chosen code into the editor and shows it.
TEST_P(Consultas, ElEditorDeCeldaConsultaPorLaEtiquetaDeSuColumna) {
  FrmTarifario& v = ventana();
  QLineEdit* editor = v.CvDbGrid1->txtEdit;
  v.CampoActivo = editor;
  ui::SetTag(editor, QString());
  editor->setText(QStringLiteral("12"));
  ui::Script::clear();
  v.CmdConsultar();
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(editor->text(), QStringLiteral("12"));

  ui::SetTag(editor, QStringLiteral("TA_MONEDAS"));
  editor->setVisible(false);
  responder(QStringLiteral("3"));
  v.CmdConsultar();
  EXPECT_EQ(ui::Script::pending(), 0);
  // The simulated Enter then confirms the cell and closes the editor.
  EXPECT_EQ(editor->text(), QStringLiteral("3"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Consultas, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
