// The window as a user goes through it: clicks that move the focus out of a
// header box, cancel and close, rows added with Insert, margins of a list
// with VAT included, and typing on a locked cell.
#include "ListaPropia.h"

#include "commandbar/widgets/UtilCor.h"
#include "config/Cfg.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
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

// The centre of a grid cell, in the grid's viewport, with the cell brought
// into view and the cursor left on the first cell.
QPoint centroDeCelda(ui::FlexGrid& g, int fila, int col) {
  g.setRow(g.FixedRows());
  g.setCol(g.FixedCols());
  // Scrolled to without moving the cursor: columns opened to their texts can
  // leave the cell beyond the first screen.
  const QModelIndex celda = g.model()->index(fila - g.FixedRows(), col - g.FixedCols());
  g.scrollTo(celda);
  (void)g.CellTop();
  return g.visualRect(celda).center();
}

// A double click as the window system delivers it: a click, the double
// click, its release.
void dobleClic(QWidget* w, QPoint punto) {
  QTest::mouseClick(w, Qt::LeftButton, {}, punto);
  QTest::mouseDClick(w, Qt::LeftButton, {}, punto);
  QTest::mouseRelease(w, Qt::LeftButton, {}, punto);
}

// A point on the character at `posicion` of a box's text.
QPoint enElCaracter(QLineEdit* box, int posicion) {
  const int cursor = box->cursorPosition();
  box->setCursorPosition(posicion);
  const QPoint punto = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  box->setCursorPosition(cursor);
  return {punto.x() - 2, box->height() / 2};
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
// whether the code box was left with Tab or Enter first (the focus goes on
// to the name box, not to the comment) or by the click itself.
TEST_P(Recorrido, CargarListaAlPrimerClic) {
  for (const Qt::Key tecla : {Qt::Key_unknown, Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : tecla == Qt::Key_Return ? "Enter" : "clic");
    FrmTarifario& v = ventana();
    mostrarActiva(v);
    QLineEdit* codigo = v.txtFields[0];
    QLineEdit* nombre = v.txtFields.ByDataField(QStringLiteral("Nombre"));
    codigo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(codigo->hasFocus());
    QTest::keyClicks(codigo, QStringLiteral("1"));
    if (tecla != Qt::Key_unknown) {
      QTest::keyClick(codigo, tecla);
      EXPECT_EQ(QApplication::focusWidget(), nombre) << "el foco sigue a la tecla";
      EXPECT_EQ(nombre->text(), QStringLiteral("LISTA MINORISTA"));
      EXPECT_EQ(v.txtComentarios->toPlainText(), QStringLiteral("Precios al público con IVA incluido."));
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

// A row added with Insert, its article code typed into the cell and
// confirmed with Enter, shows what the list loaded again shows of it: the
// article's barcode, presentation and brand, and its cost and prices in the
// form of every other row.
TEST_P(Recorrido, LaFilaInsertadaSeVeComoAlVolverACargar) {
  const QStringList a = articulos(2);
  const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(QString(a[1]).replace(u'\'', QStringLiteral("''")));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = %1").arg(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS") + donde)) +
             donde);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = 3001.5") + donde);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}});
  mostrarActiva(v);
  v.chkRetorno->setChecked(false);
  v.ChkImportes->setChecked(true);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const QPoint primera = centroDeCelda(g, 1, 1);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, primera);
  QTest::keyClick(&g, Qt::Key_Insert);
  ASSERT_EQ(g.Rows(), 3);
  const int nueva = 2;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centroDeCelda(g, nueva, 1));
  ASSERT_EQ(g.Row(), nueva);
  const QString codigo = a[1].trimmed();
  QTest::keyClicks(&g, codigo.left(1));
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  ASSERT_TRUE(edt->isVisibleTo(&v));
  QTest::keyClicks(edt, codigo.mid(1));
  QTest::keyClick(edt, Qt::Key_Return);
  ASSERT_FALSE(g.TextMatrix(nueva, g.Cols() - 1).isEmpty()) << "la fila quedó guardada";
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  // The article's data and the amounts; the codes show as typed, trimmed.
  const QList<int> columnas{3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  const auto celdas = [&](int fila) {
    QStringList t;
    for (int c : columnas) t << g.TextMatrix(fila, c);
    return t;
  };
  const QStringList insertada = celdas(nueva);

  v.cmdFiltrar_Click();
  const int cargada = filaDe(a[1]);
  ASSERT_GT(cargada, 0);
  const QStringList recargada = celdas(cargada);
  for (int i = 0; i < columnas.size(); ++i)
    EXPECT_EQ(insertada[i], recargada[i]) << "columna " << g.TextMatrix(0, columnas[i]).toStdString();
  EXPECT_FALSE(recargada[0].isEmpty()) << "el artículo tiene código de barras";
  EXPECT_FALSE(recargada[3].isEmpty()) << "el artículo tiene marca";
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

// A key typed on the cost of a sales list (always locked) only moves the
// cursor to the margin: it is typed nowhere and nothing is stored.
TEST_P(Recorrido, LaTeclaSobreElCostoBloqueadoSoloMueveElCursor) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}});
  mostrarActiva(v);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  v.chkRetorno->setChecked(false);
  ASSERT_FALSE(v.ColEdit(9, 1));
  const auto guardado = [&] {
    return valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'")) + u'/' +
           valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
  };
  const QString antes = guardado();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centroDeCelda(g, 1, 9));
  ASSERT_EQ(g.Col(), 9);
  QTest::keyClick(&g, Qt::Key_7);
  EXPECT_FALSE(edt->isVisibleTo(&v));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 10);
  EXPECT_EQ(importeRecorrido(g.TextMatrix(1, 10)), 30);
  EXPECT_EQ(guardado(), antes);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// The cell editor selects as any editor does: Ctrl+A selects the whole text
