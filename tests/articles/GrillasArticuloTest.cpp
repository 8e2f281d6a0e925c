// The detail grids edited in place: their layout, the floating editor, the
// keys of grids and editors, the product's cost, the percentage mode, the
// production flag and the custom-attribute list.
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class GrillaArticulo : public articulosprueba::PruebaArticulos {
 protected:
  frmMA_Articulos& v() {
    if (!ventana_) ventana();
    return *ventana_;
  }
  // Fills a components row: code, description, unit, quantity, class, cost.
  void fila(int r, std::initializer_list<const char*> celdas) {
    ui::FlexGrid* g = v().MSFlexGrid2;
    if (g->Rows() <= r) g->setRows(r + 1);
    int c = 0;
    for (const char* t : celdas) v().PonCelda(g, r, c++, QString::fromUtf8(t));
  }
};

TEST_P(GrillaArticulo, LayoutByTheGridsWidthAndThePercentageMode) {
  v().MSFlexGrid2->setWidth(8955);
  v().MSFlexGrid4->setWidth(8955);
  v().InicializaGrids();
  EXPECT_EQ(v().MSFlexGrid2->Cols(), 6);
  EXPECT_EQ(v().MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(v().MSFlexGrid2->ColWidth(0), 992);
  EXPECT_EQ(v().MSFlexGrid2->ColWidth(1), 2992);
  EXPECT_EQ(v().MSFlexGrid4->ColWidth(3), 1291);
  EXPECT_EQ(v().MSFlexGrid4->ColWidth(1), 3291);
  EXPECT_EQ(v().MSFlexGrid2->TextMatrix(0, 3), QStringLiteral("Cant."));
  EXPECT_EQ(v().MSFlexGrid4->TextMatrix(0, 4), QStringLiteral("Costo"));

  fila(1, {"7", "X", "   1", "2"});
  v().PonCelda(v().MSFlexGrid4, 1, 0, QStringLiteral("   1"));
  v().ChkInsumosPorPorcentaje->setChecked(true);  // switching empties both grids
  EXPECT_EQ(v().MSFlexGrid2->TextMatrix(0, 3), QStringLiteral("Porc."));
  EXPECT_EQ(v().MSFlexGrid2->TextMatrix(0, 4), QString());
  EXPECT_EQ(v().MSFlexGrid2->TextMatrix(1, 0), QString());
  EXPECT_EQ(v().MSFlexGrid4->TextMatrix(1, 0), QString());
  EXPECT_FALSE(v().lblAcumPorcentaje->isHidden());
}

TEST_P(GrillaArticulo, EnterMovesTheCursorByGridAndColumn) {
  struct Caso {
    const char* nombre;
    int grilla;  // 2 components, 4 tasks, 5 attributes
    int col;
    const char* codigo;
    int filaEsperada;
    int colEsperada;
    int filasEsperadas;
  };
  const Caso casos[] = {
      {"code to quantity", 2, 0, "7", 1, 3, 3},
      {"free text to description", 2, 0, "*", 1, 1, 3},
      {"quantity to next row", 2, 3, "7", 2, 0, 3},
      {"class one to the right", 2, 4, "7", 1, 5, 3},
      {"task code to minutes", 4, 0, "1", 1, 2, 3},
      {"minutes to seconds", 4, 2, "1", 1, 3, 3},
      {"seconds to next row", 4, 3, "1", 2, 0, 3},
  };
  for (const Caso& c : casos) {
    v().InicializaGrids();
    ui::FlexGrid* g = c.grilla == 2 ? v().MSFlexGrid2 : v().MSFlexGrid4;
    QLineEdit* ed = c.grilla == 2 ? v().TxtEdit2 : v().txtEdit3;
    g->setRows(3);
    v().PonCelda(g, 1, 0, QString::fromLatin1(c.codigo));
    g->setRow(1);
    g->setCol(c.col);
    v().EditKeyCode(g, ed, 13, 0);
    EXPECT_EQ(g->Row(), c.filaEsperada) << c.nombre;
    EXPECT_EQ(g->Col(), c.colEsperada) << c.nombre;
    EXPECT_EQ(g->Rows(), c.filasEsperadas) << c.nombre;
  }
  // On the last row Enter adds a row in the components grid and stays in the
  // attribute list.
  v().InicializaGrids();
  v().MSFlexGrid2->setRow(1);
  v().MSFlexGrid2->setCol(3);
  v().EditKeyCode(v().MSFlexGrid2, v().TxtEdit2, 13, 0);
  EXPECT_EQ(v().MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(v().MSFlexGrid2->Row(), 2);
  ui::FlexGrid* a = v().MSFlexGrid5;
  a->setRows(3);
  a->setRow(2);
  a->setCol(1);
  v().EditKeyCode(a, v().txtEdit, 13, 0);
  EXPECT_EQ(a->Row(), 2);
  EXPECT_EQ(a->Rows(), 3);
}

TEST_P(GrillaArticulo, TheEditorOpensWithTheKeyOrTheCellsTextAndSkipsLockedCells) {
  fila(1, {"7", "YERBA", "   1", "12"});
  ui::FlexGrid* g = v().MSFlexGrid2;
  g->setRow(1);
  g->setCol(3);
  v().MsflexGridEdt(g, v().TxtEdit2, '5');
  EXPECT_FALSE(v().TxtEdit2->isHidden());
  EXPECT_EQ(v().TxtEdit2->text(), QStringLiteral("5"));
  EXPECT_EQ(ui::DataField(v().TxtEdit2), QStringLiteral("INSUMO_Cantidad"));
  v().TxtEdit2->setVisible(false);
  v().MsflexGridEdt(g, v().TxtEdit2, 32);  // a double click
  EXPECT_EQ(v().TxtEdit2->text(), QStringLiteral("12"));
  EXPECT_EQ(v().TxtEdit2->cursorPosition(), 2);
  v().TxtEdit2->setVisible(false);

  // The description of a stored component is not typed: the cursor moves on.
  g->setCol(1);
  v().MsflexGridEdt(g, v().TxtEdit2, 'A');
  EXPECT_TRUE(v().TxtEdit2->isHidden());
  EXPECT_EQ(g->Col(), 2);

  // An attribute's name is never typed over.
  ui::FlexGrid* a = v().MSFlexGrid5;
  a->setRows(2);
  a->setRow(1);
  a->setCol(0);
  v().MsflexGridEdt(a, v().txtEdit, 'X');
  EXPECT_TRUE(v().txtEdit->isHidden());
}

TEST_P(GrillaArticulo, RowKeysDeleteAndInsert) {
  ui::FlexGrid* g = v().MSFlexGrid2;
  fila(1, {"A"});
  g->setRow(1);
  v().MsflexKey(g, 46);
  EXPECT_EQ(g->Rows(), 2) << "the single data row stays";
  v().MsflexKey(g, 45);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), QString());
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("A"));
  g->setRow(1);
  v().MsflexKey(g, 46);
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("A"));
}

