// Search, sort and the page-size box.
#include "GridPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QLabel>
#include <QTest>

namespace gridprueba {
namespace {

using Busqueda = PruebaGrid;

const QString kArticulos =
    QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO, FHOFERTADESDE FROM V_TARIFARIO WHERE IDLISTA = '   1'");

// Typed into the search box, as the user does, and Enter.
void buscar(CvDbGrid& g, const QString& campo, const QString& texto) {
  g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
  g.window()->activateWindow();
  QApplication::setActiveWindow(g.window());
  g.txtBuscar->setFocus();
  QCoreApplication::processEvents();
  g.txtBuscar->setText(texto);
  QTest::keyClick(g.txtBuscar, Qt::Key_Return);
}

TEST_P(Busqueda, BuscarEnTodasLasPaginasFiltraYCuentaDeNuevo) {
  CvDbGrid& g = grilla(kArticulos, 10);
  g.LoadCvDBGrid();
  const int esperadas = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1' AND "
                                             "DESCRIPCIONARTICULO LIKE '%fideos%'"))
                            .toInt();
  ASSERT_GT(esperadas, 10) << "la demo tiene fideos en más de una página";
  sentencias();
  buscar(g, QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("Fideos"));
  // The search text as typed goes into the condition; the database compares without regard to case.
  EXPECT_EQ(g.FiltroBusqueda(), QStringLiteral(" CONVERT(NVARCHAR,[DESCRIPCIONARTICULO]) LIKE '%Fideos%'"));
  const QStringList log = sentencias();
  // The new first page is sent before the count, which runs meanwhile.
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(QStringLiteral("AND ") + g.FiltroBusqueda() + QStringLiteral("  Order by ID  LIMIT 10 OFFSET 0")))
      << log[0].toStdString();
  EXPECT_EQ(log[1], QStringLiteral("SELECT COUNT(*) AS Registros FROM V_TARIFARIO WHERE IDLISTA = '   1'   and ") +
                        g.FiltroBusqueda());
  EXPECT_EQ(g.TotalRegistros(), esperadas);
  EXPECT_EQ(g.UltimaPagina(), (esperadas + 9) / 10);
  for (int r = 1; r < g.MsFlexGrid->Rows(); ++r)
    EXPECT_TRUE(g.MsFlexGrid->TextMatrix(r, 2).contains(QStringLiteral("fideos"), Qt::CaseInsensitive));
  // The prompt went back and the focus, back in the box for the next search, cleared it.
  EXPECT_TRUE(g.txtBuscar->hasFocus());
  EXPECT_EQ(g.txtBuscar->text(), QString());
  EXPECT_EQ(g.SqlExportacion(),
            QStringLiteral("SELECT [IDARTICULO], [DESCRIPCIONARTICULO], CONVERT(NVARCHAR,[FHOFERTADESDE],103) AS "
                           "[FHOFERTADESDE], ID FROM V_TARIFARIO WHERE IDLISTA = '   1'   and ") +
                g.FiltroBusqueda());

  // A second search narrows the first; refreshing forgets both.
  buscar(g, QStringLiteral("IDARTICULO"), QStringLiteral("0"));
  EXPECT_EQ(g.FiltroBusqueda(), QStringLiteral(" CONVERT(NVARCHAR,[DESCRIPCIONARTICULO]) LIKE '%Fideos%' and "
                                               " CONVERT(NVARCHAR,[IDARTICULO]) LIKE '%0%'"));
  EXPECT_LE(g.TotalRegistros(), esperadas);
  g.Toolbar1_ButtonClick(QStringLiteral("ACTUALIZAR"));
  EXPECT_TRUE(g.FiltroBusqueda().isEmpty());
  EXPECT_EQ(QString::number(g.TotalRegistros()), valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'")));
}

