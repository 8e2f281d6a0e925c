// The sums of the payment rows, without a database.
#include "BaseDemoPagos.h"

#include "payments/ChequesCartera.h"
#include "payments/PestanaPagos.h"
#include "payments/TotalesPago.h"

#include "common/FormatoImporte.h"

#include <gtest/gtest.h>

using namespace pagos;

namespace {


FilaMedioPago fila(const char* cpte, double importe, const char* medio = "EF") {
  FilaMedioPago f;
  f.Cpte = QString::fromLatin1(cpte);
  f.Importe = m(importe);
  f.MedioDePago = QString::fromLatin1(medio);
  return f;
}

TEST(TotalesPago, CollectedAdvanceSurchargeAndShortfall) {
  struct Caso {
    const char* nombre;
    FilasPago filas;
    double descuentos, cobrado, anticipo, recargo, faltante;
  };
  FilaMedioPago tarjeta = fila("TJ", 115, "TJ");
  tarjeta.Recargo = m(15);
  const Caso casos[] = {
      {"one blank row", {FilaMedioPago{}}, 0, 0, 0, 0, 100},
      {"overpaid", {fila("EF", 120)}, 0, 120, 20, 0, -20},
      {"short", {fila("EF", 80)}, 0, 80, 0, 0, 20},
      {"card surcharge", {tarjeta}, 0, 115, 0, 15, 0},
      // The discount granted is collected once; the shortfall does not take it off again.
      {"discount", {fila("EF", 90)}, 10, 100, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const TotalesPago t = ObtieneTotales(c.filas, m(100), m(c.descuentos));
    EXPECT_EQ(t.Cobrado, m(c.cobrado));
    EXPECT_EQ(t.Anticipo, m(c.anticipo));
    EXPECT_EQ(t.Recargo, m(c.recargo));
    EXPECT_EQ(t.Creditos, vb::Currency());
    EXPECT_EQ(Faltante(t, m(100)), m(c.faltante));
    EXPECT_EQ(t.filaDuplicada, 0);
  }
  // The amount to pay shows the surcharge too.
  PestanaPagos p;
  p.filas = {tarjeta};
  p.Debitos = p.TotalCampo = m(100);
  p.recalcular();
  EXPECT_EQ(p.lblTotal, QStringLiteral("Total :   ") + common::TextoImporte(m(115), 2, true));
}

TEST(TotalesPago, ChangeAsLargeAsTheVoucherIsADuplicate) {
  EXPECT_EQ(ObtieneTotales({fila("EF", 200), fila("EF", -100)}, m(100), {}).filaDuplicada, 2);
  EXPECT_EQ(ObtieneTotales({fila("EF", 150), fila("EF", -50)}, m(100), {}).filaDuplicada, 0);
  EXPECT_EQ(ObtieneTotales({fila("EF", 100)}, m(100), {}).filaDuplicada, 0) << "a positive row passes";
}

TEST(TotalesPago, WithholdingsByKind) {
  const TotalesPago t = ObtieneTotales(
      {fila("R1", 10, "ri"), fila("R2", 20, "RB "), fila("R3", 30, "RG"), fila("R4", 40, "RO"), fila("EF", 50)},
      m(150), {});
  EXPECT_EQ(t.RetIVA, m(10));
  EXPECT_EQ(t.RetIB, m(20));
  EXPECT_EQ(t.RetGan, m(30));
  EXPECT_EQ(t.Cobrado, m(150)) << "every kind is collected";
}

// Rows that got in without the amount check (a loaded voucher, a portfolio
// cheque) whose sums no amount can hold: no figure, no failure, and the
// tab's recomputation answers as a refused accept does.
TEST(TotalesPago, SumsBeyondTheRangeOfAmountsGiveNoFigure) {
  FilaMedioPago recargada = fila("TJ", 10, "TJ");
  recargada.Recargo = m(9e14);
  struct Caso {
    const char* nombre;
    FilasPago filas;
    double debitos, descuentos;
    bool desborde;
    double cobrado;
  };
  const Caso casos[] = {
      {"two rows of 9e14", {fila("EF", 9e14), fila("EF", 9e14)}, 100, 0, true, 0},
      {"a withholding on top", {fila("R1", 9e14, "RI"), fila("EF", -9e14), fila("R2", 9e14, "RI")}, 100, 0, true, 0},
      {"a discount on top", {fila("EF", 9e14)}, 100, 9e14, true, 0},
      {"two surcharges", {recargada, recargada}, 100, 0, true, 0},
      {"change against a voucher of 9e14", {fila("EF", -5e14)}, 9e14, 0, true, 0},
      {"a row and its change", {fila("EF", 9e14), fila("EF", -8e14)}, 100, 0, false, 1e14},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const TotalesPago t = ObtieneTotales(c.filas, m(c.debitos), m(c.descuentos));
    EXPECT_EQ(t.desborde, c.desborde);
    EXPECT_EQ(t.Cobrado, m(c.cobrado));
    if (c.desborde) {
      EXPECT_EQ(t.Recargo, vb::Currency());
      EXPECT_EQ(t.Anticipo, vb::Currency());
      EXPECT_EQ(t.RetIVA, vb::Currency());
    }
    EXPECT_NO_THROW(Faltante(t, m(c.debitos)));

    PestanaPagos p;
    p.filas = c.filas;
    p.Debitos = p.TotalCampo = m(c.debitos);
    p.Descuentos = m(c.descuentos);
    MuestraVuelto(p);
    EXPECT_EQ(p.avisos, c.desborde ? QStringList{kMensajeDesborde} : QStringList{});
    EXPECT_EQ(p.lblVuelto.isEmpty(), c.desborde);
    p.avisos.clear();
    EXPECT_EQ(p.recalcular(), c.desborde) << "the accept stops on it";
  }
}

// The accept's grouped look-up of a cheque entered twice answers as the
// pairwise check of one row against the others, case and blanks included.
TEST(ChequesDeLasFilas, AnswersAsThePairwiseCheck) {
  const auto cheque = [](const char* banco, const QString& serie, const char* numero) {
    FilaMedioPago f;
    f.Cpte = QStringLiteral("BN");
    f.CodBanco = QString::fromLatin1(banco);
    f.Serie = serie;
    f.Numero = QString::fromLatin1(numero);
    return f;
  };
  const FilasPago filas = {cheque("1", QStringLiteral("A"), "100"),  cheque(" 1 ", QStringLiteral("a "), "100"),
                           cheque("1", QStringLiteral("A"), "101"),  FilaMedioPago{},
                           cheque("1", QStringLiteral("ñ"), "100"),  cheque("1", QStringLiteral("Ñ"), "100"),
                           cheque("1", QStringLiteral("A"), "100"),  cheque("11", QString(), "00"),
                           cheque("1", QStringLiteral("B"), "100")};
  const std::pair<QString, QString> buscados[] = {
      {QStringLiteral("1"), QStringLiteral("A100")}, {QStringLiteral(" 1"), QStringLiteral("a100")},
      {QStringLiteral("1"), QStringLiteral("Ñ100")}, {QStringLiteral("1"), QStringLiteral("A101")},
      {QStringLiteral("1"), QStringLiteral("100")},  {QStringLiteral("11"), QStringLiteral("00")},
      {QStringLiteral("1"), QStringLiteral("1000")}, {QString(), QString()},
      {QStringLiteral("1"), QStringLiteral("C100")}};
  const ChequesDeLasFilas grupos(filas);
  for (int fila = 0; fila < filas.size(); ++fila)
    for (const auto& [banco, numero] : buscados) {
      SCOPED_TRACE(QStringLiteral("fila %1, %2 %3").arg(fila).arg(banco, numero).toStdString());
      EXPECT_EQ(grupos.duplicado(fila, banco, numero), PagoCpteMPDuplicado(filas, fila, banco, numero));
    }
  EXPECT_EQ(grupos.duplicado(0, QStringLiteral("1"), QStringLiteral("a100")), 2) << "the first other row";
  EXPECT_EQ(grupos.duplicado(4, QStringLiteral("1"), QStringLiteral("ñ100")), 6);
}

TEST(TotalesPago, EmptyingRows) {
  FilasPago filas{fila("EF", 10)};
  EXPECT_TRUE(CargoMediosDePago(filas));
  PagoCpteMPVaciaLinea(filas, 0);
  ASSERT_EQ(filas.size(), 1) << "the only row is emptied";
  EXPECT_FALSE(CargoMediosDePago(filas));
  EXPECT_EQ(filas[0].Importe, vb::Currency());
  filas = {fila("EF", 10), fila("TJ", 20)};
  PagoCpteMPVaciaLinea(filas, 0);
  ASSERT_EQ(filas.size(), 1);
  EXPECT_EQ(filas[0].Cpte, QStringLiteral("TJ"));
}

TEST(FilaMedioPago, CardNumberIsKeptMaskedAndCellsRoundTrip) {
  FilaMedioPago f = fila("TJ", 1234.5, "TJ");
  f.setTarjeta(QStringLiteral("4509950000001234"));
  EXPECT_EQ(f.SocioNro, QStringLiteral("************1234"));
  f.setTarjeta(QStringLiteral("1"));
  EXPECT_EQ(f.SocioNro, QStringLiteral("1")) << "a placeholder stays";
  f.setTarjeta(QStringLiteral("4509950000001234"));
  f.Recargo = m(15.5);
  f.CantCuotas = 3;
  f.Vencimiento = QDate(2027, 1, 15);
  const Celdas c = f.celdas(2);
  EXPECT_EQ(c[Observaciones], QStringLiteral("@15.5"));
  EXPECT_EQ(c[Vencimiento], QStringLiteral("15/01/2027"));
  EXPECT_EQ(c[Importe], common::TextoImporte(m(1234.5), 2));
  // A card number typed into its cell is masked on the way in; each cell's
  // text becomes its column's value and leaves the others.
  FilaMedioPago g = f;
  g.ponerCelda(SocioNro, QStringLiteral("4509950000009876"));
  EXPECT_EQ(g.SocioNro, QStringLiteral("************9876"));
  EXPECT_EQ(g.Importe, m(1234.5));
  EXPECT_EQ(g.Recargo, m(15.5));
  EXPECT_EQ(g.CantCuotas, 3);
  EXPECT_EQ(g.Vencimiento, QDate(2027, 1, 15));
  struct Caso {
    int columna;
    const char* texto;
  };
  for (const Caso& k : {Caso{Vencimiento, ""}, Caso{Cuotas, ""}, Caso{Clearing, "48"}, Caso{Numero, "0012"},
                        Caso{Serie, "X"}, Caso{Autorizacion, "AUT"}, Caso{Observaciones, "nota"}}) {
    SCOPED_TRACE(k.columna);
    FilaMedioPago h = f;
    h.ponerCelda(k.columna, QString::fromLatin1(k.texto));
    // The cell shows what was typed into it, the rest of the row as before.
    const Celdas antes = f.celdas(2), despues = h.celdas(2);
    for (int col = 0; col < kColumnas; ++col) {
      if (col != k.columna) {
        EXPECT_EQ(despues[std::size_t(col)], antes[std::size_t(col)]) << col;
      }
    }
    EXPECT_EQ(despues[std::size_t(k.columna)], QString::fromLatin1(k.texto));
  }
  g.ponerCelda(Observaciones, QStringLiteral("nota"));
  EXPECT_FALSE(g.Recargo) << "notes typed take the surcharge's place";
  g.ponerCelda(Importe, common::TextoImporte(m(1999.99), 2, true));
  EXPECT_EQ(g.Importe, m(1999.99));
  g.ponerCelda(Vencimiento, QStringLiteral("31/02/2027"));
  EXPECT_FALSE(g.Vencimiento) << "no date";
}

}  // namespace
