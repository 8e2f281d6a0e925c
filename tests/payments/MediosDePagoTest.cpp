// The payment-means module on the demo's accounts, banks, chequebook,
// cheques and withholding accounts.
#include "BaseDemoPagos.h"

#include "payments/ChequesCartera.h"
#include "payments/MediosDePago.h"

#include "config/Cfg.h"

using namespace pagos;

namespace {

class MediosDePagoTest : public BaseDemoPagos {};

TEST_P(MediosDePagoTest, KindTestsByEitherCode) {
  // A cheque kind stored in lower case with blanks around still counts.
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) "
                          "VALUES ('1.1.1.09', 'CX', 'CHEQUES VARIOS', ' ch')"));
  DatosPagos& d = datos();
  using Prueba = bool (*)(DatosPagos&, const QString&, QString&, const QString&);
  struct Caso {
    const char* nombre;
    Prueba prueba;
    const char *opcional, *codigo;
    bool acepta;
    const char* descripcion;
  };
  const Caso casos[] = {
      {"cash by optional code", EsMedioDePagoEfectivoORetencion, "EF", "", true, "CAJA PESOS"},
      {"cash by account code", EsMedioDePagoEfectivoORetencion, "", "1.1.1.01", true, "CAJA PESOS"},
      // Through ExisteCuenta an optional code may name an account by its code.
      {"cash, account code as optional", EsMedioDePagoEfectivoORetencion, "1.1.1.01", "", true, "CAJA PESOS"},
      {"cheque, account code as optional", EsMedioDePagoCheque, "1.1.2.01", "", false, ""},
      {"card is no cash", EsMedioDePagoEfectivoORetencion, "TJ", "", false, "TARJETAS DE CRÉDITO"},
      {"the account code wins", EsMedioDePagoTarjeta, "EF", "1.1.3.01", true, "TARJETAS DE CRÉDITO"},
      {"portfolio cheque", EsMedioDePagoCheque, "CT", "", true, "VALORES A DEPOSITAR"},
      {"lower case kind", EsMedioDePagoCheque, "cx", "", true, "CHEQUES VARIOS"},
      {"no code", EsMedioDePagoCheque, " ", "", false, ""},
      {"unknown", EsMedioDePagoTarjeta, "ZZ", "", false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QString descripcion;
    EXPECT_EQ(c.prueba(d, QString::fromLatin1(c.opcional), descripcion, QString::fromLatin1(c.codigo)), c.acepta);
    EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion));
  }
  // The second shape: the optional code wins and the account code comes back.
  QString codigo = QStringLiteral("1.1.1.01"), descripcion;
  EXPECT_TRUE(EsCuentaBancariaCheque(d, QStringLiteral("BN"), codigo, descripcion));
  EXPECT_EQ(codigo, QStringLiteral("1.1.2.01"));
  codigo.clear();
  EXPECT_FALSE(EsCuentaBancariaCheque(d, QStringLiteral("CT"), codigo, descripcion)) << "not an own bank account";
  EXPECT_EQ(codigo, QStringLiteral("1.1.1.03"));
  EXPECT_EQ(descripcion, QStringLiteral("VALORES A DEPOSITAR"));
  codigo.clear();
  EXPECT_FALSE(EsMedioDePagoDB(d, QString(), codigo, descripcion)) << "no code, no query";
  ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.1.09'"));
}

// The debit and DC kinds, found by the optional code, compare the kind as
// it is stored; found by the account code, trimmed like every other kind.
TEST_P(MediosDePagoTest, DebitKindsByOptionalCodeKeepTheirBlanks) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('1.1.1.06', 'DY', 'DEBITOS', 'db'), ('1.1.1.07', 'DX', 'DEBITOS VARIOS', ' DB'), "
                          "('1.1.1.08', 'DZ', 'DC VARIOS', ' dc')"));
  DatosPagos& d = datos();
  using Prueba = bool (*)(DatosPagos&, const QString&, QString&, QString&);
  struct Caso {
    const char* nombre;
    Prueba prueba;
    const char *opcional, *codigo;
    bool acepta;
    const char *codigoHallado, *descripcion;
  };
  const Caso casos[] = {
      {"DB by optional code", EsMedioDePagoDB, "dy", "", true, "1.1.1.06", "DEBITOS"},
      {"DB among blanks, by optional code", EsMedioDePagoDB, "DX", "", false, "1.1.1.07", "DEBITOS VARIOS"},
      {"DB among blanks, by account code", EsMedioDePagoDB, "", "1.1.1.07", true, "1.1.1.07", "DEBITOS VARIOS"},
      {"DC among blanks, by optional code", EsMedioDePagoDC, "DZ", "", false, "1.1.1.08", "DC VARIOS"},
      {"DC among blanks, by account code", EsMedioDePagoDC, "", "1.1.1.08", true, "1.1.1.08", "DC VARIOS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QString codigo = QString::fromLatin1(c.codigo), descripcion;
    EXPECT_EQ(c.prueba(d, QString::fromLatin1(c.opcional), codigo, descripcion), c.acepta);
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigoHallado));
    EXPECT_EQ(descripcion, QString::fromLatin1(c.descripcion));
  }
  ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO IN ('1.1.1.06', '1.1.1.07', '1.1.1.08')"));
}

