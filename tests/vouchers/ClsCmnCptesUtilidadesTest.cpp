// The engine's grid utilities on the test host: line and item counts against
// the printer set-up, status-bar details and colours, repeated codes and the
// control totals in the item-count grid, on both engines.
#include "MotorPrueba.h"
#include "VentanaComprobantePrueba.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/widgets/ControlesHost.h"

#include "common/EstadoComun.h"
#include "tools/kt-initdb/SchemaBuilder.h"

#include "platform/interaction/MsgBox.h"

#include "platform/vb/Regional.h"

#include <QCoreApplication>

namespace motorprueba {
namespace {

using Utilidades = PruebaMotor;
using namespace lineas;

struct HostUtil {
  VentanaComprobantePrueba v;
  ClsCmnCptes motor;
  comprobantes::BarraDeEstado barra{*v.StatusBar1};
  comprobantes::PestaniasDe tabs{*v.SSTab1};
  HostUtil() {
    v.show();
    QCoreApplication::processEvents();
    QString tc = QStringLiteral("FC");
    motor.InicializaGrids(&v.tareas, &v.articulos, &v.otros, &v.editorTareas, &v.editorArticulos, &v.editorOtros, {},
                          tc, &v.items);
  }
  void tareas(const QList<std::pair<QString, QString>>& t) {
    LineasTareas& l = v.tareas.lineas();
    l.ajustar(int(t.size()));
    for (int i = 0; i < t.size(); ++i) {
      l.poner(i, coltar::kCodigo, vb::Variant(t[i].first));
      l.poner(i, coltar::kDescripcion, vb::Variant(QStringLiteral("Tarea ") + t[i].first));
      l.ponerTexto(i, coltar::kCantidad, t[i].second);
    }
  }
  void articulos(const QList<std::tuple<QString, double, QString>>& a) {
    LineasArticulos& l = v.articulos.lineas();
    l.ajustar(int(a.size()));
    for (int i = 0; i < a.size(); ++i) {
      l.poner(i, colart::kCodigo, vb::Variant(std::get<0>(a[i])));
      l.poner(i, colart::kDescripcion, vb::Variant(QStringLiteral("Articulo ") + std::get<0>(a[i])));
      l.poner(i, colart::kCantidad, vb::Variant(std::get<1>(a[i])));
      l.poner(i, colart::kRubroArticulo, vb::Variant(std::get<2>(a[i])));
    }
  }
  QStringList fila(int r) const {
    return {v.MSFlexGrid4->TextMatrix(r, 0), v.MSFlexGrid4->TextMatrix(r, 1), v.MSFlexGrid4->TextMatrix(r, 2)};
  }
  long fondo(ui::FlexGrid* g, int r, int c) const {
    const int fr = g->Row(), fc = g->Col();
    g->setRow(r);
    g->setCol(c);
    const long color = g->CellBackColor();
    g->setRow(fr);
    g->setCol(fc);
    return color;
  }
};

// A sheet of 10 lines with 6 tasks and 3 articles takes one more line, not
// two; the limit is read for the type and letter, bound.
TEST_P(Utilidades, ASheetOfTenTakesOneMoreLine) {
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'B', 10)"));
  HostUtil h;
  h.tareas({{"1", "1:00"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "1"}, {"6", "1"}});
  h.articulos({{"A", 1, ""}, {"B", 1, ""}, {"C", 1, ""}, {"  ", 7, ""}});
  std::int64_t cant = 0, usadas = 0;
  EXPECT_TRUE(h.motor.ValidaCantidadLineasCpte("FC", "B", &h.v.tareas, &h.v.articulos, &h.v.otros, cant, usadas, 1));
  EXPECT_EQ(cant, 10);
  EXPECT_EQ(usadas, 9);
  EXPECT_FALSE(h.motor.ValidaCantidadLineasCpte("FC", "B", &h.v.tareas, &h.v.articulos, &h.v.otros, cant, usadas, 2));
  // No set-up for the letter: no limit, the grids are not counted.
  usadas = 77;
  EXPECT_TRUE(h.motor.ValidaCantidadLineasCpte("FC", "A", &h.v.tareas, &h.v.articulos, nullptr, cant, usadas, 50));
  EXPECT_EQ(cant, 0);
  EXPECT_EQ(usadas, 77);
  // The caller's own limit, no read; an electronic voucher has none.
  cant = 9;
  sentencias();
  EXPECT_TRUE(h.motor.ValidaCantidadLineasCpte("FC", "B", &h.v.tareas, &h.v.articulos, nullptr, cant, usadas, 0, -1));
  EXPECT_TRUE(sentencias().isEmpty());
  h.motor.esElectronica = true;
  EXPECT_TRUE(h.motor.ValidaCantidadLineasCpte("FC", "B", &h.v.tareas, &h.v.articulos, &h.v.otros, cant, usadas, 99));
  EXPECT_EQ(cant, 0);