// and a double click a word; what is typed then replaces the selection, and
// that is what Enter stores.
TEST_P(Recorrido, LoTecleadoReemplazaLaSeleccionDelEditor) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 700, 800}});
  mostrarActiva(v);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  v.chkRetorno->setChecked(false);
  const auto margen = [&] {
    return importeRecorrido(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'")));
  };
  const struct {
    bool conCtrlA;
    const char* tecleado;
    double esperado;
  } casos[] = {{true, "40", 40}, {false, "25", 25}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conCtrlA ? "Ctrl+A" : "doble clic");
    const QPoint celda = centroDeCelda(g, 1, 10);
    dobleClic(g.viewport(), celda);
    ASSERT_TRUE(edt->isVisibleTo(&v));
    ASSERT_TRUE(edt->hasFocus());
    EXPECT_EQ(edt->text(), g.TextMatrix(1, 10));
    // The cell shows the amount with its decimals ("40.00"): a double click
    // on its whole part selects that word.
    if (c.conCtrlA)
      QTest::keyClick(edt, Qt::Key_A, Qt::ControlModifier);
    else
      dobleClic(edt, enElCaracter(edt, 1));
    const QString entero = edt->text().section(QRegularExpression(QStringLiteral("[.,]")), 0, 0);
    EXPECT_EQ(edt->selectedText(), c.conCtrlA ? edt->text() : entero);
    const QString resto = edt->text().mid(edt->selectedText().size());
    QTest::keyClicks(edt, QLatin1String(c.tecleado));
    EXPECT_EQ(edt->text(), QLatin1String(c.tecleado) + resto);
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_FALSE(edt->isVisibleTo(&v));
    EXPECT_EQ(margen(), c.esperado);
    EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '  77'"))),
              100 + c.esperado);
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// A sales class the grid does not have is told once, when the window opens,
// and taken as none: the margin is entered and stored, nothing is derived.
TEST_P(Recorrido, UnaClaseDeVentaInexistenteSeAvisaYNoSeUsa) {
  for (const char* clase : {"9", "-1", "x"}) {
    SCOPED_TRACE(clase);
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    GrabaCfg(QStringLiteral("ClasePrecioVenta"), vb::Variant(QString::fromLatin1(clase)));
    alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'CLASEPRECIOVENTA'"));
    const QStringList a = articulos(1);
    FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 30, 130}});
    EXPECT_EQ(ui::Script::prompts(),
              QStringList{QStringLiteral("La configuración ClasePrecioVenta tiene el valor \"") + QLatin1String(clase) +
                          QStringLiteral("\", que no es una clase de precio (1 a 8). No se calcularán precios ni "
                                         "utilidades a partir de ella hasta que se corrija.")});
    ui::Script::clear();
    mostrarActiva(v);
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    QLineEdit* edt = v.CvDbGrid1->txtEdit;
    dobleClic(g.viewport(), centroDeCelda(g, 1, 10));
    ASSERT_TRUE(edt->isVisibleTo(&v));
    QTest::keyClick(edt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edt, QStringLiteral("50"));
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'"))), 50);
    EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '  77'"))), 130);
    EXPECT_EQ(ui::Script::prompts(),
              QStringList{QStringLiteral(
                  "No tiene configurado la clase de precio de venta, para poder calcular la utilidad...")});
    ui::Script::clear();
  }
}