TEST_P(GrillaArticulo, DecimalSeparatorOutsideTheCodeColumnAndOnlyOnce) {
  const QString sep = corwprint::CamposForm::instancia().CaracterDecimal();
  ui::FlexGrid* g = v().MSFlexGrid2;
  g->setRow(1);
  g->setCol(3);
  v().TxtEdit2->setText(QStringLiteral("12"));
  int k = ',';
  v().Editor_KeyPress(v().TxtEdit2, k);
  EXPECT_EQ(k, sep.at(0).unicode());
  v().TxtEdit2->setText(QStringLiteral("12") + sep + QStringLiteral("5"));
  k = '.';
  v().Editor_KeyPress(v().TxtEdit2, k);
  EXPECT_EQ(k, 0);
  g->setCol(0);
  k = '.';
  v().Editor_KeyPress(v().TxtEdit2, k);
  EXPECT_EQ(k, '.');
}

TEST_P(GrillaArticulo, EscDropsTheTextLeavingTheCellKeepsIt) {
  ui::FlexGrid* g = v().MSFlexGrid4;
  g->setRow(1);
  g->setCol(1);
  v().MsflexGridEdt(g, v().txtEdit3, 'C');
  int esc = 27;
  v().Editor_KeyDown(v().txtEdit3, esc, 0);
  EXPECT_TRUE(v().txtEdit3->isHidden());
  EXPECT_EQ(g->TextMatrix(1, 1), QString());
  v().MsflexGridEdt(g, v().txtEdit3, 'C');
  v().txtEdit3->setText(QStringLiteral("CORTE"));
  v().Grilla_LeaveCell(g);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("CORTE"));
  EXPECT_TRUE(v().txtEdit3->isHidden());
}

