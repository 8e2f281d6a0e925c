// The window-state routines reach the grid by names only: the real control
// answers to them, and its page size, column choice and widths saved with its
// window come back on a new window.
#include "GridPrueba.h"

#include "config/widgets/ControlesFormulario.h"
#include "config/widgets/EstadoFormulario.h"
#include "config/NombresGrilla.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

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

// The old choice goes and the new one comes in one transaction: an insert the
// database refuses is reported and the choice saved before stays.
TEST_P(EstadoGrilla, UnaEleccionQueNoSeGuardaConservaLaAnterior) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, COSTO FROM V_TARIFARIO"), 25);
  g.setCamposSel(QStringLiteral("[IDARTICULO], ID"));
  g.GrabaCampos();
  const QString guardada = QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = 'CamposSel'");
  ASSERT_EQ(vb::Trim(valor(guardada)), QStringLiteral("[IDARTICULO]| ID"));
  QString error;
  ASSERT_TRUE(directo(esPg() ? QStringLiteral("CREATE OR REPLACE FUNCTION kt_falla() RETURNS trigger AS $$ BEGIN "
                                              "IF position('FALLA' in (NEW.valor::text COLLATE \"C\")) > 0 THEN "
                                              "RAISE EXCEPTION 'falla'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                                              "CREATE TRIGGER kt_falla BEFORE INSERT ON ta_config_form FOR EACH ROW "
                                              "EXECUTE FUNCTION kt_falla()")
                             : QStringLiteral("CREATE TRIGGER kt_falla BEFORE INSERT ON TA_CONFIG_FORM WHEN "
                                              "instr(NEW.VALOR, 'FALLA') > 0 BEGIN SELECT RAISE(ABORT, 'falla'); END"),
                      &error))
      << error.toStdString();
  ui::Script::clear();
  g.setCamposSel(QStringLiteral("[FALLA], ID"));
  g.GrabaCampos();
  EXPECT_EQ(vb::Trim(valor(guardada)), QStringLiteral("[IDARTICULO]| ID"));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  EXPECT_EQ(ui::Script::prompts().filter(QStringLiteral("Ha ocurrido el Siguiente Error")).size(), 1)
      << ui::Script::prompts().join(u'\n').toStdString();
  if (esPg()) {
    EXPECT_TRUE(directo(QStringLiteral("DROP TRIGGER kt_falla ON ta_config_form"), &error)) << error.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, EstadoGrilla, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
