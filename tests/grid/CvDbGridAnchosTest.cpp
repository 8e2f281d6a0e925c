// The bars on a screen whose fonts are wider than the designed ones: a text
// control is never narrower than its text, the next control never covers it,
// and the bars stay inside the control where there is room.
#include "GridPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

namespace gridprueba {
namespace {

class Anchos : public PruebaGrid {};

int avance(const QWidget* w, const QString& texto) { return w->fontMetrics().horizontalAdvance(texto); }

TEST_P(Anchos, LosTextosCabenConDosMilFilas) {
  // Doubled twice: over 2000 rows, so that the first page holds 2000.
  // Each copied row in a list of its own: a list holds an article once.
  for (const char* tipo : {"A", "B"})
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, PRECIO1) "
                            "SELECT CAST(ID AS varchar(4)), '%1', IDARTICULO, DESCRIPCIONARTICULO, PRECIO1 FROM "
                            "V_TARIFARIO")
                 .arg(QLatin1String(tipo)));
  ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")).toInt(), 2000);
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO"), 2000);
  g.LoadCvDBGrid();
  ASSERT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: 2000"));
  ASSERT_EQ(g.CboRegistros->currentText(), QStringLiteral("2000"));

  // The data-sheet window's width; one where the command bar fits only by
  // closing its spaces; one where it cannot fit.
  const struct {
    int twips;
    bool cabe;
  } casos[] = {{10560, true}, {9800, true}, {8000, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.twips);
    g.resize(ui::TwipsToPixels(c.twips), g.height());
    EXPECT_GE(g.CboRegistros->width(), g.CboRegistros->sizeHint().width());
    EXPECT_GE(g.LblTotalReg->width(), avance(g.LblTotalReg, g.LblTotalReg->text()));
    EXPECT_GE(g.lblPagSelect->width(), avance(g.lblPagSelect, g.lblPagSelect->text()));
    EXPECT_GE(g.Toolbar1->width(), g.Toolbar1->sizeHint().width());
    EXPECT_GE(g.CboRegistros->x(), g.Label1->x() + avance(g.Label1, g.Label1->text()));
    EXPECT_GE(g.cboPagSelect->x(), g.lblPagSelect->x() + avance(g.lblPagSelect, g.lblPagSelect->text()));
    EXPECT_GE(g.LblTotalReg->x(), g.cmdColumnas->geometry().right());
    EXPECT_EQ(g.cmdUltimo->x(), ui::TwipsToPixels(3300)) << "what needs no room stays where designed";
    const QString png = qEnvironmentVariable("KT_ANCHOS_PNG");
    if (!png.isEmpty() && !esPg()) g.grab().save(png.arg(c.twips));
    if (c.cabe) {
      EXPECT_LE(g.Toolbar1->geometry().right(), g.FrmFiltros->width());
      EXPECT_LE(g.LblTotalReg->geometry().right(), g.FrmComandos->width());
    }
  }
}

// Columns whose widths stay from page to page open to their longest text,
// heading included, on the first page with rows; the widths then stay, the
// ones the user set too, and a result without rows fits nothing.
TEST_P(Anchos, LasColumnasAbrenASusTextos) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO AS [Descripción del artículo] "
                                      "FROM V_TARIFARIO WHERE IDLISTA = 'NADA'"), 50);
  g.LoadCvDBGrid();
  ASSERT_EQ(g.MsFlexGrid->Cols(), 4);
  for (int c = 1; c < 4; ++c) EXPECT_EQ(g.MsFlexGrid->ColWidth(c), -1) << c;

  g.setSql(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO AS [Descripción del artículo] FROM V_TARIFARIO "
                          "WHERE IDLISTA = '   1' ORDER BY ID"));
  g.LoadCvDBGrid();
  const ui::FlexGrid* f = g.MsFlexGrid;
  ASSERT_GT(f->Rows(), 2);
  QFont negrita = f->font();
  negrita.setBold(true);
  for (int c = 1; c < f->Cols(); ++c) {
    SCOPED_TRACE(f->TextMatrix(0, c).toStdString());
    int texto = QFontMetrics(negrita).horizontalAdvance(f->TextMatrix(0, c));
    for (int r = 1; r < f->Rows(); ++r) texto = std::max(texto, f->fontMetrics().horizontalAdvance(f->TextMatrix(r, c)));
    EXPECT_GE(ui::TwipsToPixels(f->ColWidth(c)), std::min(texto, ui::TwipsToPixels(6000)));
    EXPECT_LE(f->ColWidth(c), 6000);
  }
  g.MsFlexGrid->setColWidth(2, 900);
  const int clave = f->ColWidth(3);
  g.cmdSiguiente_Click();
  EXPECT_EQ(f->ColWidth(2), 900);
  EXPECT_EQ(f->ColWidth(3), clave);
}

