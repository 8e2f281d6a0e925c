// A payment row's cells as a cashier types them, on the demo's accounts,
// banks, chequebook and portfolio cheque.
#include "BaseDemoPagos.h"

#include "payments/DatosCuentasPago.h"
#include "payments/ReglasPago.h"

#include "data/Accesos.h"
#include "platform/interaction/MsgBox.h"

namespace {

using pagos::FilaMedioPago;
using pagos::FilasPago;

vb::Currency monto(const char* texto) { return accesos::util().ValorMoneda(QString::fromLatin1(texto)); }

class ReglasPagoTest : public BaseDemoPagos {
 protected:
  // One row paid with `cpte` on bank `banco`, series `serie`.
  static FilasPago fila(const char* cpte, const char* banco = "", const char* serie = "") {
    FilaMedioPago f;
    f.Cpte = QString::fromLatin1(cpte);
    f.CodBanco = QString::fromLatin1(banco);
    f.Serie = QString::fromLatin1(serie);
    return {f};
  }
  ResultadoCampo tipear(ReglasPago& r, FilasPago& filas, const char* campo, const char* texto) {
    return r.CampoValida(QString::fromLatin1(campo), QString::fromLatin1(texto), filas, 0);
  }
};

TEST_P(ReglasPagoTest, AmountsAndClearings) {
  DatosCuentasPago datos(db().gCnn());
  ReglasPago venta(datos, false);
  struct Caso {
    const char *campo, *banco, *texto;
    bool valido;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"MP_Importe", "", "-150", true, ""},
                        Caso{"mp_importe", "", "", false, "Debe informar el Importe"},
                        Caso{"MP_IMPORTE", "", "diez", false, "Campo Importe: Se requiere un valor numerico"},
                        Caso{"MP_CLEARING", "2", "48.0", true, ""}, Caso{"MP_CLEARING", "2", "168", true, ""},
                        Caso{"MP_CLEARING", "2", "36", false, "Campo Clearing: Valor incorrecto"},
                        Caso{"MP_CLEARING", "2", "x", false, "Campo Clearing: Se requiere un valor numerico"},
                        Caso{"MP_SERIE", "", "", true, ""}}) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
    FilasPago filas = fila("EF", c.banco);
    const ResultadoCampo r = tipear(venta, filas, c.campo, c.texto);
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(r.mensaje, QString::fromLatin1(c.mensaje));
  }
  FilasPago filas = fila("EF");
  tipear(venta, filas, "MP_IMPORTE", "-150");
  EXPECT_EQ(filas[0].Importe, monto("-150")) << "a customer's change keeps its sign";
  EXPECT_FALSE(ReglasPago(datos, true).CampoValida(QStringLiteral("MP_IMPORTE"), QStringLiteral("-1-5"), filas, 0).valido);

  // An amount the range of amounts cannot hold, alone or added to the other
  // rows, is refused as typed and not written.
  const QString valor = QStringLiteral("Campo Importe: El valor supera el maximo admitido");
  const QString suma = QStringLiteral("La suma de los medios de pago supera el importe maximo admitido");
  struct Grande {
    const char *otra, *texto;
    QString mensaje;
  };
  for (const Grande& c : {Grande{"", "1e20", valor}, Grande{"", "922337203685478", valor},
                          Grande{"", "-1e300", valor}, Grande{"", "922337203685477", {}},
                          Grande{"900000000000000", "900000000000000", suma},
                          Grande{"-900000000000000", "-900000000000000", suma},
                          Grande{"900000000000000", "-900000000000000", {}},
                          Grande{"900000000000000", "22337203685477", {}}}) {
    SCOPED_TRACE(std::string(c.otra) + " + " + c.texto);
    FilasPago dos = fila("EF") + fila("EF");
    dos[0].Importe = monto(c.otra);
    const ResultadoCampo r = venta.CampoValida(QStringLiteral("MP_IMPORTE"), QString::fromLatin1(c.texto), dos, 1);
    EXPECT_EQ(r.valido, c.mensaje.isEmpty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(dos[1].Importe, r.valido ? monto(c.texto) : vb::Currency());
  }

  // An empty clearing on a cheque of a bank is 48 hours; without a bank nothing.
  FilasPago conBanco = fila("BN", "1");
  EXPECT_TRUE(tipear(venta, conBanco, "MP_CLEARING", "").valido);
  EXPECT_EQ(conBanco[0].Clearing, 48);
  EXPECT_TRUE(tipear(venta, filas, "MP_CLEARING", "").valido);
  EXPECT_EQ(filas[0].Clearing, 0);
}