TEST_P(MediosDePagoTest, ListOfPaymentMeansByOptionalCode) {
  DatosPagos& d = datos();
  QString lista, codigos;
  EXPECT_EQ(ListaMediosDePago(d.cuentas(), lista, codigos), QStringLiteral(" , BN , CT , EF , TJ , US"));
  EXPECT_EQ(codigos, QStringLiteral(" , 1.1.2.01 , 1.1.1.03 , 1.1.1.01 , 1.1.3.01 , 1.1.1.02"));
  EXPECT_TRUE(lista.startsWith(QStringLiteral("BN: BANCO DE LA NACIÓN ARGENTINA CTA. CTE.\r\nCT: ")));
  EXPECT_EQ(lista.count(QStringLiteral("\r\n")), 5);
  sentencias();
  QString descripcion;
  ListaMediosDePago(d.cuentas(), lista, codigos);
  EXPECT_TRUE(EsMedioDePagoTarjeta(d, QStringLiteral("TJ"), descripcion));
  EXPECT_TRUE(EsMedioDePagoCheque(d, QStringLiteral("BN"), descripcion));
  EXPECT_TRUE(sentencias().isEmpty()) << "the list also answers the kind tests";
}

TEST_P(MediosDePagoTest, WithholdingAccountsAndTheirFallbacks) {
  {
    DatosPagos& d = datos();
    const CuentasRetenciones cobro = ObtieneCuentasRetenciones(d, true);
    EXPECT_EQ(cobro.RetIVA, QStringLiteral("1.1.5.01"));
    EXPECT_EQ(cobro.RetIB, QStringLiteral("1.1.5.02"));
    EXPECT_EQ(cobro.RetGan, QStringLiteral("1.1.5.03"));
    EXPECT_EQ(cobro.Descuento, QStringLiteral("4.1.2.01")) << "blank: discounts granted";
    const CuentasRetenciones pago = ObtieneCuentasRetenciones(d, false);
    EXPECT_EQ(pago.RetIVA, QStringLiteral("2.1.3.01")) << "blank: the general account";
    EXPECT_EQ(pago.RetGan, QStringLiteral("2.1.3.01"));
    EXPECT_EQ(pago.Descuento, QStringLiteral("4.1.2.02"));
    sentencias();
    ObtieneCuentasRetenciones(d, true);
    EXPECT_TRUE(sentencias().isEmpty()) << "read once per window";
  }
  ejecutar(QStringLiteral("UPDATE TA_CUENTASIVA SET CB_RETIVA = '   '"));
  EXPECT_EQ(ObtieneCuentasRetenciones(datos(), true).RetIVA, QStringLiteral("2.1.3.01"));
  ejecutar(QStringLiteral("DELETE FROM TA_CUENTASIVA"));
  const CuentasRetenciones vacia = ObtieneCuentasRetenciones(datos(), true);
  EXPECT_EQ(vacia.RetIVA, QString());
  EXPECT_EQ(vacia.Descuento, QStringLiteral("4.1.2.02")) << "an empty table takes the discounts obtained";
  ejecutar(QStringLiteral(
      "INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETIB, CB_RETGAN, CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN) "
      "VALUES ('1.1.5.01', '1.1.5.02', '1.1.5.03', '2.1.3.01', '2.1.3.01', '2.1.3.01')"));
}

