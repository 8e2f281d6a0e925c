// The events handed to the host, with their by-reference arguments, and
// turning the page from the keyboard.
#include "GridPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace gridprueba {
namespace {

using Eventos = PruebaGrid;

const QString kArticulosEventos = QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO WHERE IDLISTA = '   1'");

void activar(QWidget* ventana, QWidget* foco) {
  ventana->activateWindow();
  QApplication::setActiveWindow(ventana);
  foco->setFocus();
  QCoreApplication::processEvents();
}

TEST_P(Eventos, ElEditorEntregaSusTeclasPorReferencia) {
  CvDbGrid& g = grilla(kArticulosEventos, 10);
  g.LoadCvDBGrid();
  QStringList vistos;
  QObject::connect(&g, &CvDbGrid::txtEditKeyDown, [&](std::int16_t& KeyCode, std::int16_t&) {
    if (KeyCode == 46) KeyCode = 0;  // the host keeps Delete for itself
  });
  QObject::connect(&g, &CvDbGrid::txtEditKeyPress, [&](std::int16_t& KeyAscii) {
    vistos << QString(QChar(KeyAscii));
    if (KeyAscii == 'x') KeyAscii = 0;
    if (KeyAscii == 'a') KeyAscii = 'b';
  });
  int entradas = 0, salidas = 0;
  QObject::connect(&g, &CvDbGrid::txtEditGotFocus, [&] { ++entradas; });
  QObject::connect(&g, &CvDbGrid::txtEditLostFocus, [&] { ++salidas; });

  g.txtEdit->show();
  activar(ventana_.get(), g.txtEdit);
  ASSERT_TRUE(g.txtEdit->hasFocus());
  EXPECT_EQ(entradas, 1);
  EXPECT_EQ(g.txtEdit->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_TRUE(g.txtEdit->font().bold());

  QTest::keyClicks(g.txtEdit, QStringLiteral("xaz"));
  EXPECT_EQ(vistos, (QStringList{"x", "a", "z"}));
  EXPECT_EQ(g.txtEdit->text(), QStringLiteral("bz"));
  g.txtEdit->setCursorPosition(0);
  QTest::keyClick(g.txtEdit, Qt::Key_Delete);
  EXPECT_EQ(g.txtEdit->text(), QStringLiteral("bz"));

  g.MsFlexGrid->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(salidas, 1);
  EXPECT_EQ(g.txtEdit->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_FALSE(g.txtEdit->font().bold());
}

// Down twice on the last row turns the page, Up twice on the first row turns
// it back, Page Down goes forward; a host that takes the key stops all that.
TEST_P(Eventos, LasFlechasEnElBordeDeLaPaginaPasanDePagina) {
  CvDbGrid& g = grilla(kArticulosEventos, 20);
  g.LoadCvDBGrid();
  bool tomarTecla = true;
  int teclas = 0;
  QObject::connect(&g, &CvDbGrid::MSFlexGridKeyDown, [&](std::int16_t& KeyCode, std::int16_t&) {
    ++teclas;
    if (tomarTecla) KeyCode = 0;
  });
  activar(ventana_.get(), g.MsFlexGrid);
  const int ultima = g.MsFlexGrid->Rows() - 1;
  g.MsFlexGrid->setRow(ultima);

  QTest::keyClick(g.MsFlexGrid, Qt::Key_Down);
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Down);
  EXPECT_EQ(teclas, 2);
  EXPECT_EQ(g.PaginaActual(), 1);
  EXPECT_EQ(g.MsFlexGrid->Row(), ultima);

  tomarTecla = false;
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Down);
  EXPECT_EQ(g.PaginaActual(), 1) << "la primera pulsación sólo arma el contador";
  sentencias();
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Down);
  EXPECT_EQ(g.PaginaActual(), 2);
  EXPECT_EQ(sentencias().size(), 1);
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 0), QStringLiteral("21"));

  g.MsFlexGrid->setRow(1);
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Up);
  EXPECT_EQ(g.PaginaActual(), 2);
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Up);
  EXPECT_EQ(g.PaginaActual(), 1);

  QTest::keyClick(g.MsFlexGrid, Qt::Key_PageDown);
  EXPECT_EQ(g.PaginaActual(), 2);
  QTest::keyClick(g.MsFlexGrid, Qt::Key_PageUp);
  EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_P(Eventos, RelevoDeLaGrillaYPaginaPorReferencia) {
  CvDbGrid& g = grilla(kArticulosEventos, 20);
  // The page number is the control's own: a handler that changes it changes the current page.
  auto cambio = QObject::connect(&g, &CvDbGrid::PaginaCargada, [](std::int16_t& PageNumber) { PageNumber = 3; });
  g.LoadCvDBGrid();
  EXPECT_EQ(g.PaginaActual(), 3);
  QObject::disconnect(cambio);

  g.pPintaFilaSel = true;
  std::int16_t boton = 0;
  int clics = 0, entradas = 0, dobles = 0;
  QObject::connect(&g, &CvDbGrid::MSFlexGridMouseDown, [&](std::int16_t& Button, std::int16_t&, float&, float&) {
    boton = Button;
  });
  QObject::connect(&g, &CvDbGrid::MsFlexGridClick, [&] { ++clics; });
  QObject::connect(&g, &CvDbGrid::MsFlexGridEnterCell, [&] { ++entradas; });
  QObject::connect(&g, &CvDbGrid::MsFlexGridDblClick, [&] { ++dobles; });
  activar(ventana_.get(), g.MsFlexGrid);
  g.MsFlexGrid->setRow(2);
  g.MsFlexGrid->setCol(1);
  const QPoint centro(g.MsFlexGrid->CellLeft() / 15 + 5, g.MsFlexGrid->CellTop() / 15 + 5);
  g.MsFlexGrid->setRow(1);
  entradas = 0;
  QTest::mouseClick(g.MsFlexGrid->viewport(), Qt::LeftButton, {},
                    g.MsFlexGrid->viewport()->mapFrom(g.MsFlexGrid, centro));
  EXPECT_EQ(boton, 1);
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(entradas, 1);
  EXPECT_EQ(g.MsFlexGrid->Row(), 2);
  EXPECT_EQ(g.MsFlexGrid->CellBackColor(), 0xFFFF00);
  EXPECT_TRUE(g.MsFlexGrid->CellFontBold());
  QTest::mouseDClick(g.MsFlexGrid->viewport(), Qt::LeftButton, {},
                     g.MsFlexGrid->viewport()->mapFrom(g.MsFlexGrid, centro));
  EXPECT_EQ(dobles, 1);
  // Leaving the cell clears its highlight; the cell entered takes it.
  g.MsFlexGrid->setRow(3);
  const auto* modelo = qobject_cast<const ui::FlexGridModel*>(g.MsFlexGrid->model());
  ASSERT_NE(modelo, nullptr);
  EXPECT_EQ(modelo->format(2, 1).back, 0xFFFFFF);
  EXPECT_EQ(modelo->format(3, 1).back, 0xFFFF00);
}

INSTANTIATE_TEST_SUITE_P(Motores, Eventos, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