  std::int64_t t = 0, a = 0, o = 0;
  double unidades = 0;
  EXPECT_EQ(h.motor.CuentaItems(&h.v.tareas, &h.v.articulos, nullptr, t, a, o, unidades), 9);
  EXPECT_EQ(t, 6);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(o, 0);
  EXPECT_DOUBLE_EQ(unidades, 3.0) << "a line without a code adds no quantity";
}

// A failing read of the printer set-up goes to the error dialog under the
// member's name: retry reads again, abort leaves with false.
TEST_P(Utilidades, AFailingReadOfTheSheetGoesToTheErrorDialog) {
  HostUtil h;
  h.articulos({{"A", 1, ""}});
  // The table away, to be made again from the schema's own statements.
  QStringList reponer;
  for (const QString& st : initdb::SchemaBuilder().orderedStatements())
    if (st.contains(QStringLiteral("TA_CONFIG_IMP_CPTE ")) && st.startsWith(QStringLiteral("CREATE"))) reponer << st;
  ASSERT_EQ(reponer.size(), 2);
  ejecutar(QStringLiteral("DROP TABLE TA_CONFIG_IMP_CPTE"));
  ui::Script::clear();
  ui::Script::answer(4);  // retry: the table is still away
  ui::Script::answer(3);  // abort
  std::int64_t cant = 5, usadas = 0;
  const bool cabe =
      h.motor.ValidaCantidadLineasCpte("FC", "B", nullptr, &h.v.articulos, nullptr, cant, usadas, 1);
  for (const QString& st : reponer) ejecutar(st);
  EXPECT_FALSE(cabe);
  const auto& preguntas = ui::Script::asked();
  ASSERT_EQ(preguntas.size(), 2u);
  EXPECT_TRUE(preguntas[0].title.contains(QStringLiteral("ValidaCantidadLineasCpte"))) << preguntas[0].title.toStdString();
  EXPECT_TRUE(preguntas[0].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error ("))) << preguntas[0].prompt.toStdString();
}

// Past the 16-bit counts: 40,000 article lines counted and found.
TEST_P(Utilidades, CountsAndLookUpsPastSixteenBits) {
  HostUtil h;
  LineasArticulos& l = h.v.articulos.lineas();
  l.ajustar(40000);
  for (int i = 0; i < 40000; ++i) l.poner(i, colart::kCodigo, vb::Variant(QStringLiteral("A%1").arg(i)));
  std::int64_t t = 0, a = 0, o = 0;
  double u = 0;
  EXPECT_EQ(h.motor.CuentaItems(nullptr, &h.v.articulos, nullptr, t, a, o, u), 40000);
  std::int64_t encontrada = -1;
  EXPECT_TRUE(h.motor.ArticuloRepetido(h.v.articulos, QStringLiteral(" a39999 "), -1, &encontrada));
  EXPECT_EQ(encontrada, 40000);
  EXPECT_TRUE(h.motor.ExisteEnGrid(h.v.articulos, QStringLiteral("A33000")));
  EXPECT_TRUE(h.motor.NumeroEsFraccion(vb::Variant(40000.5)));
  EXPECT_FALSE(h.motor.NumeroEsFraccion(vb::Variant(40000)));
}

// The header row is never a match; a row left out is not found again.
TEST_P(Utilidades, RepeatedCodesIgnoreTheHeaderAndTheRowLeftOut) {
  HostUtil h;
  h.articulos({{"X1", 1, ""}, {"  ab1 ", 1, ""}});
  std::int64_t encontrada = -1;
  EXPECT_TRUE(h.motor.ArticuloRepetido(h.v.articulos, QStringLiteral("AB1"), -1, &encontrada));
  EXPECT_EQ(encontrada, 2);
  encontrada = -7;
  EXPECT_FALSE(h.motor.ArticuloRepetido(h.v.articulos, QStringLiteral("AB1"), 2, &encontrada));
  EXPECT_EQ(encontrada, -7);
  ASSERT_EQ(h.v.MSFlexGrid2->TextMatrix(0, 0), QStringLiteral("Codigo"));
  EXPECT_FALSE(h.motor.ExisteEnGrid(h.v.articulos, QStringLiteral("codigo"))) << "the header is no line";
  EXPECT_FALSE(h.motor.ArticuloRepetido(h.v.articulos, QStringLiteral("Codigo")));
  h.tareas({{"T1", "1"}});
  EXPECT_TRUE(h.motor.TareaRepetida(h.v.tareas, QStringLiteral("t1")));
  EXPECT_FALSE(h.motor.OtrosConceptosRepetidos(h.v.otros, QStringLiteral("Flete")));
}

// Panel 4 shows the line; the panel keyed "Stock" its stock, in the
// regional form; a panel the bar lacks is reported, not raised.
TEST_P(Utilidades, StatusBarDetailsAndTheStockPanel) {
  const vb::NumberSeparators antes = vb::numberSeparators();
  HostUtil h;
  h.articulos({{" A1 ", 2, ""}});
  h.v.articulos.lineas().poner(0, colart::kStockDisponible, vb::Variant(12.5));
  h.v.MSFlexGrid2->setRow(1);
  EXPECT_TRUE(h.motor.MuestraDetalleArticulos(h.v.articulos, h.barra));
  EXPECT_EQ(h.v.panel(QStringLiteral("Detalle"))->text(), QStringLiteral("A1 - Articulo  A1"));
  EXPECT_EQ(h.v.panel(QStringLiteral("Stock"))->text(), QStringLiteral("Stock: 12.5"));
  vb::setNumberSeparators({u',', u'.'});
  h.motor.MuestraDetalleArticulos(h.v.articulos, h.barra, 1);
  EXPECT_EQ(h.v.panel(QStringLiteral("Stock"))->text(), QStringLiteral("Stock: 12,5"));
  vb::setNumberSeparators(antes);

  h.tareas({{"T1", "1:30"}});
  h.v.MSFlexGrid1->setRow(1);
  EXPECT_TRUE(h.motor.MuestraDetalleTareas(h.v.tareas, h.barra));
  EXPECT_EQ(h.v.panel(QStringLiteral("Detalle"))->text(), QStringLiteral("T1 - Tarea T1"));

  // Two panels only, the second keyed "stock": no detail panel, the stock shown.
  VentanaComprobantePrueba corta({QStringLiteral("Estado"), QStringLiteral("stock")});
  comprobantes::BarraDeEstado barra(*corta.StatusBar1);
  EXPECT_FALSE(h.motor.MuestraDetalleTareas(h.v.tareas, barra));
  h.v.MSFlexGrid2->setRow(1);
  EXPECT_FALSE(h.motor.MuestraDetalleArticulos(h.v.articulos, barra));
  EXPECT_EQ(corta.panel(QStringLiteral("stock"))->text(), QStringLiteral("Stock: 12.5"));
  EXPECT_FALSE(h.motor.MuestraDetalle(QStringLiteral("x"), barra, 0));
}

TEST_P(Utilidades, PaintingRowsAndColumnsKeepsTheCurrentCell) {
  HostUtil h;
  h.articulos({{"A", 1, ""}, {"B", 1, ""}});
  h.v.MSFlexGrid2->setRow(1);
  h.v.MSFlexGrid2->setCol(5);
  h.motor.PintarFila(2, h.v.articulos);
  EXPECT_EQ(h.v.MSFlexGrid2->Col(), 5);
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid2, 2, 0), 65535);
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid2, 2, 119), 65535);
  EXPECT_NE(h.fondo(h.v.MSFlexGrid2, 1, 0), 65535);
  h.v.MSFlexGrid2->setRow(1);
  h.motor.PintarColuma(8, h.v.articulos);
  EXPECT_EQ(h.v.MSFlexGrid2->Row(), 1);
  for (int r = 0; r <= 2; ++r) EXPECT_EQ(h.fondo(h.v.MSFlexGrid2, r, 8), 65535) << r;
  h.motor.PintarColuma(9, h.v.articulos, 2, 1, 255);
  EXPECT_NE(h.fondo(h.v.MSFlexGrid2, 1, 9), 255) << "from after to: no cell";
}

