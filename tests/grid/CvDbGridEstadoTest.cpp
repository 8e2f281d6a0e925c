// The window-state routines reach the grid by names only: the real control
// answers to them, and its page size, column choice and widths saved with its
// window come back on a new window.
#include "GridPrueba.h"

#include "config/ControlesFormulario.h"
#include "config/EstadoFormulario.h"
#include "config/NombresGrilla.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"
#include "platform/ui/FlexGrid.h"

namespace gridprueba {
namespace {

TEST(CvDbGridNombres, ElControlRespondeALosNombresDeLaConfiguracion) {
  QWidget ventana;
  auto* g = new CvDbGrid(&ventana);
  EXPECT_STREQ(g->metaObject()->className(), nombresgrilla::kTipo);
  EXPECT_EQ(controles::TipoControl(g), QString::fromLatin1(nombresgrilla::kTipo));
  EXPECT_EQ(g->findChild<ui::FlexGrid*>(QString::fromLatin1(nombresgrilla::kGrillaInterna)), g->MsFlexGrid);
  EXPECT_TRUE(controles::ControlesDe(&ventana).contains(g));
  EXPECT_FALSE(controles::ControlesDe(&ventana).contains(g->MsFlexGrid)) << "the inner grid is the control's own";
  ASSERT_TRUE(g->setProperty(nombresgrilla::kPageSize, 150));
  EXPECT_EQ(g->PageSize(), 150);
  ASSERT_TRUE(g->setProperty(nombresgrilla::kCamposSel, QStringLiteral("[A], ID")));
  EXPECT_EQ(g->CamposSel(), QStringLiteral("[A], ID"));
  EXPECT_EQ(g->property(nombresgrilla::kPageSize).toInt(), 150);
}

using EstadoGrilla = PruebaGrid;

TEST_P(EstadoGrilla, PaginaEleccionYAnchosSeGuardanYVuelven) {
  sesion().gUsuarioLogeado = QStringLiteral("ANA");
  {
    CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO, COSTO FROM V_TARIFARIO"), 25);
    g.LoadCvDBGrid();
    ASSERT_EQ(g.MsFlexGrid->Cols(), 5);
    g.setPageSize(150);
    g.setCamposSel(QStringLiteral("[IDARTICULO], [COSTO], ID"));
    for (int c = 0; c < 4; ++c) g.MsFlexGrid->setColWidth(c, 1000 + 100 * c);
    GuardaUltimosValoresDB(ventana_.get());
  }
  CvDbGrid& otra = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO, COSTO FROM V_TARIFARIO"), 25);
  otra.MsFlexGrid->setCols(5);
  RecuperaUltimosValoresDB(ventana_.get());
  EXPECT_EQ(otra.PageSize(), 150);
  EXPECT_EQ(otra.CamposSel(), QStringLiteral("[IDARTICULO], [COSTO], ID"));
  EXPECT_EQ(otra.MsFlexGrid->ColWidth(0), 1000);
  EXPECT_EQ(otra.MsFlexGrid->ColWidth(3), 1300);
  EXPECT_EQ(otra.MsFlexGrid->ColWidth(4), 0) << "the key column is saved hidden";
}

INSTANTIATE_TEST_SUITE_P(Motores, EstadoGrilla, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
