// The payments tab as a cashier meets it on a voucher of 1000.00: the
// default payment means, the change row, the labels and portfolio cheques.
#include "BaseDemoPagos.h"

#include "payments/GrillaPagos.h"
#include "payments/PestanaPagos.h"
#include "payments/ReglasPago.h"

#include "common/FormatoImporte.h"
#include "data/Accesos.h"

using namespace pagos;

namespace {

QString importe(double v, int decimales, bool miles = false) { return common::TextoImporte(m(v), decimales, miles); }

class PestanaPagosTest : public BaseDemoPagos {
 protected:
  PestanaPagos voucher(double total = 1000) {
    PestanaPagos p;
    p.Debitos = p.TotalCampo = m(total);
    p.mMedioPagoContado = QStringLiteral("EF");
    return p;
  }
  static void pagar(PestanaPagos& p, const char* cpte, double monto) {
    p.filas[p.filaActual].Cpte = QString::fromLatin1(cpte);
    p.filas[p.filaActual].Importe = m(monto);
  }
};

TEST_P(PestanaPagosTest, CashIsProposedForTheTotalAndChangeBecomesANegativeRow) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher();
  MediosPagoDefault(p, d);
  ASSERT_TRUE(p.propuesta);
  EXPECT_EQ(p.propuesta->codigo, QStringLiteral("EF"));
  EXPECT_EQ(p.propuesta->descripcion, QStringLiteral("CAJA PESOS"));
  EXPECT_EQ(accesos::util().ValorMoneda(p.propuesta->importe), m(1000));
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Faltante: ") + importe(1000, 2, true));
  EXPECT_EQ(p.colorVuelto, kNegro);
  EXPECT_EQ(p.filas.size(), 1) << "a shortfall only proposes";

  pagar(p, "EF", 1500);
  p.propuesta.reset();
  MediosPagoDefault(p, d);
  ASSERT_EQ(p.filas.size(), 2);
  const FilaMedioPago& vuelto = p.filas[1];
  EXPECT_EQ(vuelto.Cpte, QStringLiteral("EF"));
  EXPECT_EQ(vuelto.Descripcion, QStringLiteral("CAJA PESOS"));
  EXPECT_EQ(vuelto.Importe, m(-500));
  EXPECT_EQ(ColorImporte(vuelto.Importe).fondo, kRojo);
  EXPECT_EQ(p.filaActual, 1);
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Su vuelto: ") + importe(500, p.decimales));
  EXPECT_EQ(p.colorVuelto, kRojo);
  EXPECT_FALSE(p.propuesta) << "no proposal once two rows exist";
  EXPECT_TRUE(p.avisos.isEmpty());

  // Balanced now: no second change row; the two labels of a zero.
  MediosPagoDefault(p, d);
  EXPECT_EQ(p.filas.size(), 2);
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Su vuelto: ") + importe(0, p.decimales));
  MuestraVuelto(p);
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Su vuelto: 0"));
  EXPECT_EQ(p.colorVuelto, kNegro);
}

TEST_P(PestanaPagosTest, LabelsAndWhenNothingIsWritten) {
  DatosPagos& d = datos();
  struct Caso {
    const char* nombre;
    bool proveedores;
    const char* contado;
  };
  for (const Caso& c : {Caso{"supplier", true, "EF"}, Caso{"no default", false, " "}}) {
    SCOPED_TRACE(c.nombre);
    PestanaPagos p = voucher();
    p.pEsProveedores = c.proveedores;
    p.mMedioPagoContado = QString::fromLatin1(c.contado);
    pagar(p, "EF", 1500);
    MediosPagoDefault(p, d);
    EXPECT_EQ(p.filas.size(), 1);
    EXPECT_FALSE(p.propuesta);
    EXPECT_EQ(p.lblVuelto, QStringLiteral("Su vuelto: ") + importe(500, p.decimales)) << "the label still follows";
  }
  PestanaPagos p = voucher();
  p.mAceptando = true;
  MediosPagoDefault(p, d);
  EXPECT_TRUE(p.lblVuelto.isEmpty()) << "nothing while the window is being accepted";

  p = voucher();
  pagar(p, "EF", 400);
  MuestraVuelto(p);
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Faltante: ") + importe(600, 2, true));
  pagar(p, "EF", 2500.5);
  MuestraVuelto(p);
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Su vuelto: ") + importe(1500.5, 2, true));
  EXPECT_EQ(p.colorVuelto, kRojo);
}

TEST_P(PestanaPagosTest, ChangeAsLargeAsTheVoucherIsRefused) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher();
  MuestraVuelto(p);
  const QString antes = p.lblVuelto;
  pagar(p, "EF", 2000);
  MediosPagoDefault(p, d);
  EXPECT_TRUE(p.mErrorValidacion);
  EXPECT_EQ(p.avisos, QStringList{kMensajeDuplicados});
  EXPECT_EQ(p.lblVuelto, antes);
}

// Rows whose sum no amount can hold (two loaded rows of 9e14) neither fail
// nor get a change row; an amount beyond the range is refused at the quick
// entry and never stored from the grid's editor.
TEST_P(PestanaPagosTest, AmountsBeyondTheRangeOfAmounts) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher();
  pagar(p, "EF", 9e14);
  p.filas.append(p.filas[0]);
  MediosPagoDefault(p, d);
  EXPECT_EQ(p.filas.size(), 2);
  EXPECT_EQ(p.avisos, QStringList{kMensajeDesborde});
  EXPECT_TRUE(p.lblVuelto.isEmpty());

  PestanaPagos q = voucher();
  ReglasPago reglas(d.cuentas(), false);
  const Validador validar = [&](const QString& campo, const QString& texto) {
    return ValidarCelda(q.filas, q.filaActual, reglas, campo, texto);
  };
  const PasoRapido paso = ImporteRapido(q, d, QStringLiteral("1e20"), validar);
  EXPECT_EQ(paso.estado, PasoRapido::Rechazado);
  EXPECT_EQ(paso.r.mensaje, QStringLiteral("Campo Importe: El valor supera el maximo admitido"));
  EXPECT_EQ(q.filas[0].Importe, vb::Currency());

  pagar(q, "EF", 100);
  PonerTexto(q, 0, Importe, QStringLiteral("1e20"));
  EXPECT_EQ(q.filas[0].Importe, m(100)) << "the row keeps the amount it had";
}

