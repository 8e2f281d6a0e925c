// The column chooser and the choice kept in TA_CONFIG_FORM.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/widgets/CvDbGrid.h"
#include "grid/widgets/FrmCampos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QListWidget>
#include <QPushButton>

namespace gridprueba {
namespace {

using Columnas = PruebaGrid;

const QString kPrecios = QStringLiteral(
    "SELECT IDARTICULO, DESCRIPCIONARTICULO, Precio1 AS [Lista 1], COSTO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'");

struct Entrada {
  QString texto;
  bool marcada;
  bool operator==(const Entrada&) const = default;
};
void PrintTo(const Entrada& e, std::ostream* os) { *os << e.texto.toStdString() << (e.marcada ? " [x]" : " [ ]"); }

std::vector<Entrada> entradas(const FrmCampos& f) {
  std::vector<Entrada> salida;
  for (int i = 0; i < f.LstLista->count(); ++i)
    salida.push_back({f.LstLista->item(i)->text(), f.LstLista->item(i)->checkState() == Qt::Checked});
  return salida;
}

void marcar(FrmCampos& f, const QString& texto) {
  f.LstLista->findItems(texto, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
}

QStringList encabezados(const CvDbGrid& g) {
  QStringList t;
  for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) t << g.MsFlexGrid->TextMatrix(0, c);
  return t;
}

TEST_P(Columnas, LaEleccionSeGuardaPorUsuarioYVuelveAPaginar) {
  CvDbGrid& g = grilla(kPrecios, 50);
  g.setColumnas(true);
  g.LoadCvDBGrid();
  ASSERT_FALSE(g.cmdColumnas->isHidden());

  std::vector<Entrada> alAbrir;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<FrmCampos*>(w);
    ASSERT_NE(f, nullptr);
    alAbrir = entradas(*f);
    marcar(*f, QStringLiteral("IDARTICULO"));
    marcar(*f, QStringLiteral("Lista 1"));
    f->LstLista->setCurrentRow(2);  // "Lista 1" to the top, keeping its mark
    f->ImgSube_Click();
    f->ImgSube_Click();
    f->ImgSube_Click();  // already first: nothing
    f->CmdAplica_Click();
  });
  g.cmdColumnas_Click();
  EXPECT_EQ(alAbrir, (std::vector<Entrada>{{"IDARTICULO", false}, {"DESCRIPCIONARTICULO", false}, {"Lista 1", false},
                                           {"COSTO", false}}))
      << "the key column is never offered";
  // (the page load keeps the list with its commas as "|")
  EXPECT_EQ(g.CamposSel(), QStringLiteral("[Lista 1]| [IDARTICULO]| ID"));
  EXPECT_EQ(g.CamposSelNombres(), QStringLiteral("[Lista 1], [IDARTICULO], ID"));
  EXPECT_EQ(g.OrdinalSel(), QStringLiteral("1|2|"));
  EXPECT_EQ(encabezados(g), (QStringList{"Lista 1", "IDARTICULO", "ID"}));
  EXPECT_EQ(g.OrdenSent(), 0);