// Tasks 1:30, 0:45 and 2 total 4:15; groups 01, 02, 01 with 2, 1 and 3
// break down into 5 and 1, with the groups' names read once.
TEST_P(Utilidades, ControlTotalsInTheItemCountGrid) {
  ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS WHERE IDRUBRO IN ('01', '02')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('01', 'ALMACEN'), ('02', 'BEBIDAS')"));
  HostUtil h;
  h.tareas({{"T1", "1:30"}, {"T2", "0:45"}, {"T3", "2"}});
  h.articulos({{"A", 2, "01"}, {"B", 1, "02"}, {"C", 3, "01"}});
  LineasOtrosConceptos& o = h.v.otros.lineas();
  o.ajustar(1);
  o.poner(0, coloc::kDetalle, vb::Variant(QStringLiteral("FLETE")));
  sentencias();
  h.motor.TotalizadorControl(&h.v.tareas, &h.v.articulos, &h.v.otros, h.v.items, h.tabs, true, false);
  const QStringList leidas = sentencias();
  EXPECT_EQ(leidas.filter(QStringLiteral("V_TA_RUBROS"), Qt::CaseInsensitive).size(), 1) << leidas.join("\n").toStdString();
  ASSERT_EQ(h.v.MSFlexGrid4->Rows(), 8);
  EXPECT_EQ(h.fila(1), (QStringList{QStringLiteral("Servicios"), QStringLiteral("3"), QStringLiteral("4:15")}));
  EXPECT_EQ(h.fila(2), (QStringList{QStringLiteral("Articulos"), QStringLiteral("3"), QStringLiteral("6")}));
  EXPECT_EQ(h.fila(3), (QStringList{QStringLiteral("-"), QString(), QString()}));
  EXPECT_EQ(h.fila(4), (QStringList{QStringLiteral("01-ALMACEN"), QString(), QStringLiteral("5")}));
  EXPECT_EQ(h.fila(5), (QStringList{QStringLiteral("02-BEBIDAS"), QString(), QStringLiteral("1")}));
  EXPECT_EQ(h.fila(6), (QStringList{QStringLiteral("Otros Conceptos"), QStringLiteral("1"), QString()}));
  EXPECT_EQ(h.fila(7), (QStringList{QString(), QString(), QString()}));
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid4, 1, 2), 0xC0FFFF);
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid4, 4, 0), 0xC0E0FF);
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid4, 7, 1), 0xFF0000);
  const auto& lista = estadoComun().gListaTextos;
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[1].ClaveGrupo, QStringLiteral("01"));
  EXPECT_EQ(lista[1].TotalGrupo, QStringLiteral("5"));

  // All tabs hidden: the header and one row, blue.
  for (int t = 0; t < 3; ++t) h.v.SSTab1->setTabVisible(t, false);
  h.motor.TotalizadorControl(&h.v.tareas, &h.v.articulos, &h.v.otros, h.v.items, h.tabs, true, false);
  EXPECT_EQ(h.v.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(h.fila(1), (QStringList{QString(), QString(), QString()}));
  EXPECT_EQ(h.fondo(h.v.MSFlexGrid4, 1, 0), 0xFF0000);
}

INSTANTIATE_TEST_SUITE_P(Motores, Utilidades, KT_MOTORES);

}  // namespace
}  // namespace motorprueba
