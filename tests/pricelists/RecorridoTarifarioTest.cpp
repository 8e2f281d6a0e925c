// The window as a user goes through it: clicks that move the focus out of a
// header box, cancel and close, rows added with Insert, margins of a list
// with VAT included, and typing on a locked cell.
#include "ListaPropia.h"

#include "commandbar/UtilCor.h"
#include "grid/CvDbGrid.h"
#include "pricelists/FrmTarifario.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tarifarioprueba {
namespace {

using Recorrido = PruebaListaPropia;

double importeRecorrido(const QString& texto) { return corwprint::Utilidades::instancia().ValorMoneda(texto).toDouble(); }

void mostrarActiva(FrmTarifario& v) {
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
}

// A click as the user gives it: the release is already waiting while the
// press is handled, and anything that lets events through while the press
// moves the focus sees it.
void clicDelUsuario(QWidget* w, QPoint punto = {}) {
  if (punto.isNull()) punto = w->rect().center();
  QMetaObject::invokeMethod(
      qApp, [w, punto] { QTest::mouseRelease(w, Qt::LeftButton, {}, punto); }, Qt::QueuedConnection);
  QTest::mousePress(w, Qt::LeftButton, {}, punto);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The centre of a command-bar item, in the bar's pixels.
QPoint itemDeLaBarra(commandbar::UtilCor* barra, const QString& clave) {
  for (int i = 0; i < barra->ItemCount(); ++i)
    if (barra->Item(i).Key.compare(clave, Qt::CaseInsensitive) == 0)
      return (barra->Partes(i).PicItem.rect.center() / ui::TwipsPerPixel).toPoint();
  return {};
}

// Typing a list code and clicking "Cargar Lista" loads it at the first click,
// whether the code box was left with Tab first or by the click itself.
TEST_P(Recorrido, CargarListaAlPrimerClic) {
  for (const bool conTab : {false, true}) {
    SCOPED_TRACE(conTab ? "Tab" : "clic");
    FrmTarifario& v = ventana();
    mostrarActiva(v);
    QLineEdit* codigo = v.txtFields[0];
    QLineEdit* nombre = v.txtFields.ByDataField(QStringLiteral("Nombre"));
    codigo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(codigo->hasFocus());
    QTest::keyClicks(codigo, QStringLiteral("1"));
    if (conTab) {
      QTest::keyClick(codigo, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), nombre) << "el foco sigue al Tab";
      EXPECT_EQ(nombre->text(), QStringLiteral("LISTA MINORISTA"));
    }
    clicDelUsuario(v.cmdFiltrar);
    EXPECT_FALSE(v.cmdFiltrar->isDown());
    EXPECT_TRUE(v.UtilCor1->CancelarEnabled()) << "la lista quedó abierta";
    EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, 388);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  }
}

// After Esc the empty code box has the focus: "Cerrar" on the bar closes at
// the first click, and the row count no longer shows the list cancelled.
TEST_P(Recorrido, CerrarTrasCancelarAlPrimerClic) {
  FrmTarifario& v = ventana();
  mostrarActiva(v);
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("LISTA MINORISTA"));
  v.cmdFiltrar_Click();
  ASSERT_EQ(v.CvDbGrid1->LblTotalReg->text(), QStringLiteral("Total Reg: 388"));
  QTest::keyClick(&v, Qt::Key_Escape);
  ASSERT_TRUE(v.UtilCor1->CerrarEnabled());
  EXPECT_EQ(QApplication::focusWidget(), v.txtFields[0]);
  EXPECT_EQ(v.CvDbGrid1->LblTotalReg->text(), QStringLiteral("Total Reg: "));

  const QPoint cerrar = itemDeLaBarra(v.UtilCor1, QStringLiteral("CERRAR"));
  ASSERT_FALSE(cerrar.isNull());
  clicDelUsuario(v.UtilCor1, cerrar);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(finalizadas, 1);
  EXPECT_FALSE(v.isVisible());
}

// The row count follows a delete of rows and the delete of the whole list.
TEST_P(Recorrido, ElTotalSigueAlBorrar) {
  const QStringList a = articulos(3);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}, {a[1]}, {a[2]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLabel* total = v.CvDbGrid1->LblTotalReg;
  ASSERT_EQ(total->text(), QStringLiteral("Total Reg: 3"));
  g.setRow(2);
  g.setCol(5);
  g.setRowSel(2);
  ui::Script::answer(ui::vbYes);
  std::int16_t suprimir = 46, s = 0;
  v.CvDbGrid1_MSFlexGridKeyDown(suprimir, s);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  77'")), QStringLiteral("2"));
  EXPECT_EQ(total->text(), QStringLiteral("Total Reg: 2"));

  ui::Script::answer(ui::vbYes);
  ui::Script::answer(ui::vbYes);
  QString borrar = QStringLiteral("BORRAR");
  v.UtilCor1_click(borrar);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  77'")), QStringLiteral("0"));
  EXPECT_EQ(total->text(), QStringLiteral("Total Reg: "));
}