TEST_P(MediosDePagoTest, BanksOfAccountsAndAccountsOfBanks) {
  DatosPagos& d = datos();
  QString aviso;
  EXPECT_EQ(ObtieneBancoDeCuenta(d, QStringLiteral("1.1.2.02"), &aviso), QStringLiteral("   1"))
      << "a deferred account names its chequebook's bank";
  EXPECT_EQ(ObtieneBancoDeCuenta(d, QStringLiteral("1.1.1.01"), &aviso), QStringLiteral("1.1.1.01"));
  EXPECT_EQ(ObtieneCuentaBanco(d, QStringLiteral("1"), false, false, &aviso), QStringLiteral("1.1.2.01"));
  EXPECT_EQ(ObtieneCuentaBanco(d, QStringLiteral("1"), true, false, &aviso), QStringLiteral("1.1.2.02"));
  EXPECT_EQ(ObtieneCuentaBanco(d, QStringLiteral("7"), false, false, &aviso), QStringLiteral("1.1.2007"))
      << "no chequebook: the heading and the bank in three digits";
  EXPECT_EQ(ObtieneCuentaBanco(d, QStringLiteral("1.1.2.01"), false, false, &aviso), QStringLiteral("1.1.2.01"));
  EXPECT_EQ(ObtieneCuentaBanco(d, QStringLiteral("1.1.9.99"), false, false, &aviso), QString());
  EXPECT_TRUE(aviso.isEmpty());

  // A heading whose length is no level's: the message, and no digits.
  GrabaCfg(QStringLiteral("TituloBancos"), QStringLiteral("1.1.2."));
  DatosPagos& mal = datos();
  EXPECT_EQ(ObtieneCuentaBanco(mal, QStringLiteral("7"), false, false, &aviso), QStringLiteral("1.1.2."));
  EXPECT_EQ(aviso, kMensajeDigitos);
  GrabaCfg(QStringLiteral("TituloBancos"), QStringLiteral("1.1.2"));
}

TEST_P(MediosDePagoTest, ChequebookRanges) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, "
                          "CUENTABANCODIFERIDO) VALUES ('   1', 'A', 10000101, 10000150, '1.1.2.01', '1.1.2.02')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, "
                          "CUENTABANCODIFERIDO) VALUES ('   1', 'B', 500, 600, '1.1.2.01', '1.1.2.02')"));
  DatosPagos& d = datos();
  struct Caso {
    const char *banco, *serie;
    double numero;
    bool mostrar, valido;
    const char* aviso;
  };
  const Caso casos[] = {
      {"1", "A", 10000050, true, true, ""},
      {"1", "a", 10000101, true, true, ""},
      {"   1", "A", 10000075, true, false, "Rangos Habilitados: \r\nSerie: A Desde: 10000101 Hasta: 10000150"},
      {"1", "A", 10000075, false, false, ""},
      {"1", "C", 1, false, false,
       "Chequeras Habilitadas:\r\nSerie: B Desde: 500 Hasta: 600\r\nSerie: A Desde: 10000101 Hasta: 10000150\r\n"
       "Serie: A Desde: 10000001 Hasta: 10000050\r\n"},
      {"9", "A", 1, false, false, "No hay Chequeras Habilitadas "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + c.serie + " " + std::to_string(c.numero));
    QString aviso;
    EXPECT_EQ(ValidaNroChequera(d, QString::fromLatin1(c.banco), QString::fromLatin1(c.serie), c.numero, c.mostrar,
                                &aviso),
              c.valido);
    EXPECT_EQ(aviso, QString::fromLatin1(c.aviso));
  }
  ejecutar(QStringLiteral("DELETE FROM V_TA_CTRL_CHEQUERAS WHERE SERIE = 'B' OR NUMERO_DESDE = 10000101"));
}

TEST_P(MediosDePagoTest, PortfolioAndSignedCheques) {
  ejecutar(QStringLiteral("INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, CUENTA, ENCARTERA) "
                          "VALUES ('   7', 'C-1', 100, '1.1.1.03', 1)"));
  ejecutar(QStringLiteral("INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, CUENTA, ENCARTERA) "
                          "VALUES ('   7', 'C-1', 200, '1.1.1.03', 1)"));
  DatosPagos& d = datos();
  const auto importe = [&](double elegido) {
    const auto c = ObtieneChequeEnCartera(d, QStringLiteral("7"), QStringLiteral(" C-1 "),
                                          vb::Currency::fromDouble(elegido));
    return c ? c->Importe.toDouble() : -1.0;
  };
  EXPECT_EQ(importe(200), 200);
  EXPECT_EQ(importe(0), 100);
  EXPECT_EQ(importe(300), 100);
  EXPECT_FALSE(ObtieneChequeEnCartera(d, QStringLiteral("A7"), QStringLiteral("C-1")));
  EXPECT_TRUE(ExisteChequeFirmado(d, QStringLiteral("1.1.2.02"), QStringLiteral("A-10000001")));
  EXPECT_FALSE(ExisteChequeFirmado(d, QStringLiteral("1.1.2.01"), QStringLiteral("A-10000001")));
  ejecutar(QStringLiteral("DELETE FROM MV_CHEQUES WHERE NROCOMPROBANTEBANCARIO = 'C-1'"));
}

INSTANTIATE_TEST_SUITE_P(Motores, MediosDePagoTest, KT_MOTORES);

}  // namespace