// A text repeated down a column is weighed once: a wider text of the same
// length after it, or a long one between repeats, still opens the column.
TEST_P(Anchos, LosTextosRepetidosNoOcultanAlMasAncho) {
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA_ANCHOS (ID int NOT NULL, A nvarchar(40) NULL, B nvarchar(40) NULL)"));
  const char* filas[][2] = {{"iiiiiiii", "x"}, {"iiiiiiii", "x"}, {"WWWWWWWW", "x"}, {"iiiiiiii", "MMMMMMMMMMMMMMMMMMMM"},
                            {"iiiiiiii", "x"}, {"WWWWWWWW", "x"}};
  int id = 0;
  for (const auto& f : filas)
    ejecutar(QStringLiteral("INSERT INTO PRUEBA_ANCHOS VALUES (%1, '%2', '%3')").arg(++id).arg(f[0], f[1]));
  CvDbGrid& g = grilla(QStringLiteral("SELECT A, B FROM PRUEBA_ANCHOS ORDER BY ID"), 50);
  g.LoadCvDBGrid();
  const ui::FlexGrid* m = g.MsFlexGrid;
  ASSERT_EQ(m->Rows(), int(std::size(filas)) + 1);
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    int ancho = 0;
    for (const auto& f : filas) ancho = std::max(ancho, m->fontMetrics().horizontalAdvance(QString::fromLatin1(f[c - 1])));
    EXPECT_GE(ui::TwipsToPixels(m->ColWidth(c)), ancho);
  }
}

// A first page of 2000 rows opens each column to exactly its widest text,
// wherever in the page that text lies (rows handed over while later ones
// were read, or the last rows of the read) and whatever its characters.
TEST_P(Anchos, LaPrimeraPaginaAbreCadaColumnaASuTextoMasAncho) {
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA_ANCHOS_PAGINA (ID int NOT NULL, A nvarchar(40) NULL, B nvarchar(40) NULL, "
                          "C nvarchar(40) NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_ANCHOS_PAGINA VALUES (1, 'iii', 'x', 'x')"));
  for (int i = 0; i < 11; ++i)
    ejecutar(QStringLiteral("INSERT INTO PRUEBA_ANCHOS_PAGINA SELECT ID + (SELECT MAX(ID) FROM PRUEBA_ANCHOS_PAGINA), A, B, C "
                            "FROM PRUEBA_ANCHOS_PAGINA"));
  ejecutar(QStringLiteral("UPDATE PRUEBA_ANCHOS_PAGINA SET A = 'WWWWWWWWWWWWWWWWWWWW' WHERE ID = 1500"));
  ejecutar(QStringLiteral("UPDATE PRUEBA_ANCHOS_PAGINA SET B = 'MMMMMMMMMMMMMM' WHERE ID = 1990"));
  ejecutar(QStringLiteral("UPDATE PRUEBA_ANCHOS_PAGINA SET C = 'ŴŴŴŴŴŴŴŴŴŴŴŴ' WHERE ID = 700"));
  ejecutar(QStringLiteral("UPDATE PRUEBA_ANCHOS_PAGINA SET C = 'mmmmmmmmmm' WHERE ID = 30"));
  CvDbGrid& g = grilla(QStringLiteral("SELECT A, B, C FROM PRUEBA_ANCHOS_PAGINA ORDER BY ID"), 2000);
  g.LoadCvDBGrid();
  const ui::FlexGrid* f = g.MsFlexGrid;
  ASSERT_EQ(f->Rows(), 2001);
  QFont negrita = f->font();
  negrita.setBold(true);
  const QFontMetrics celdas(f->font());
  const int margen = 2 * celdas.averageCharWidth() + 4;
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    int texto = QFontMetrics(negrita).horizontalAdvance(f->TextMatrix(0, c));
    for (int r = 1; r < f->Rows(); ++r) texto = std::max(texto, celdas.horizontalAdvance(f->TextMatrix(r, c)));
    EXPECT_EQ(ui::TwipsToPixels(f->ColWidth(c)), std::min(texto + margen, ui::TwipsToPixels(6000)));
  }
  EXPECT_GT(celdas.horizontalAdvance(QStringLiteral("ŴŴŴŴŴŴŴŴŴŴŴŴ")), celdas.horizontalAdvance(QStringLiteral("mmmmmmmmmm")));
}

INSTANTIATE_TEST_SUITE_P(Motores, Anchos, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