TEST_P(Busqueda, TodosLosCamposYFechas) {
  CvDbGrid& g = grilla(kArticulos, 10);
  g.LoadCvDBGrid();
  EXPECT_EQ(g.CamposFecha(), QStringLiteral("|2|"));

  // Not a date: the date column stays out of "Todos".
  buscar(g, QStringLiteral("Todos"), QStringLiteral("Fideos"));
  EXPECT_EQ(g.FiltroBusqueda(), QStringLiteral(" ( CONVERT(NVARCHAR,[IDARTICULO]) LIKE '%Fideos%' or  "
                                               "CONVERT(NVARCHAR,[DESCRIPCIONARTICULO]) LIKE '%Fideos%' or  "
                                               "CONVERT(NVARCHAR,[ID]) LIKE '%Fideos%') "));
  EXPECT_GT(g.TotalRegistros(), 0);
  g.Toolbar1_ButtonClick(QStringLiteral("ACTUALIZAR"));

  // The date column alone refuses a text that is no date, and nothing is reloaded.
  sentencias();
  ui::Script::clear();
  buscar(g, QStringLiteral("FHOFERTADESDE"), QStringLiteral("mañana"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe Ingresar un Formato de Fecha Válido.")});
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_TRUE(g.FiltroBusqueda().isEmpty());
}

TEST_P(Busqueda, SinResultadosSeDescartaLaBusquedaYComillasSeguras) {
  CvDbGrid& g = grilla(kArticulos, 10);
  g.LoadCvDBGrid();
  const int total = g.TotalRegistros();
  buscar(g, QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("x' OR 1=1 --"));
  EXPECT_TRUE(ui::Script::prompts().filter(QStringLiteral("Ha ocurrido")).isEmpty()) << "la comilla no rompe la sentencia";
  // Nothing matches: the search is dropped and page 1 of the whole query is shown.
  EXPECT_TRUE(g.FiltroBusqueda().isEmpty());
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, std::min(10, total));
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 1"));
}

TEST_P(Busqueda, BuscarEnLaPaginaMarcaCeldas) {
  CvDbGrid& g = grilla(kArticulos, 40);
  g.LoadCvDBGrid();
  g.Toolbar1_ButtonMenuClick(1);
  EXPECT_EQ(g.Find(), 1);
  int esperadas = 0;
  int ultimaFila = 0;
  for (int r = 1; r < g.MsFlexGrid->Rows(); ++r)
    if (g.MsFlexGrid->TextMatrix(r, 2).contains(QStringLiteral("fideos"), Qt::CaseInsensitive)) {
      ++esperadas;
      ultimaFila = r;
    }
  g.MsFlexGrid->setRow(1);
  ASSERT_GT(esperadas, 1);
  sentencias();
  buscar(g, QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("fIDEOS"));
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_EQ(g.MsFlexGrid->Row(), ultimaFila) << "the current cell ends on the last match";
  int marcadas = 0;
  for (int r = 1; r < g.MsFlexGrid->Rows(); ++r) {
    g.MsFlexGrid->setRow(r);
    g.MsFlexGrid->setCol(2);
    if (g.MsFlexGrid->CellBackColor() == (192 | (232 << 8) | (232 << 16))) ++marcadas;
  }
  EXPECT_EQ(marcadas, esperadas);
  EXPECT_TRUE(g.FiltroBusqueda().isEmpty());
}

// The sort texts of one and several columns.
TEST_P(Busqueda, OrdenIndividualYMultiple) {
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA (ID int NOT NULL PRIMARY KEY, A varchar(10) NULL, B varchar(10) NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, A, B) VALUES (1,'x','3'), (2,'y','2'), (3,'x','1'), (4,'y','1')"));
  CvDbGrid& g = grilla(QStringLiteral("SELECT A, B FROM PRUEBA"), 10);
  g.LoadCvDBGrid();
  auto ordenar = [&](int col, bool asc) {
    g.MsFlexGrid->setCol(col);
    asc ? g.ImgOrdenAsc_Click() : g.ImgOrdenDesc_Click();
    return g.OrderBy();
  };
  EXPECT_EQ(ordenar(1, true), QStringLiteral(" Order by [A] Asc "));
  EXPECT_EQ(g.StatusPanel1->text(), QStringLiteral(" Orden:  Order by [A] Asc "));
  EXPECT_EQ(clavesDePagina(), (QStringList{"1", "3", "2", "4"}));
  g.Toolbar2_ButtonMenuClick(2);
  EXPECT_EQ(g.Order(), 2);
  EXPECT_EQ(ordenar(2, false), QStringLiteral(" Order by [A] Asc , [B] Desc "));
  EXPECT_EQ(clavesDePagina(), (QStringList{"1", "3", "2", "4"}));
  EXPECT_EQ(ordenar(1, false), QStringLiteral(" Order by  [B] Desc , [A] Desc "));
  EXPECT_EQ(clavesDePagina(), (QStringList{"1", "2", "4", "3"}));
  g.ImgOrdenN_Click();
  EXPECT_EQ(g.OrderBy(), QString());
  EXPECT_EQ(clavesDePagina(), (QStringList{"1", "2", "3", "4"}));
}

TEST_P(Busqueda, TamanoDePaginaDesdeLaCaja) {
  const struct {
    const char* escrito;
    const char* mensaje;  // nullptr: none
    int tam;
  } casos[] = {
      {"0", "El tamaño de la página en registos no puede ser menor a 1 por página.", 1},
      {"2500", "El tamaño de la página en registros no puede superar los 2000 por página.", 2000},
      {"12", nullptr, 12},
      {"1a5", nullptr, 15},  // only digits are typed
  };
  CvDbGrid& g = grilla(kArticulos, 10);
  g.LoadCvDBGrid();
  const int total = g.TotalRegistros();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    ui::Script::clear();
    g.CboRegistros->lineEdit()->clear();
    g.CboRegistros->lineEdit()->setFocus();
    QTest::keyClicks(g.CboRegistros->lineEdit(), QString::fromLatin1(c.escrito));
    QTest::keyClick(g.CboRegistros->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ui::Script::prompts(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    EXPECT_EQ(g.PageSize(), c.tam);
    EXPECT_EQ(g.UltimaPagina(), (total + c.tam - 1) / c.tam);
  }
  // Chosen from the list: no limits, no message.
  ui::Script::clear();
  g.CboRegistros->setCurrentIndex(g.CboRegistros->findText(QStringLiteral("2000")));
  EXPECT_EQ(g.PageSize(), 2000);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, std::min(2000, total));
}

INSTANTIATE_TEST_SUITE_P(Motores, Busqueda, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