  // One row, the names kept exactly and no password in its key.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM")), QStringLiteral("[Lista 1]| [IDARTICULO]| ID"));
  const QString formulario = valor(QStringLiteral("SELECT FORMULARIO FROM TA_CONFIG_FORM"));
  EXPECT_TRUE(formulario.contains(QStringLiteral("@usuario=ADMIN;")));
  EXPECT_FALSE(formulario.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
  EXPECT_FALSE(formulario.contains(QStringLiteral("admin;")));
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM TA_CONFIG_FORM")).trimmed(), QStringLiteral("@CVDBGRID"));

  // Reopened: the choice first, checked and in its order, then the rest.
  ui::Script::onModal([&](QWidget* w) {
    alAbrir = entradas(*qobject_cast<FrmCampos*>(w));
    qobject_cast<FrmCampos*>(w)->ImgCancelar_Click();
  });
  g.cmdColumnas_Click();
  EXPECT_EQ(alAbrir, (std::vector<Entrada>{{"Lista 1", true}, {"IDARTICULO", true}, {"DESCRIPCIONARTICULO", false},
                                           {"COSTO", false}}));

  // Another grid of the same program and user reads the choice back and pages with it.
  CvDbGrid& otra = grilla(kPrecios, 50);
  otra.setColumnas(true);
  ui::Script::clear();
  sentencias();
  otra.LoadCvDBGrid();
  EXPECT_EQ(otra.CamposSel(), QStringLiteral("[Lista 1]| [IDARTICULO]| ID"));
  EXPECT_EQ(encabezados(otra), (QStringList{"Lista 1", "IDARTICULO", "ID"}));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();
  // The page (sent before the count) reads the chosen columns.
  const QStringList log = sentencias();
  ASSERT_GE(log.size(), 2);
  EXPECT_TRUE(log[log.size() - 2].startsWith(QStringLiteral("SELECT  [Precio1] as [Lista 1], [IDARTICULO], ID  FROM VT_TARIFARIO_ARTICULOS ") +
                                              (esPg() ? QStringLiteral("JOIN (SELECT ID AS kt_clave FROM V_TARIFARIO ")
                                                      : QStringLiteral("WHERE ID IN (SELECT ID FROM V_TARIFARIO "))))
      << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("SELECT COUNT(*)"))) << log.last().toStdString();
  EXPECT_EQ(otra.MsFlexGrid->Rows() - 1, 50);

  // Another database user starts without a saved choice.
  db().gUsuario = QStringLiteral("OTRO");
  CvDbGrid& ajena = grilla(kPrecios, 50);
  ajena.setColumnas(true);
  ajena.LoadCvDBGrid();
  EXPECT_TRUE(ajena.CamposSel().isEmpty());
}

TEST_P(Columnas, CerrarSinAplicarNoCambiaNada) {
  CvDbGrid& g = grilla(kPrecios, 50);
  g.setColumnas(true);
  g.LoadCvDBGrid();
  const QString campos = g.Campos();
  sentencias();
  ui::Script::onModal([](QWidget* w) { qobject_cast<FrmCampos*>(w)->ImgCancelar_Click(); });
  g.cmdColumnas_Click();
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_TRUE(g.CamposSel().isEmpty());
  EXPECT_TRUE(g.OrdinalSel().isEmpty());
  EXPECT_EQ(g.Campos(), campos);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM")), QStringLiteral("0"));
}

TEST_P(Columnas, TodosYNingunaYGuardarDeNuevoReemplaza) {
  CvDbGrid& g = grilla(kPrecios, 50);
  g.setColumnas(true);
  g.pOnlyObjectName = QStringLiteral("PlanArt");
  g.LoadCvDBGrid();
  ui::Script::onModal([](QWidget* w) { qobject_cast<FrmCampos*>(w)->CmdAll_Click(); });
  g.cmdColumnas_Click();
  EXPECT_EQ(g.CamposSel(), QStringLiteral("[IDARTICULO]| [DESCRIPCIONARTICULO]| [Lista 1]| [COSTO]| ID"));
  EXPECT_EQ(g.OrdinalSel(), QStringLiteral("1|2|3|4|"));

  // Nothing checked: every column of the object but its last, then the key.
  ui::Script::onModal([](QWidget* w) {
    auto* f = qobject_cast<FrmCampos*>(w);
    for (int i = 0; i < f->LstLista->count(); ++i) f->LstLista->item(i)->setCheckState(Qt::Unchecked);
    f->CmdAplica_Click();
  });
  g.cmdColumnas_Click();
  EXPECT_TRUE(g.OrdinalSel().isEmpty());
  EXPECT_TRUE(g.CamposSel().endsWith(QStringLiteral("| ID")));
  EXPECT_TRUE(g.CamposSel().contains(QStringLiteral("[DESCMARCA]"), Qt::CaseInsensitive));
  EXPECT_FALSE(g.CamposSel().contains(QStringLiteral("[REC3]"), Qt::CaseInsensitive));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE NOMBRE = 'PlanArt'")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Columnas, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