// A row added with Insert takes an article and its prices: a class its
// policy computes shows and stores the master's price (it cannot be typed),
// a class of an article without policy is typed and stored at its Enter.
TEST_P(Recorrido, LaFilaInsertadaTomaArticuloYPrecios) {
  const QStringList a = articulos(2);
  const QString codigo = QString(a[1]).replace(u'\'', QStringLiteral("''"));
  const QString politica =
      valor(QStringLiteral("SELECT POLITICAPRECIOS FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  ASSERT_FALSE(politica.isEmpty()) << "los artículos del ejemplo tienen política";
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET POLITICAPRECIOS = '%1' WHERE IDARTICULO = '%2'").arg(politica, codigo));
  const double precioMaestro =
      importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo)));
  ASSERT_GT(precioMaestro, 0);

  for (const bool conPolitica : {true, false}) {
    SCOPED_TRACE(conPolitica ? "con política" : "sin política");
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET POLITICAPRECIOS = %1 WHERE IDARTICULO = '%2'")
                 .arg(conPolitica ? QStringLiteral("'%1'").arg(politica) : QStringLiteral("NULL"), codigo));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}});
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    QLineEdit* edt = v.CvDbGrid1->txtEdit;
    v.chkRetorno->setChecked(false);
    v.ChkImportes->setChecked(false);
    std::int16_t insertar = 45, s = 0;
    v.CvDbGrid1_MSFlexGridKeyDown(insertar, s);
    ASSERT_EQ(g.Rows(), 3);
    const int nueva = 2;

    teclearEnCelda(v, nueva, 1, a[1].trimmed().at(0).toLatin1());
    ASSERT_TRUE(edt->isVisibleTo(&v));
    edt->setText(a[1].trimmed());
    confirmarCelda(v);
    const QString clave = g.TextMatrix(nueva, g.Cols() - 1);
    ASSERT_FALSE(clave.isEmpty()) << "la fila quedó guardada";
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    const auto precio1 = [&] {
      return importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE ID = %1").arg(clave)));
    };

    if (conPolitica) {
      EXPECT_FALSE(v.ColEdit(11, nueva));
      EXPECT_EQ(importeRecorrido(g.TextMatrix(nueva, 11)), precioMaestro);
      EXPECT_EQ(precio1(), precioMaestro);
      continue;
    }
    EXPECT_TRUE(v.ColEdit(11, nueva));
    teclearEnCelda(v, nueva, 11, '5');
    ASSERT_TRUE(edt->isVisibleTo(&v));
    EXPECT_EQ(g.Col(), 11);
    edt->setText(QStringLiteral("511"));
    confirmarCelda(v);
    EXPECT_EQ(precio1(), 511);
    EXPECT_EQ(importeRecorrido(g.TextMatrix(nueva, 11)), 511);
  }
}

// On a list with VAT included, a typed margin gives the price with VAT, and
// the list shown again gives back the same margin.
TEST_P(Recorrido, MargenConIvaIncluidoSeMantieneAlVolverACargar) {
  const QStringList a = articulos(1);
  const QString codigo = QString(a[0]).replace(u'\'', QStringLiteral("''"));
  const QString exento =
      valor(QStringLiteral("SELECT CAST(EXENTO AS INT) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  const QString tasa = valor(QStringLiteral("SELECT TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = %1, TASAIVA = %2 WHERE IDARTICULO = '%3'")
                 .arg(exento, tasa, codigo));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = 0, TASAIVA = 21 WHERE IDARTICULO = '%1'").arg(codigo));
  const struct {
    const char* margen;
    double precio;
  } casos[] = {{"0", 96.8}, {"25", 121}, {"17", 113.26}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.margen);
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 80, 30, 130}});
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    v.ChkConIVa->setChecked(true);
    g.setRow(1);
    g.setCol(10);
    v.CvDbGrid1->txtEdit->setText(QLatin1String(c.margen));
    v.CvDbGrid1->txtEdit->setVisible(true);
    confirmarCelda(v);
    EXPECT_EQ(importeRecorrido(g.TextMatrix(1, 11)), c.precio);
    EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '  77'"))),
              c.precio);
    EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'"))),
              QString::fromLatin1(c.margen).toDouble());
    v.CvDbGrid1->LoadCvDBGrid();
    EXPECT_EQ(importeRecorrido(g.TextMatrix(1, 10)), QString::fromLatin1(c.margen).toDouble());
    EXPECT_EQ(importeRecorrido(g.TextMatrix(1, 11)), c.precio);
  }
}

// A key typed on the cost of a sales list (always locked) opens the editor
// on the margin with that key: nothing typed is lost.
TEST_P(Recorrido, LaTeclaSobreElCostoBloqueadoLlegaAlMargen) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  v.chkRetorno->setChecked(false);
  ASSERT_FALSE(v.ColEdit(9, 1));
  teclearEnCelda(v, 1, 9, '1');
  ASSERT_TRUE(edt->isVisibleTo(&v));
  EXPECT_EQ(g.Col(), 10);
  EXPECT_EQ(edt->text(), QStringLiteral("1"));
  EXPECT_EQ(ui::DataField(edt), QStringLiteral("Utilidad"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Recorrido, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