TEST_P(ReglasPagoTest, ChequeRowsNeedABankADueDateAndANumber) {
  DatosCuentasPago datos(db().gCnn());
  ReglasPago venta(datos, false);
  venta.pFechaCpte = QStringLiteral("16/12/2026");
  struct Caso {
    const char *cpte, *campo, *texto;
    bool valido;
    const char* mensaje;
  };
  for (const Caso& c : {
           Caso{"BN", "MP_VENCIMIENTO", "", false, "Campo Vencimiento: Se requiere una Fecha"},
           Caso{"EF", "MP_VENCIMIENTO", "", true, ""},
           Caso{"BN", "MP_VENCIMIENTO", "31/02/2027", false, "Campo Vencimiento: Se requiere una Fecha"},
           Caso{"BN", "MP_VENCIMIENTO", "15/12/2026", false,
                "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (16/12/2026)"},
           Caso{"BN", "MP_VENCIMIENTO", "16/12/2026", true, ""},
           Caso{"BN", "MP_BANCO", "", false, "Codigo de Banco: Se requiere un valor"},
           Caso{"EF", "MP_BANCO", "", true, ""},
           Caso{"BN", "MP_BANCO", "9", false, "Codigo de Banco Inexistente!!1"},
           Caso{"BN", "MP_COMPROBANTE", "", false, "Numero Comprobante: Se requiere un valor"},
           Caso{"BN", "MP_COMPROBANTE", "12a", false, "Numero Comprobante: Se requiere un valor numerico"},
           // A customer's cheque is not looked up in any chequebook.
           Caso{"BN", "MP_COMPROBANTE", "99999999", true, ""},
       }) {
    SCOPED_TRACE(std::string(c.cpte) + " " + c.campo + " " + c.texto);
    FilasPago filas = fila(c.cpte);
    const ResultadoCampo r = tipear(venta, filas, c.campo, c.texto);
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(r.mensaje, QString::fromLatin1(c.mensaje));
  }
  FilasPago filas = fila("BN");
  EXPECT_TRUE(tipear(venta, filas, "MP_BANCO", " 2 ").valido);
  EXPECT_EQ(filas[0].NombreBanco, QStringLiteral("BANCO MUNICIPAL DE ROSARIO"));
}

