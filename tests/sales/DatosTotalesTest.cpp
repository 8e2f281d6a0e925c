// The totals window's reads on the demo business: settings in one
// statement, accounts, banks and chequebooks read once however often asked,
// cheques and card plans by bound keys.
#include "BaseDemoTotales.h"

#include "sales/DatosTotales.h"
#include "sales/EstadoTotales.h"

namespace {

class DatosTotalesTest : public BaseDemoTotales {
 protected:
  DatosTotales datos() { return DatosTotales(db().gCnn(), QStringLiteral("ventas")); }
};

TEST_P(DatosTotalesTest, SettingsAreReadInOneStatementOncePerWindow) {
  DatosTotales d = datos();
  sentencias();
  const AjustesTotales& a = d.ajustes();
  EXPECT_EQ(a.PIVA, QStringLiteral("21"));
  EXPECT_EQ(a.MedioDePagoContado, QStringLiteral("EF"));
  EXPECT_EQ(a.TituloBancos, QStringLiteral("1.1.2"));
  EXPECT_EQ(a.MpMasUtilizados[0], QStringLiteral(" ")) << "a missing key reads one blank";
  EXPECT_EQ(a.ImprimeRecibo, 0);
  EXPECT_FALSE(a.RecargoTJTSinIVA);
  EXPECT_EQ(sentencias().size(), 1);
  d.ajustes();
  EXPECT_TRUE(sentencias().isEmpty()) << "a recomputation reads no setting again";
}

TEST_P(DatosTotalesTest, AccountsAndBanksAreReadOnceWhateverTheRows) {
  DatosTotales d = datos();
  sentencias();
  QStringList codigos;
  for (const CuentaTotales& c : d.mediosDePago()) codigos << c.CodigoOpcional;
  // By description: the bank, the dollars' and pesos' cash boxes, the IVA
  // withholdings (a payment means without an optional code), the card, the portfolio.
  EXPECT_EQ(codigos, (QStringList{"BN", "US", "EF", "", "TJ", "CT"}));
  for (int fila = 0; fila < 50; ++fila) {
    ASSERT_TRUE(d.cuentaPorCodigoOpcional(QStringLiteral(" bn ")));
    EXPECT_EQ(d.cuentaPorCodigoOpcional(QStringLiteral("bn"))->Codigo, QStringLiteral("1.1.2.01"));
    EXPECT_FALSE(d.cuentaPorCodigoOpcional(QStringLiteral("ZZ")));
    EXPECT_EQ(d.cuentaPorCodigo(QStringLiteral("1.1.4.0004"))->TipoVista, QStringLiteral("CL"));
    EXPECT_EQ(d.descripcionBanco(QStringLiteral("2")), QStringLiteral("BANCO MUNICIPAL DE ROSARIO"));
    EXPECT_EQ(d.descripcionBanco(QStringLiteral("9")), QString());
    EXPECT_EQ(d.chequeras(QStringLiteral("1"), QStringLiteral("a")).size(), 1);
  }
  // The list, one unknown optional code, one customer, the banks, the chequebooks.
  EXPECT_EQ(sentencias().size(), 5);
}

TEST_P(DatosTotalesTest, ChequebooksByBankSeriesAndLedgerAccount) {
  DatosTotales d = datos();
  const QList<ChequeraTotales> del1 = d.chequeras(QStringLiteral("1"));
  ASSERT_EQ(del1.size(), 1);
  EXPECT_EQ(del1[0].NumeroDesde, 10000001);
  EXPECT_EQ(del1[0].NumeroHasta, 10000050);
  EXPECT_EQ(del1[0].CuentaBancoDiferido, QStringLiteral("1.1.2.02"));
  EXPECT_TRUE(d.chequeras(QStringLiteral("1"), QStringLiteral("B")).isEmpty());
  EXPECT_TRUE(d.chequeras(QStringLiteral("2")).isEmpty());
  EXPECT_EQ(d.chequerasDeCuenta(QStringLiteral("1.1.2.02")).size(), 1);
  EXPECT_EQ(d.chequerasDeCuenta(QStringLiteral("1.1.2.01")).size(), 1);
  EXPECT_TRUE(d.chequerasDeCuenta(QStringLiteral("1.1.1.01")).isEmpty());
}

TEST_P(DatosTotalesTest, PortfolioAndSignedChequesByBoundKeys) {
  DatosTotales d = datos();
  const std::optional<ChequeEnCartera> ch = d.chequeEnCartera(QStringLiteral("2"), QStringLiteral(" B-00452211 "));
  ASSERT_TRUE(ch);
  EXPECT_EQ(ch->Importe, vb::Currency::fromInt(85000));
  EXPECT_EQ(ch->Vencimiento, QStringLiteral("15/01/2027"));
  EXPECT_EQ(ch->Clearing, QStringLiteral("48"));
  EXPECT_EQ(ch->Cuenta, QStringLiteral("1.1.1.03"));
  EXPECT_EQ(ch->CuentaOrigen, QStringLiteral("1.1.4.0004"));
  EXPECT_FALSE(d.chequeEnCartera(QStringLiteral("1"), QStringLiteral("B-00452211"))) << "another bank";
  EXPECT_FALSE(d.chequeEnCartera(QStringLiteral("1"), QStringLiteral("A-10000001"))) << "an own cheque is no portfolio's";
  EXPECT_FALSE(d.chequeEnCartera(QStringLiteral("2"), QStringLiteral("' OR '1'='1")));

  // Two cheques under one key: the amount picks the row.
  ejecutar(QStringLiteral("INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, CUENTA, ENCARTERA) "
                          "VALUES ('   2', 'B-00452211', 500, '1.1.1.03', 1)"));
  EXPECT_EQ(d.chequeEnCartera(QStringLiteral("2"), QStringLiteral("B-00452211"), vb::Currency::fromInt(500))->Importe,
            vb::Currency::fromInt(500));
  EXPECT_EQ(d.chequeEnCartera(QStringLiteral("2"), QStringLiteral("B-00452211"), vb::Currency::fromInt(7))->Importe,
            d.chequeEnCartera(QStringLiteral("2"), QStringLiteral("B-00452211"))->Importe)
      << "no row of that amount: the first";
  ejecutar(QStringLiteral("DELETE FROM MV_CHEQUES WHERE IMPORTE = 500"));

  EXPECT_TRUE(d.existeChequeFirmado(QStringLiteral(" 1.1.2.02 "), QStringLiteral("A-10000001")));
  EXPECT_FALSE(d.existeChequeFirmado(QStringLiteral("1.1.2.02"), QStringLiteral("A-10000002")));
  EXPECT_FALSE(d.existeChequeFirmado(QStringLiteral("1.1.1.03"), QStringLiteral("B-00452211")))
      << "a portfolio cheque is not signed";
}

TEST_P(DatosTotalesTest, CardPlansInOrderOfInstalments) {
  DatosTotales d = datos();
  const QList<PlanTarjeta>& planes = d.planesTarjeta(QStringLiteral("1.1.3.01"));
  ASSERT_EQ(planes.size(), 3);
  EXPECT_EQ(planes[1].Cuotas, 3);
  EXPECT_EQ(planes[1].Recargo, 10);
  EXPECT_EQ(planes[2].Recargo, 20);
  EXPECT_TRUE(d.planesTarjeta(QStringLiteral("1.1.1.01")).isEmpty());
}

TEST_P(DatosTotalesTest, QuickPaymentButtonsFromTheSettingsOrTheAccounts) {
  {
    DatosTotales d = datos();
    const std::array<BotonMedioPago, 10> b = BotonesMediosDePago(d);
    // No setting: the accounts with an optional code, by description.
    EXPECT_EQ(b[0].codigo, QStringLiteral("BN"));
    EXPECT_EQ(b[0].etiqueta, QStringLiteral("BN  "));
    EXPECT_EQ(b[0].descripcion, QString::fromUtf8("  BANCO DE LA NACIÓN ARGENTINA CTA. CTE."));
    EXPECT_EQ(b[4].codigo, QStringLiteral("CT"));
    EXPECT_EQ(b[5].codigo, QString());
  }
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', 'MpMasUtilizados0', 'TJ', '', 0)"));
  DatosTotales d = datos();
  const std::array<BotonMedioPago, 10> b = BotonesMediosDePago(d);
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MpMasUtilizados0'"));
  EXPECT_EQ(b[0].etiqueta, QStringLiteral("TJ  "));
  EXPECT_EQ(b[0].descripcion, QString::fromUtf8(" TARJETAS DE CRÉDITO"));
  for (int i = 1; i < 10; ++i) EXPECT_EQ(b[i].etiqueta, QString()) << i;
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosTotalesTest, KT_MOTORES);

}  // namespace
