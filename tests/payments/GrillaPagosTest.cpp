// The payments grid's editing rules without the grid: which cells each kind
// of row keeps closed, where Enter leads, and what the editor box takes for
// each column.
#include "payments/GrillaPagos.h"

#include <gtest/gtest.h>

using namespace pagos;

namespace {

ClaseFila efectivo() {
  ClaseFila c;
  c.efectivoORetencion = true;
  return c;
}
ClaseFila cheque() {
  ClaseFila c;
  c.chequeRecibido = true;
  return c;
}
ClaseFila nc() {
  ClaseFila c;
  c.cpteVentas = true;
  return c;
}
ClaseFila pg() {
  ClaseFila c;
  c.cpteProveedor = true;
  return c;
}
ClaseFila dolares() {
  ClaseFila c;
  c.efectivoORetencion = true;
  c.monedaExtranjera = true;
  return c;
}

TEST(GrillaPagos, ClosedCellsByKindAndSide) {
  struct Caso {
    const char* que;
    ClaseFila clase;
    bool proveedores;
    int columna;
    Apertura esperada;
  };
  const std::vector<Caso> casos = {
      {"description", ClaseFila{}, false, 1, Apertura::Cerrada},
      {"bank name", ClaseFila{}, false, 3, Apertura::Cerrada},
      {"payment kind, sales", ClaseFila{}, false, 15, Apertura::Abrir},
      {"payment kind, supplier", ClaseFila{}, true, 15, Apertura::Cerrada},
      {"cash bank", efectivo(), false, 2, Apertura::Cerrada},
      {"cash clearing", efectivo(), false, 8, Apertura::Cerrada},
      {"cash amount", efectivo(), false, 7, Apertura::Abrir},
      {"received cheque due date, supplier", cheque(), true, 6, Apertura::Cerrada},
      {"received cheque amount, supplier", cheque(), true, 7, Apertura::Cerrada},
      {"received cheque due date, sales", cheque(), false, 6, Apertura::Abrir},
      {"NC series", nc(), false, 4, Apertura::Cerrada},
      {"NC number", nc(), false, 5, Apertura::Abrir},
      {"PG clearing, supplier", pg(), true, 8, Apertura::Cerrada},
      {"dollar amount", dolares(), false, 7, Apertura::SiguienteFila},
      {"dollar code", dolares(), false, 0, Apertura::Abrir},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(AbrirCelda(c.clase, c.columna, c.proveedores), c.esperada);
  }
}

TEST(GrillaPagos, EnterFollowsTheRowsPath) {
  const auto camino = [](const ClaseFila& c) {
    std::vector<int> pasos{0};
    for (int col = 0; col >= 0 && pasos.size() < 12;) {
      col = ColumnaTrasEnter(c, col);
      pasos.push_back(col);
    }
    return pasos;
  };
  EXPECT_EQ(camino(efectivo()), (std::vector<int>{0, 7, -1}));
  EXPECT_EQ(camino(ClaseFila{}), (std::vector<int>{0, 2, 4, 5, 6, 7, 8, -1})) << "a cheque skips the bank's name";
  EXPECT_EQ(camino(nc()), (std::vector<int>{0, 2, 4, 5, 7, -1}));
  EXPECT_EQ(camino(pg()), (std::vector<int>{0, 2, 4, 5, 6, 7, 8, -1})) << "supplier vouchers take the full path";
  EXPECT_EQ(ColumnaTrasEnter(ClaseFila{}, 12), 13) << "hidden columns are stepped through";
  EXPECT_EQ(ColumnaTrasEnter(ClaseFila{}, 17), 18) << "past the last column: the grid refuses it";
}

TEST(GrillaPagos, RowsMoveAndGrowAsTheKeysSay) {
  PestanaPagos p;
  p.colActual = 7;
  PasoSiguienteFila(p);
  EXPECT_EQ(p.filas.size(), 2);
  EXPECT_EQ(p.filaActual, 1);
  EXPECT_EQ(p.colActual, 0);
  p.colActual = 5;
  FilaAbajo(p);
  EXPECT_EQ(p.filaActual, 1) << "Down on the last row adds nothing";
  EXPECT_EQ(p.filas.size(), 2);
  FilaArriba(p);
  EXPECT_EQ(p.filaActual, 0);
  EXPECT_EQ(p.colActual, 5) << "Up keeps the column";
  FilaArriba(p);
  EXPECT_EQ(p.filaActual, 0);
  p.filas[1].Cpte = QStringLiteral("EF");
  InsertarFila(p);
  ASSERT_EQ(p.filas.size(), 3);
  EXPECT_TRUE(p.filas[1].vacia());
  EXPECT_EQ(p.filas[2].Cpte, QStringLiteral("EF"));
  EXPECT_EQ(p.filaActual, 0);
  FilaAbajo(p);
  EXPECT_EQ(p.colActual, 0) << "Down returns to the code";
}

TEST(GrillaPagos, EditorPropertiesByColumn) {
  const PropiedadesEditor banco = PropiedadesColumna(2);
  EXPECT_EQ(banco.DataField, QStringLiteral("MP_Banco"));
  EXPECT_EQ(banco.Tag, QStringLiteral("V_TA_BANCOS"));
  EXPECT_EQ(banco.MaxLength, 4);
  EXPECT_EQ(PropiedadesColumna(6).Tag, QStringLiteral("FECHA"));
  for (int c : {3, 9, 12, 17, 40}) {
    SCOPED_TRACE(c);
    const PropiedadesEditor p = PropiedadesColumna(c);
    EXPECT_TRUE(p.DataField.isEmpty());
    EXPECT_TRUE(p.Tag.isEmpty());
    EXPECT_EQ(p.MaxLength, 0);
  }
  EXPECT_TRUE(EsCajaDePago(QStringLiteral(" txtedit2 ")));
  EXPECT_FALSE(EsCajaDePago(QStringLiteral("TxtFields_3")));
  // The shown columns and their titles; the hidden ones have no width.
  const auto& cols = ColumnasGrilla();
  EXPECT_EQ(cols[12].titulo, QStringLiteral("Autorizacion/Bco.Destino"));
  for (int c : {9, 10, 11, 13, 14, 15, 16, 17}) EXPECT_EQ(cols[std::size_t(c)].angosto + cols[std::size_t(c)].ancho, 0);
  EXPECT_EQ(cols[3].angosto, 4);
  EXPECT_EQ(cols[3].ancho, 16);
}

}  // namespace
