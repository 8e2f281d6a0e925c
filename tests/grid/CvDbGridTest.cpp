// The control as a whole: its designer properties, its layout, its life
// beside the shared connection, the totals row and its look.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace gridprueba {
namespace {

TEST(CvDbGridDiseno, ValoresNuevosLeidosYGuardados) {
  CvDbGrid nueva;
  EXPECT_EQ(nueva.PageSize(), 4000);
  EXPECT_FALSE(nueva.AnchoColFijo());
  EXPECT_FALSE(nueva.isEnabled()) << "enabled by the first load";

  // A stored design without the keys gives the readers' defaults.
  CvDbGrid leida;
  leida.ReadProperties(ui::PropertyBag{});
  EXPECT_EQ(leida.PageSize(), 5);
  EXPECT_TRUE(leida.AnchoColFijo());
  EXPECT_EQ(leida.PrimaryKey(), QStringLiteral("ID"));
  EXPECT_EQ(leida.FormatDate(), 103);

  QStringList cambios;
  QObject::connect(&nueva, &CvDbGrid::PropertyChanged, [&](const QString& n) { cambios << n; });
  nueva.setSql(QStringLiteral("SELECT A FROM T"));
  EXPECT_EQ(nueva.sql(), QStringLiteral("SELECT A FROM T "));
  nueva.setFind(1);
  nueva.setFind(1);
  const QList<QAction*> buscar = nueva.MenuBuscar->actions();
  EXPECT_EQ(buscar[0]->text(), QStringLiteral("» Buscar en Página Actual"));
  EXPECT_EQ(buscar[1]->text(), QStringLiteral("Buscar en todas las Páginas"));
  EXPECT_EQ(cambios, (QStringList{"sql", "Find", "Find"}));

  ui::PropertyBag bolsa;
  nueva.WriteProperties(bolsa);
  EXPECT_TRUE(bolsa.Contains(QStringLiteral("Find")));
  EXPECT_FALSE(bolsa.Contains(QStringLiteral("Order")));
  EXPECT_FALSE(bolsa.Contains(QStringLiteral("AlignCommandBar")));
  EXPECT_TRUE(bolsa.Contains(QStringLiteral("PageSize")));
  CvDbGrid copia;
  copia.ReadProperties(ui::PropertyBag::fromJson(bolsa.toJson()));
  EXPECT_EQ(copia.sql(), nueva.sql());
  EXPECT_EQ(copia.Find(), 1);
  EXPECT_EQ(copia.PageSize(), 4000);
  EXPECT_EQ(copia.MenuBuscar->actions()[0]->text(), QStringLiteral("» Buscar en Página Actual"));

  // Lower layers reach the control by its class name and Qt properties.
  EXPECT_STREQ(copia.metaObject()->className(), "CvDbGrid");
  EXPECT_TRUE(copia.setProperty("PageSize", 250));
  EXPECT_EQ(copia.PageSize(), 250);
  EXPECT_FALSE(copia.setProperty("PageSize", QStringLiteral("muchas")));
}

TEST(CvDbGridDiseno, UbicacionAlCambiarDeTamano) {
  CvDbGrid g;
  g.show();
  g.resize(ui::TwipsToPixels(QSize(12000, 7500)));
  EXPECT_EQ(g.MsFlexGrid->width(), ui::TwipsToPixels(12000 - 100));
  EXPECT_EQ(g.FrmComandos->y(), ui::TwipsToPixels(g.MsFlexGrid->Top() + g.MsFlexGrid->Height() + 100));
  const QSize grilla = g.MsFlexGrid->size();
  g.setAlignCommandBar(5);
  g.setAlignFilterBar(7);
  g.resize(ui::TwipsToPixels(QSize(9000, 6000)));
  EXPECT_EQ(g.MsFlexGrid->size(), grilla) << "unknown alignments leave the grid as it is";
  EXPECT_EQ(g.FrmComandos->y(), ui::TwipsToPixels(g.MsFlexGrid->Top() + g.MsFlexGrid->Height() + 100));
}

using Vida = PruebaGrid;

// The shared connection belongs to the program: a grid going away leaves it open.
TEST_P(Vida, DestruirLaGrillaDejaLaConexionAbierta) {
  DB_Dll* antes = &db();
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO WHERE IDLISTA = '   1'"), 10);
  g.pConnString = QStringLiteral("cadena del anfitrión");
  sentencias();
  g.setConString(QStringLiteral("otra cadena"));
  EXPECT_EQ(g.ConString(), QStringLiteral("cadena del anfitrión"));
  EXPECT_TRUE(sentencias().isEmpty());
  g.LoadCvDBGrid();
  ventana_.reset();
  grilla_ = nullptr;
  EXPECT_EQ(&sesion().gDB(), antes);
  EXPECT_TRUE(sesion().gDB().gOpenFlag);
  EXPECT_FALSE(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")).isEmpty());
}

TEST_P(Vida, TotalesSombreadoYFilaFinal) {
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA (ID int NOT NULL PRIMARY KEY, Importe money NULL, Saldo money NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, Importe, Saldo) VALUES (1, 10, 1), (2, 2.5, 1), (3, 1, 1)"));
  CvDbGrid& g = grilla(QStringLiteral("SELECT Importe, Saldo FROM PRUEBA"), 50);
  g.pCamposTotalizar = QStringLiteral("Importe,Saldo");
  g.pColorIntercalado = true;
  g.LoadCvDBGrid();
  const ui::FlexGrid* m = g.MsFlexGrid;
  const auto* formatos = qobject_cast<const ui::FlexGridModel*>(m->model());
  ASSERT_EQ(m->Rows(), 5);
  EXPECT_EQ(m->TextMatrix(1, 1), QStringLiteral("          10.00"));
  EXPECT_EQ(m->TextMatrix(2, 1), QStringLiteral("           2.50"));
  EXPECT_EQ(m->TextMatrix(4, 1), QStringLiteral("          13.50"));
  EXPECT_EQ(m->TextMatrix(4, 2), QStringLiteral("           3.00"));
  EXPECT_EQ(m->TextMatrix(4, 0), QString()) << "the totals row has no ordinal";
  EXPECT_EQ(formatos->format(4, 1).back, 0xFFFF);
  EXPECT_EQ(formatos->format(4, 2).back, 0xFFFF);
  EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: 4"));
  for (int c = 1; c < m->Cols(); ++c) {
    EXPECT_EQ(formatos->format(2, c).back, ui::vbButtonFace);
    EXPECT_EQ(formatos->format(1, c).back, 0);
    EXPECT_EQ(formatos->format(3, c).back, 0);
  }
  EXPECT_EQ(formatos->format(2, 0).back, 0);

  // The final row: Importe minus Saldo (taken in column order) under "Saldo".
  g.gTotalFinal = true;
  g.gOperacion = QStringLiteral("-");
  g.gColumnaTotalF = QStringLiteral("Saldo");
  g.CargarGrid();
  ASSERT_EQ(m->Rows(), 6);
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(m->TextMatrix(5, 2)).toString(), QStringLiteral("10.5"));
  EXPECT_EQ(m->TextMatrix(5, 1), QStringLiteral("Saldo"));
  EXPECT_EQ(formatos->format(5, 2).back, 0xFFFF00);
  EXPECT_EQ(g.gColorTot, 0xFFFF00);
  EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: 5"));
}

// The grid over the demo price list, drawn offscreen; KT_GRID_PNG names a
// file to keep the picture in.
TEST_P(Vida, DibujoDeLaGrillaSobreLaListaDePrecios) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO as Artículo , DESCRIPCIONARTICULO as Descripción , COSTO, "
                                      "PRECIO1 AS [Lista 1], PRECIO2 AS [Lista 2], FHOFERTADESDE as Oferta FROM "
                                      "VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'"),
                       25);
  ventana_->resize(1150, 600);
  g.setGeometry(0, 0, 1150, 600);
  g.pColorIntercalado = true;
  g.setAnchoColFijo(false);
  g.setColumnas(true);
  g.LoadCvDBGrid();
  g.cmdSiguiente_Click();
  g.MsFlexGrid->setCol(g.IndexColGrid(QStringLiteral("Lista 1"), g.MsFlexGrid));
  g.ImgOrdenDesc_Click();
  const QImage imagen = g.grab().toImage();
  ASSERT_FALSE(imagen.isNull());
  // The date shown under an alias is converted from its source column.
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 25);
  const QStringList precios = columna(QStringLiteral(
      "SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '   1' ORDER BY PRECIO1 DESC, ID"));
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(g.MsFlexGrid->TextMatrix(1, 4)),
            corwprint::Utilidades::instancia().ValorMoneda(precios.value(25)));
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 2 de %1").arg(g.UltimaPagina()));
  EXPECT_GT(g.MsFlexGrid->ColWidth(2), g.MsFlexGrid->ColWidth(3)) << "fitted to the longer descriptions";
  const QString destino = qEnvironmentVariable("KT_GRID_PNG");
  if (!destino.isEmpty() && !esPg()) imagen.save(destino);
}

INSTANTIATE_TEST_SUITE_P(Motores, Vida, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