TEST_P(PestanaPagosTest, AnAmountToCollectOverridesTheShortfallUntilUsed) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher();
  p.pTotalCobrarComanda = m(35250);
  MediosPagoDefault(p, d);
  ASSERT_TRUE(p.propuesta);
  EXPECT_EQ(accesos::util().ValorMoneda(p.propuesta->importe), m(35250));
  EXPECT_EQ(p.Debitos, m(35250));
  p.YaPaso = true;
  p.Debitos = m(1000);
  MediosPagoDefault(p, d);
  EXPECT_EQ(accesos::util().ValorMoneda(p.propuesta->importe), m(1000));
}

TEST_P(PestanaPagosTest, APortfolioChequePickedTwiceStaysOnce) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher(85000);
  pagar(p, "EF", 100);
  p.filas.append(FilaMedioPago{});
  p.filaActual = 1;
  ASSERT_TRUE(AgregaCheque(p, d, QStringLiteral("2"), QStringLiteral("B-00452211")));
  ASSERT_EQ(p.filas.size(), 3) << "an empty row follows the cheque";
  const FilaMedioPago& ch = p.filas[1];
  EXPECT_EQ(ch.Cpte, QStringLiteral("CT"));
  EXPECT_EQ(ch.CodBanco, QStringLiteral("2"));
  EXPECT_EQ(ch.Serie, QStringLiteral("B"));
  EXPECT_EQ(ch.Numero, QStringLiteral("00452211"));
  EXPECT_EQ(ch.Importe, m(85000));
  EXPECT_EQ(ch.Vencimiento, QDate(2027, 1, 15));
  EXPECT_EQ(ch.Clearing, 48);
  EXPECT_EQ(ch.CuentaOrigen, QStringLiteral("1.1.4.0004"));
  EXPECT_FALSE(ch.NombreBanco.isEmpty());
  EXPECT_TRUE(p.avisos.isEmpty());

  p.filaActual = 2;
  ASSERT_TRUE(AgregaCheque(p, d, QStringLiteral("   2"), QStringLiteral("b-00452211 ")));
  EXPECT_EQ(p.avisos, QStringList{QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 2")});
  ASSERT_EQ(p.filas.size(), 3);
  EXPECT_EQ(p.filas[0].Cpte, QStringLiteral("EF"));
  EXPECT_EQ(p.filas[1].Importe, m(85000));
  EXPECT_TRUE(p.filas[2].vacia());
  EXPECT_EQ(p.filaActual, 1) << "the cursor stays on the cheque";
  EXPECT_EQ(p.totales.Cobrado, m(85100)) << "counted once";

  const int filas = static_cast<int>(p.filas.size());
  EXPECT_FALSE(AgregaCheque(p, d, QStringLiteral("2"), QStringLiteral("B-1")));
  EXPECT_EQ(p.filas.size(), filas) << "a cheque the portfolio lacks changes nothing";
}

// A supplier's cell check and the tab copy a portfolio cheque into the same row.
TEST_P(PestanaPagosTest, TheCellCheckAndTheTabCopyAChequeAlike) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher(85000);
  ASSERT_TRUE(AgregaCheque(p, d, QStringLiteral("2"), QStringLiteral("B-00452211")));
  ReglasPago compra(d.cuentas(), true);
  FilasPago filas(1);
  filas[0].Cpte = QStringLiteral("CT");
  filas[0].CodBanco = QStringLiteral("2");
  filas[0].Serie = QStringLiteral("B");
  ASSERT_TRUE(compra.CampoValida(QStringLiteral("MP_COMPROBANTE"), QStringLiteral("00452211"), filas, 0).valido);
  ASSERT_EQ(filas.size(), p.filas.size());
  EXPECT_EQ(filas[0], p.filas[0]);
  EXPECT_EQ(p.filas[0].Descripcion, QStringLiteral("VALORES A DEPOSITAR"));
  EXPECT_EQ(p.filas[0].MedioDePago, QStringLiteral("CH"));
}

TEST_P(PestanaPagosTest, KeysAndRecomputationsReadNothing) {
  DatosPagos& d = datos();
  PestanaPagos p = voucher(100000);
  for (int i = 0; i < 100; ++i) {
    pagar(p, i % 2 ? "TJ" : "EF", 10);
    MediosPagoDefault(p, d);
    p.filas.append(FilaMedioPago{});
    p.filaActual = static_cast<int>(p.filas.size()) - 1;
  }
  for (int i = 0; i < 200; ++i) {
    p.filaActual = i % 100;
    MuestraVuelto(p);
  }
  MediosPagoDefault(p, d);
  const QStringList leidas = sentencias();
  EXPECT_LE(leidas.size(), 1) << "the default account, once: " << leidas.join(u'\n').toStdString();
  EXPECT_EQ(p.lblVuelto, QStringLiteral("Faltante: ") + importe(99000, 2, true));
}

INSTANTIATE_TEST_SUITE_P(Motores, PestanaPagosTest, KT_MOTORES);

}  // namespace