// With the regional separators of Argentina every amount in the grid is
// written with "," and right-aligned, the margins worked out by the window
// as the amounts read from the list; a typed "," stays as typed and is
// stored as the amount it is.
TEST_P(Recorrido, LosImportesSiguenLaConfiguracionRegional) {
  struct Separadores {
    vb::NumberSeparators antes = vb::numberSeparators();
    ~Separadores() { vb::setNumberSeparators(antes); }
  } restaurar;
  vb::setNumberSeparators({u',', u'.'});
  const QStringList a = articulos(2);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 30, 130}, {a[1], 80.5, 25, 100.63}});
  mostrarActiva(v);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  const auto aLaDerecha = [&](int fila, int col) {
    const auto alineacion = g.model()
                                ->data(g.model()->index(fila - g.FixedRows(), col - g.FixedCols()), Qt::TextAlignmentRole)
                                .value<Qt::Alignment>();
    return bool(alineacion & Qt::AlignRight);
  };
  const auto revisar = [&] {
    for (int fila = 1; fila <= 2; ++fila)
      for (const int col : {9, 10, 11}) {
        SCOPED_TRACE(testing::Message() << fila << "," << col << " " << g.TextMatrix(fila, col).toStdString());
        EXPECT_FALSE(g.TextMatrix(fila, col).contains(u'.'));
        EXPECT_TRUE(aLaDerecha(fila, col));
      }
  };
  revisar();
  // Every amount of a column with the price decimals, as an edit writes them.
  EXPECT_EQ(g.TextMatrix(2, 9), QStringLiteral("80,50"));
  EXPECT_TRUE(g.TextMatrix(2, 10).contains(u',')) << g.TextMatrix(2, 10).toStdString();

  v.chkRetorno->setChecked(false);
  dobleClic(g.viewport(), centroDeCelda(g, 1, 10));
  ASSERT_TRUE(edt->isVisibleTo(&v));
  QTest::keyClick(edt, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edt, QStringLiteral("700,50"));
  EXPECT_EQ(edt->text(), QStringLiteral("700,50"));
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(g.TextMatrix(1, 10), QStringLiteral("700,50"));
  revisar();
  const QString idFila = g.TextMatrix(1, g.Cols() - 1);
  EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE ID = ") + idFila)), 700.5);
  EXPECT_EQ(importeRecorrido(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE ID = ") + idFila)), 800.5);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// A confirmed cell shows its amount as a loaded page shows it, whatever was
// typed (a whole number, fewer decimals), with the separators of Argentina
// as with the program's own: the list shown again reads the same.
TEST_P(Recorrido, LaCeldaConfirmadaTomaElFormatoDeSuColumna) {
  struct Separadores {
    vb::NumberSeparators antes = vb::numberSeparators();
    ~Separadores() { vb::setNumberSeparators(antes); }
  } restaurar;
  const struct {
    QChar decimal, miles;
    int col;
    const char* tecleado;
    double valor;
  } casos[] = {
      {u',', u'.', 12, "6100", 6100},  {u',', u'.', 12, "700,5", 700.5}, {u',', u'.', 10, "25", 25},
      {u'.', u',', 12, "6100", 6100},  {u'.', u',', 11, "512.3", 512.3},
  };
  const QStringList a = articulos(2);
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tecleado << " en " << c.col << " con '" << c.decimal.toLatin1() << "'");
    vb::setNumberSeparators({c.decimal, c.miles});
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 30, 130}, {a[1], 80.5, 25, 100.63}});
    mostrarActiva(v);
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    QLineEdit* edt = v.CvDbGrid1->txtEdit;
    v.chkRetorno->setChecked(false);
    dobleClic(g.viewport(), centroDeCelda(g, 1, c.col));
    ASSERT_TRUE(edt->isVisibleTo(&v));
    QTest::keyClick(edt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edt, QLatin1String(c.tecleado));
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_FALSE(edt->isVisibleTo(&v));
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    const QString mostrado = g.TextMatrix(1, c.col);
    EXPECT_EQ(mostrado, ConsultaPaginada::textoCelda(vb::Variant(vb::Currency::fromDouble(c.valor)), true));
    v.CvDbGrid1->LoadCvDBGrid();
    EXPECT_EQ(g.TextMatrix(1, c.col), mostrado) << "la lista mostrada de nuevo";
  }
}