TEST_P(GrillaArticulo, ProductCostFromComponentsAndTasks) {
  configurar(QStringLiteral("CANTIDADDECIMALESARTICULOS"), QStringLiteral("2"));
  frmMA_Articulos& w = ventana();
  w.InicializaGrids();
  fila(1, {"7", "A", "   1", "1", "0", "10.50"});
  fila(2, {"8", "B", "   1", "1", "0", "2.25"});
  w.PonCelda(w.MSFlexGrid4, 1, 4, QStringLiteral("3"));
  w.chkCosto->setChecked(true);
  w.CalculaCostoConInsumos();
  const QString esperado = QStringLiteral("15") + corwprint::CamposForm::instancia().CaracterDecimal() +
                           QStringLiteral("75");
  EXPECT_EQ(w.lblCosto->text(), esperado);
  EXPECT_EQ(w.txtFields.ByDataField(QStringLiteral("CostoInsumos"))->text(), esperado);
  EXPECT_EQ(w.txtFields.ByDataField(QStringLiteral("Costo"))->text(), esperado);
  EXPECT_FALSE(w.lblCosto->isHidden());
  w.chkCosto->setChecked(false);
  EXPECT_TRUE(w.lblCosto->isHidden());
}

TEST_P(GrillaArticulo, ProductionFlagLocksTheOriginAndTasksEditorMirrors) {
  QLineEdit* origen = v().txtFields.ByDataField(QStringLiteral("Procedencia"));
  origen->setText(QStringLiteral("CHINA"));
  v().ChkProduccion->setChecked(true);
  EXPECT_EQ(origen->text(), QStringLiteral("PRODUCCION"));
  EXPECT_FALSE(origen->isEnabled());
  v().ChkProduccion->setChecked(false);
  EXPECT_EQ(origen->text(), QString());
  EXPECT_TRUE(origen->isEnabled());

  ui::FlexGrid* t = v().MSFlexGrid4;
  t->setRow(1);
  t->setCol(2);
  v().MsflexGridEdt(t, v().txtEdit3, 32);
  v().ReflejarTarea = false;
  v().txtEdit3->setText(QStringLiteral("15"));
  EXPECT_EQ(t->TextMatrix(1, 2), QString());
  v().ReflejarTarea = true;
  v().txtEdit3->setText(QStringLiteral("25"));
  EXPECT_EQ(t->TextMatrix(1, 2), QStringLiteral("25"));
  // Entering another cell empties the hidden editor without erasing that cell.
  int esc = 27;
  v().Editor_KeyDown(v().txtEdit3, esc, 0);
  v().PonCelda(t, 1, 3, QStringLiteral("40"));
  t->setCol(3);
  v().Grilla_EnterCell(t);
  EXPECT_EQ(t->TextMatrix(1, 3), QStringLiteral("40"));
}

TEST_P(GrillaArticulo, CustomAttributesAreThePlainPColumns) {
  ado::Recordset rs;
  sesion().gDB().AbrirRecordset(
      QStringLiteral("SELECT 'Rojo ' AS P_Color, 'Verdadero' AS p_importado, 'Falso' AS P_FRAGIL, NULL AS P_NOTA, "
                     "1 AS PRECIO1, 'x' AS \"P_A B\" FROM TA_MONEDAS WHERE CODIGO = '   1'"),
      rs);
  ASSERT_FALSE(rs.Eof());
  ui::FlexGrid* g = v().MSFlexGrid5;
  const articulos::ArticuloLeido fila = articulos::ArticuloLeido::DeFila(rs);
  v().AsignarPersonalizados(g, common::ColumnasTabla(rs), &fila);
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Campo"));
  const QStringList esperado{QStringLiteral("Color|Rojo"), QStringLiteral("importado|1"), QStringLiteral("FRAGIL|0"),
                             QStringLiteral("NOTA|")};
  for (int r = 1; r < 5; ++r) EXPECT_EQ(g->TextMatrix(r, 0) + u'|' + g->TextMatrix(r, 1), esperado.at(r - 1));
  v().AsignarPersonalizados(g, common::ColumnasTabla(rs), nullptr);
  EXPECT_EQ(g->TextMatrix(1, 1), QString());
}

INSTANTIATE_TEST_SUITE_P(Motores, GrillaArticulo, KT_MOTORES);

}  // namespace
