// The typed values a grid keeps of its page: what the page statement gave,
// read on either connection, following the page shown, and what the host
// wrote into a cell.
#include "GridPrueba.h"

#include "common/Formato.h"

#include "data/DB_Dll.h"
#include "grid/widgets/CvDbGrid.h"
#include "grid/CvDbGrid_Valores.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Currency.h"

#include <gtest/gtest.h>

namespace gridprueba {
namespace {

const QString kConsulta = QStringLiteral(
    "SELECT IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'");

// Without a database: the two ways a page is kept, and the host's values over them.
TEST(ValoresPagina, FilasLeidasYValoresPropiosConLosDelHost) {
  auto filas = std::make_shared<ado::RecordsetBuffer>(
      QList<ado::FieldInfo>{{QStringLiteral("Codigo"), ado::adVarWChar}, {QStringLiteral("Costo"), ado::adCurrency}});
  for (const auto& [codigo, costo] : {std::pair("A", 1.25), std::pair("BORRADA", 9.0), std::pair("C", 3.5)}) {
    const qsizetype r = filas->appendRow();
    filas->setValue(r, 0, QString::fromLatin1(codigo));
    filas->setValue(r, 1, costo);
  }
  filas->markDeleted(1);
  ValoresPagina leidas;
  leidas.tomar(filas);

  ValoresPagina propias;
  propias.tomar({vb::Variant(QStringLiteral("A")), vb::Variant(vb::Currency::fromDouble(1.25)),
                 vb::Variant(QStringLiteral("C")), vb::Variant(vb::Currency::fromDouble(3.5))},
                {QStringLiteral("Codigo"), QStringLiteral("Costo")});

  for (ValoresPagina* v : {&leidas, &propias}) {
    SCOPED_TRACE(v == &leidas ? "leidas" : "propias");
    ASSERT_EQ(v->filas(), 2) << "a deleted row is no row of the page";
    EXPECT_EQ(v->valor(2, 1).toString(), QStringLiteral("C"));
    EXPECT_EQ(v->valor(2, 2).type(), vb::VarType::Currency);
    EXPECT_EQ(v->valor(2, QStringLiteral("COSTO")).toCurrency(), vb::Currency::fromDouble(3.5));
    EXPECT_EQ(v->columna(QStringLiteral("costo")), 2);
    EXPECT_EQ(v->columna(QStringLiteral("Otra")), 0);
    // Past the page's rows and columns, and the ordinal column: nothing.
    for (const auto& [f, c] : {std::pair(0, 1), std::pair(3, 1), std::pair(1, 0), std::pair(1, 3)})
      EXPECT_TRUE(v->valor(f, c).isEmpty()) << f << "," << c;
    // The host's value over the page's, and on a row it added.
    v->fijar(1, 2, vb::Variant(vb::Currency::fromDouble(7.1234)));
    v->fijar(3, 1, vb::Variant(QStringLiteral("NUEVA")));
    EXPECT_EQ(v->valor(1, 2).toCurrency(), vb::Currency::fromDouble(7.1234));
    EXPECT_EQ(v->valor(3, 1).toString(), QStringLiteral("NUEVA"));
    EXPECT_EQ(v->valor(2, 2).toCurrency(), vb::Currency::fromDouble(3.5));
    // What the page read stays at hand under the host's value.
    EXPECT_EQ(v->leido(1, 2).toCurrency(), vb::Currency::fromDouble(1.25));
    EXPECT_TRUE(v->leido(3, 1).isEmpty());
    // Set again, and set to nothing: the last value holds, an Empty one too.
    v->fijar(1, 2, vb::Variant(vb::Currency::fromDouble(8)));
    v->fijar(2, 1, vb::Variant());
    EXPECT_EQ(v->valor(1, 2).toCurrency(), vb::Currency::fromDouble(8));
    EXPECT_TRUE(v->valor(2, 1).isEmpty());
    EXPECT_EQ(v->valor(1, 1).toString(), QStringLiteral("A")) << "a row the column was not set on";
  }
  EXPECT_EQ(leidas.olvidar(), filas) << "the rows handed back to be let go";
  EXPECT_EQ(leidas.filas(), 0);
  EXPECT_TRUE(leidas.valor(1, 2).isEmpty()) << "nor the host's values of the page before";
}

using Valores = PruebaGrid;

// Page after page, read on the second connection or (inside a transaction)
// on the first, every cell's value is the stored one, typed, and the grid
// shows its text; what the host set on one page is gone on the next.
TEST_P(Valores, LosValoresSiguenALaPaginaLeidaEnCualquierConexion) {
  for (bool enTransaccion : {false, true}) {
    SCOPED_TRACE(enTransaccion ? "en la primera conexion" : "aparte");
    if (enTransaccion) db().gCnn().BeginTrans();
    CvDbGrid& g = grilla(kConsulta, 50);
    g.LoadCvDBGrid();
    ASSERT_EQ(g.MsFlexGrid->Rows(), 51);
    for (int pagina = 1; pagina <= 2; ++pagina) {
      SCOPED_TRACE(pagina);
      const int colClave = g.MsFlexGrid->Cols() - 1;
      const QStringList claves = clavesDePagina();
      ASSERT_EQ(claves.size(), 50);
      for (int r = 1; r <= 50; r += 7) {
        const vb::Variant clave = g.Valor(r, colClave);
        EXPECT_NE(clave.type(), vb::VarType::String);
        EXPECT_EQ(QString::number(static_cast<qint64>(clave.toDouble())), claves[r - 1]);
        const vb::Variant costo = g.Valor(r, QStringLiteral("COSTO"));
        EXPECT_TRUE(costo.type() == vb::VarType::Currency || costo.type() == vb::VarType::Double)
            << int(costo.type());
        EXPECT_EQ(costo.toCurrency().toDouble(),
                  valor(QStringLiteral("SELECT CONVERT(Decimal(14,2), COSTO) FROM V_TARIFARIO WHERE ID = ") + claves[r - 1])
                      .toDouble());
        // Shown as every amount of its column: two decimals, as the grid reads it.
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(r, 2), common::FmtMoneda(costo, 2));
        EXPECT_EQ(g.Valor(r, 1).toString(), g.MsFlexGrid->TextMatrix(r, 1));
      }
      // A value the host writes: kept beside the text it shows.
      g.setValor(1, 2, vb::Variant(vb::Currency::fromDouble(1234.5678)), QStringLiteral("1.234,57"));
      EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 2), QStringLiteral("1.234,57"));
      EXPECT_EQ(g.Valor(1, 2).toCurrency(), vb::Currency::fromDouble(1234.5678));
      if (pagina == 1) g.cmdSiguiente_Click();
    }
    EXPECT_EQ(g.PaginaActual(), 2);
    if (enTransaccion) db().gCnn().RollbackTrans();
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Valores, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