// A click on a scroll bar (an arrow or the track, once or twice quickly) or
// in the grid's empty area below the rows or right of the columns moves the
// view only: the cursor stays on the cell the clerk chose, no editor opens
// and no reminder comes; typing then stores into that cell's article only.
TEST_P(Recorrido, LosClicsFueraDeLasCeldasNoMuevenElCursor) {
  const QStringList a = articulos(40);
  QList<Fila> filas;
  for (const QString& codigo : a) filas.append({codigo, 100, 30, 130});
  enum Donde { FlechaDerecha, FlechaAbajo, Riel, DebajoDeLasFilas, ALaDerechaDeLasColumnas };
  const struct {
    const char* nombre;
    Donde donde;
    int filas;  // the list's rows, so that the place exists
    bool doble;
  } casos[] = {
      {"flecha derecha", FlechaDerecha, 40, false}, {"flecha derecha, doble clic", FlechaDerecha, 40, true},
      {"flecha abajo", FlechaAbajo, 40, false},     {"flecha abajo, doble clic", FlechaAbajo, 40, true},
      {"riel vertical", Riel, 40, false},           {"debajo de la última fila", DebajoDeLasFilas, 3, false},
      {"debajo, doble clic", DebajoDeLasFilas, 3, true},
      {"a la derecha de la última columna", ALaDerechaDeLasColumnas, 3, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QStringLiteral("V"), filas.mid(0, c.filas));
    mostrarActiva(v);
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    QLineEdit* edt = v.CvDbGrid1->txtEdit;
    v.chkRetorno->setChecked(false);
    if (c.donde == ALaDerechaDeLasColumnas) {
      // Columns narrow enough to leave room on their right.
      for (int col = 1; col < g.Cols(); ++col) g.setColWidth(col, 300);
    }
    const QString antes = columna(QStringLiteral("SELECT IDARTICULO || ':' || CAST(PRECIO1 AS INT) || ':' || "
                                                 "CAST(PRECIO2 AS INT) FROM V_TARIFARIO WHERE IDLISTA = '  77' ORDER BY ID"))
                              .join(u'|');
    // Minorista of row 2 typed and confirmed: the cursor goes on to Mayorista.
    dobleClic(g.viewport(), centroDeCelda(g, 2, 11));
    g.setCol(11);
    ASSERT_TRUE(edt->isVisibleTo(&v));
    QTest::keyClick(edt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edt, QStringLiteral("620"));
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_FALSE(edt->isVisibleTo(&v));
    ASSERT_EQ(g.Row(), 2);
    ASSERT_EQ(g.Col(), 12);

    QWidget* donde = nullptr;
    QPoint punto;
    const auto flecha = [&](QScrollBar* barra, QStyle::SubControl parte) {
      QStyleOptionSlider opcion;
      opcion.initFrom(barra);
      opcion.orientation = barra->orientation();
      opcion.minimum = barra->minimum();
      opcion.maximum = barra->maximum();
      opcion.sliderPosition = barra->sliderPosition();
      opcion.sliderValue = barra->value();
      opcion.singleStep = barra->singleStep();
      opcion.pageStep = barra->pageStep();
      opcion.upsideDown = barra->invertedAppearance();
      if (barra->orientation() == Qt::Horizontal) opcion.state |= QStyle::State_Horizontal;
      donde = barra;
      punto = barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcion, parte, barra).center();
    };
    switch (c.donde) {
      case FlechaDerecha: flecha(g.horizontalScrollBar(), QStyle::SC_ScrollBarAddLine); break;
      case FlechaAbajo: flecha(g.verticalScrollBar(), QStyle::SC_ScrollBarAddLine); break;
      case Riel: flecha(g.verticalScrollBar(), QStyle::SC_ScrollBarAddPage); break;
      case DebajoDeLasFilas:
        donde = g.viewport();
        punto = {g.viewport()->width() / 3, g.viewport()->height() - 3};
        break;
      case ALaDerechaDeLasColumnas:
        donde = g.viewport();
        punto = {g.viewport()->width() - 3, g.viewport()->height() / 8};
        break;
    }
    ASSERT_TRUE(donde->isVisible()) << "el lugar está a la vista";
    ASSERT_FALSE(punto.isNull());
    if (donde == g.viewport()) {
      const QModelIndex bajo = g.indexAt(punto);
      ASSERT_FALSE(bajo.isValid()) << "el punto está fuera de las celdas";
    }
    if (c.doble)
      dobleClic(donde, punto);
    else
      QTest::mouseClick(donde, Qt::LeftButton, {}, punto);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 12);
    EXPECT_FALSE(edt->isVisibleTo(&v)) << "ningún editor se abrió";
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    ui::Script::clear();

    // Typing now goes to Mayorista of row 2, and only there.
    QTest::keyClicks(&g, QStringLiteral("7"));
    ASSERT_TRUE(edt->isVisibleTo(&v));
    QTest::keyClicks(edt, QStringLiteral("00"));
    QTest::keyClick(edt, Qt::Key_Return);
    QStringList esperado = antes.split(u'|');
    QStringList partes = esperado[1].split(u':');
    partes[1] = QStringLiteral("620");
    partes[2] = QStringLiteral("700");
    esperado[1] = partes.join(u':');
    EXPECT_EQ(columna(QStringLiteral("SELECT IDARTICULO || ':' || CAST(PRECIO1 AS INT) || ':' || "
                                     "CAST(PRECIO2 AS INT) FROM V_TARIFARIO WHERE IDLISTA = '  77' ORDER BY ID")),
              esperado);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    ui::Script::clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Recorrido, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