TEST_P(ReglasPagoTest, ASuppliersOwnChequeWithinItsChequebookOnce) {
  DatosCuentasPago datos(db().gCnn());
  ReglasPago compra(datos, true);
  FilasPago filas = fila("BN", "1", "A");
  EXPECT_TRUE(tipear(compra, filas, "MP_COMPROBANTE", "10000010").valido);

  ResultadoCampo r = tipear(compra, filas, "MP_COMPROBANTE", "20000000");
  EXPECT_EQ(r.mensaje, QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras"));
  EXPECT_EQ(r.aviso, QStringLiteral("Rangos Habilitados: \r\nSerie: A Desde: 10000001 Hasta: 10000050"));
  filas = fila("BN", "1", "Z");
  r = tipear(compra, filas, "MP_COMPROBANTE", "10000010");
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.aviso, QStringLiteral("Chequeras Habilitadas:\r\nSerie: A Desde: 10000001 Hasta: 10000050\r\n"));

  filas = fila("BN", "1", "A");
  EXPECT_EQ(tipear(compra, filas, "MP_COMPROBANTE", "10000001").mensaje,
            QStringLiteral("El Numero de Cheque ya se encuentra registrado"));

  // The same cheque in another row (series compared without case).
  filas = fila("BN", "1", "a") + fila("BN", "1", "A");
  filas[1].Numero = QStringLiteral("10000010");
  EXPECT_EQ(tipear(compra, filas, "MP_COMPROBANTE", "10000010").mensaje,
            QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 2"));
  filas.removeLast();
  EXPECT_TRUE(tipear(compra, filas, "MP_COMPROBANTE", "10000010").valido);
}

TEST_P(ReglasPagoTest, ASuppliersPortfolioChequeFillsTheRow) {
  DatosCuentasPago datos(db().gCnn());
  ReglasPago compra(datos, true);
  FilasPago filas = fila("CT", "2", "B");
  EXPECT_EQ(tipear(compra, filas, "MP_COMPROBANTE", "00452299").mensaje,
            QStringLiteral("El Cheque Informado es Inexistente!!"));

  const ResultadoCampo r = tipear(compra, filas, "MP_COMPROBANTE", "00452211");
  EXPECT_TRUE(r.valido);
  ASSERT_EQ(filas.size(), 2) << "an empty row for the next payment";
  EXPECT_EQ(filas[0].Importe, monto("85000"));
  EXPECT_EQ(filas[0].Vencimiento, QDate(2027, 1, 15));
  EXPECT_EQ(filas[0].Clearing, 48);
  EXPECT_EQ(filas[0].NombreBanco, QStringLiteral("BANCO MUNICIPAL DE ROSARIO"));
  EXPECT_EQ(filas[0].CuentaOrigen, QStringLiteral("1.1.4.0004"));
  EXPECT_EQ(filas[1].Cpte, QString());

  // Taken again in a second row: the first one goes, with a notice.
  filas[1] = fila("CT", "2", "B")[0];
  const ResultadoCampo otra = compra.CampoValida(QStringLiteral("MP_COMPROBANTE"), QStringLiteral("00452211"), filas, 1);
  EXPECT_TRUE(otra.valido);
  EXPECT_EQ(otra.aviso, QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1"));
  ASSERT_EQ(filas.size(), 2);
  EXPECT_EQ(filas[0].Numero, QStringLiteral("00452211"));
  EXPECT_EQ(filas[1].Numero, QString());
}

TEST_P(ReglasPagoTest, TheDemosBankAccountTakesItsBankWithoutComplaint) {
  DatosCuentasPago datos(db().gCnn());
  ReglasPago compra(datos, true);
  FilasPago filas = fila("");
  EXPECT_TRUE(tipear(compra, filas, "MP_CUENTA", "BN").valido);
  EXPECT_EQ(filas[0].CodBanco, QStringLiteral("1"));
  EXPECT_TRUE(tipear(compra, filas, "MP_BANCO", "1").valido);
  filas[0].Serie = QStringLiteral("A");
  EXPECT_TRUE(tipear(compra, filas, "MP_COMPROBANTE", "10000010").valido);
  // The chart's levels fit the banks' heading: nothing to report.
  EXPECT_TRUE(ui::Script::asked().empty());
}

// The payments tab's terminal and card prompt as a test answers them.
class ServiciosPrueba : public ServiciosPago {
 public:
  bool aprobado = true;
  int cobros = 0, pedidos = 0;
  std::array<QString, 5> respuesta = {" 4509 ", "77", "3", "AUT1", "obs"};
  bool EsMedioPagoPoint(const QString& cpte) override { return cpte == QLatin1String("MP"); }
  bool ProcesarPagoPointFila() override {
    ++cobros;
    return aprobado;
  }
  void PideDatosTarjetaCredito(const QString& cuenta, const QString&, std::array<QString, 5>& datos) override {
    ++pedidos;
    EXPECT_EQ(cuenta, QStringLiteral("1.1.3.01"));
    datos = respuesta;
  }
};

TEST_P(ReglasPagoTest, ACardAmountAsksTheTerminalOrTheCardData) {
  DatosCuentasPago datos(db().gCnn());
  ServiciosPrueba servicios;
  ReglasPago venta(datos, false, &servicios);

  FilasPago filas = fila("MP");
  servicios.aprobado = false;
  EXPECT_EQ(tipear(venta, filas, "MP_IMPORTE", "100").mensaje,
            QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
  EXPECT_EQ(filas[0].Importe, monto("100")) << "the amount stays typed";
  venta.mTotalesCongelados = true;
  EXPECT_TRUE(tipear(venta, filas, "MP_IMPORTE", "100").valido) << "accepting charges nothing";
  EXPECT_EQ(servicios.cobros, 1);
  venta.mTotalesCongelados = false;

  // The demo card asks for its data, unless the row has its surcharge.
  filas = fila("TJ");
  EXPECT_TRUE(tipear(venta, filas, "MP_IMPORTE", "500").valido);
  EXPECT_EQ(filas[0].SocioNro, QStringLiteral("4509"));
  EXPECT_EQ(filas[0].CantCuotas, 3);
  EXPECT_EQ(filas[0].Notas, QStringLiteral("obs"));
  filas = fila("TJ");
  filas[0].Recargo = vb::Currency::fromDouble(12.10);
  filas[0].CuponNro = QStringLiteral(" 55 ");
  EXPECT_TRUE(tipear(venta, filas, "MP_IMPORTE", "500").valido);
  EXPECT_EQ(servicios.pedidos, 1);
  EXPECT_EQ(filas[0].CuponNro, QStringLiteral("55"));

  // A card that asks nothing: the empty data become "1", one instalment
  // unless the row is marked.
  ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET NOPIDEDATOSTARJETA = 1 WHERE CODIGO = '1.1.3.01'"));
  DatosCuentasPago otros(db().gCnn());
  ReglasPago sinDatos(otros, false, &servicios);
  filas = fila("TJ");
  filas[0].CantCuotas = 3;
  tipear(sinDatos, filas, "MP_IMPORTE", "500");
  FilasPago marcada = fila("TJ");
  marcada[0].CantCuotas = 3;
  marcada[0].Recargo = vb::Currency::fromDouble(12.10);
  tipear(sinDatos, marcada, "MP_IMPORTE", "500");
  ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET NOPIDEDATOSTARJETA = 0 WHERE CODIGO = '1.1.3.01'"));
  EXPECT_EQ(servicios.pedidos, 1);
  for (const QString* c : {&filas[0].SocioNro, &filas[0].CuponNro, &filas[0].Autorizacion, &filas[0].Notas})
    EXPECT_EQ(*c, QStringLiteral("1"));
  EXPECT_EQ(filas[0].CantCuotas, 1);
  EXPECT_EQ(marcada[0].CantCuotas, 3);
  EXPECT_EQ(marcada[0].Recargo, vb::Currency::fromDouble(12.10));
  EXPECT_EQ(marcada[0].SocioNro, QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ReglasPagoTest, KT_MOTORES);

}  // namespace
