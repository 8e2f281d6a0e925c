// The payment dialogs' models: card instalments, foreign currency, card
// coupon data and perceptions by province, answered as a cashier would.
#include "BaseDemoPagos.h"

#include "payments/ModeloCotiz.h"
#include "payments/ModeloCuotas.h"
#include "payments/ModeloDatosTarjeta.h"
#include "payments/ModeloPercepciones.h"
#include "payments/PestanaPagos.h"

#include "common/FormatoImporte.h"
#include "config/Cfg.h"
#include "data/Accesos.h"

#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

using namespace pagos;

namespace {

vb::Currency leido(const QString& texto) { return accesos::util().ValorMoneda(texto); }

class DialogosPagoTest : public BaseDemoPagos {};

TEST_P(DialogosPagoTest, InstalmentsTakeTheSmallestPlanThatCoversThem) {
  DatosPagos& d = datos();
  vb::Currency saldo;
  ResultadoCuotas salida;
  salida.socio = QStringLiteral("anterior");
  std::optional<ModeloCuotas> visto;
  const auto cuatroCuotas = [&](ModeloCuotas& dlg) {
    EXPECT_EQ(dlg.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("7")).mensaje,
              QStringLiteral("Cantidad de Cuotas incorrecto"));
    EXPECT_EQ(dlg.CampoValida(QStringLiteral("cuotas"), QStringLiteral("0")).mensaje,
              QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
    EXPECT_TRUE(dlg.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("4")).valido);
    dlg.socio = QStringLiteral("4509950000001234");
    dlg.Aceptar();
    visto = dlg;
  };
  // The card amount is what the totals still owe.
  ASSERT_TRUE(VerCuotas(d, QStringLiteral("1.1.3.01"), m(1000), m(1000), {}, 2, saldo, salida, cuatroCuotas));
  ASSERT_TRUE(visto);
  EXPECT_EQ(visto->pTotalTjt(), m(1000));
  EXPECT_EQ(visto->planElegido(), 2) << "4 instalments take the plan of 6";
  EXPECT_EQ(salida.Cuotas, 4);
  EXPECT_EQ(salida.ImporteRecargoTJT, m(200));
  EXPECT_EQ(salida.ImporteTJT, m(1200));
  EXPECT_EQ(salida.socio, QStringLiteral("4509950000001234"));

  // Cancel and the close box hand nothing back; owing nothing gives no card amount.
  const ResultadoCuotas antes = salida;
  EXPECT_FALSE(VerCuotas(d, QStringLiteral("1.1.3.01"), m(-20), m(1000), {}, 2, saldo, salida, [&](ModeloCuotas& dlg) {
    EXPECT_EQ(dlg.pTotalTjt(), vb::Currency());
    dlg.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("3"));
    dlg.Cancelar();
  }));
  EXPECT_EQ(salida.ImporteTJT, antes.ImporteTJT);
  EXPECT_EQ(salida.Cuotas, antes.Cuotas);

  // The row's own amount, lowered to the voucher total.
  saldo = m(1300);
  VerCuotas(d, QStringLiteral("1.1.3.01"), m(250), m(1000), {}, 2, saldo, salida,
            [&](ModeloCuotas& dlg) { EXPECT_EQ(dlg.pTotalTjt(), m(1000)); });
  EXPECT_EQ(saldo, m(1000));

  // On the tab: what its rows still owe.
  PestanaPagos tab;
  tab.Debitos = tab.TotalCampo = m(1000);
  tab.filas[0].Cpte = QStringLiteral("EF");
  tab.filas[0].Importe = m(750);
  saldo = vb::Currency();
  VerCuotas(tab, d, QStringLiteral("1.1.3.01"), m(1000), {}, saldo, salida,
            [&](ModeloCuotas& dlg) { EXPECT_EQ(dlg.pTotalTjt(), m(250)); });

  bool abierto = false;
  EXPECT_FALSE(VerCuotas(d, QStringLiteral("1.1.1.01"), m(1000), m(1000), {}, 2, saldo, salida,
                         [&](ModeloCuotas&) { abierto = true; }));
  EXPECT_FALSE(abierto) << "an account without surcharged plans opens nothing";
}

TEST(ModeloCuotas, SurchargeWithAndWithoutPerceptions) {
  const QList<PlanTarjeta> planes = {{1, 0}, {3, 10}, {6, 20}};
  ModeloCuotas con(QStringLiteral("1.1.3.01"), planes, m(1000), m(50), false, 2);
  ASSERT_TRUE(con.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("3")).valido);
  EXPECT_EQ(leido(con.textoRecargo), m(100));
  EXPECT_EQ(leido(con.textoImporte), m(1100));
  ModeloCuotas sin(QStringLiteral("1.1.3.01"), planes, m(1000), m(50), true, 2);
  ASSERT_TRUE(sin.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("3")).valido);
  EXPECT_EQ(leido(sin.textoRecargo), m(95));
  EXPECT_EQ(leido(sin.textoImporte), m(1095));

  struct Caso {
    const char* importe;
    bool valido;
    double recargo;
  };
  for (const Caso& c : {Caso{"1200", false, 100}, Caso{"0", false, 100}, Caso{"1080", true, 100}, Caso{"500", true, 50}}) {
    SCOPED_TRACE(c.importe);
    ModeloCuotas dlg(QStringLiteral("1.1.3.01"), planes, m(1000), m(50), false, 2);
    dlg.CampoValida(QStringLiteral("CUOTAS"), QStringLiteral("3"));
    EXPECT_EQ(dlg.CampoValida(QStringLiteral("IMPORTE"), QString::fromLatin1(c.importe)).valido, c.valido);
    EXPECT_EQ(leido(dlg.textoRecargo), m(c.recargo));
  }
  ModeloCuotas vacio(QStringLiteral("1.1.3.01"), planes, m(1000), {}, false, 2);
  vacio.Aceptar();
  EXPECT_EQ(vacio.pRecargoTjt, vb::Currency()) << "accepted without instalments";
}

TEST_P(DialogosPagoTest, ForeignCurrencyByItsCode) {
  DatosPagos& d = datos();
  const auto dolares = [](ModeloCotiz& dlg) {
    EXPECT_EQ(dlg.monedas()[dlg.posicionElegida()].Descripcion, QStringLiteral("DÓLARES ESTADOUNIDENSES"));
    dlg.textoCotiz = QStringLiteral("35.25");
    dlg.textoCantidad = QStringLiteral("10");
    EXPECT_TRUE(dlg.Aceptar().valido);
  };
  std::optional<Cotizado> r = PideCotizacionMoneda(d, QStringLiteral("2"), QStringLiteral("16/12/2026"), 2, dolares);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->importe, m(352.5));
  EXPECT_EQ(vb::Trim(r->moneda), QStringLiteral("2"));
  EXPECT_EQ(r->cotizacion, m(35.25));

  EXPECT_FALSE(PideCotizacionMoneda(d, QStringLiteral("2"), QStringLiteral("16/12/2026"), 2, [](ModeloCotiz& dlg) {
    dlg.textoCantidad = QStringLiteral("10");
    dlg.Cancelar();
  })) << "a cancelled prompt leaves the row";

  // Codes with a gap: code 3 is still the euro, not the third entry.
  ejecutar(QStringLiteral("DELETE FROM TA_MONEDAS WHERE CODIGO = '   2'"));
  r = PideCotizacionMoneda(datos(), QStringLiteral("   3"), QStringLiteral("16/12/2026"), 2, [](ModeloCotiz& dlg) {
    EXPECT_EQ(dlg.monedas()[dlg.posicionElegida()].Descripcion, QStringLiteral("EUROS"));
    struct Caso {
      const char* cotiz;
      const char* mensaje;
    };
    for (const Caso& c : {Caso{"cero", "El campo cotización debe ser numérico"},
                          Caso{"0", "La cotización no puede ser un Cero (0)"}, Caso{"-2", ""}}) {
      dlg.textoCotiz = QString::fromLatin1(c.cotiz);
      EXPECT_EQ(dlg.Aceptar().mensaje, QString::fromUtf8(c.mensaje));
    }
    dlg.textoCantidad = QStringLiteral("5");
  });
  ejecutar(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', 'DÓLARES ESTADOUNIDENSES')"));
  ASSERT_TRUE(r);
  EXPECT_EQ(vb::Trim(r->moneda), QStringLiteral("3"));
  EXPECT_EQ(r->importe, m(-10)) << "a negative rate passes";
}

// Rate, quantity and their product must fit the range of amounts: beyond it
// the prompt says so and stays open, and its amount box shows nothing.
TEST(ModeloCotiz, FiguresBeyondTheRangeOfAmountsAreRefused) {
  const QString cotizacion = QStringLiteral("La cotización supera el valor máximo admitido");
  const QString cantidad = QStringLiteral("La cantidad supera el valor máximo admitido");
  const QString producto = QStringLiteral("El importe (cantidad por cotización) supera el valor máximo admitido");
  struct Caso {
    const char *cotiz, *cantidad;
    QString mensaje;
    const char* importe = nullptr;
  };
  const Caso casos[] = {
      {"1e300", "10", cotizacion},
      {"1e20", "1000", cotizacion},
      {"922337203685478", "1", cotizacion},
      {"1000", "1e20", cantidad},
      {"0.5", "1000000000000000", cantidad},
      {"2", "922337203685477", producto},
      {"922337203685477", "2", producto},
      {"-922337203685477", "2", producto},
      {"2", "461168601842738.79", {}, "922337203685477.58"},
      {"-1", "922337203685477.58", {}, "-922337203685477.58"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cotiz) + " x " + c.cantidad);
    ModeloCotiz dlg({}, 2);
    dlg.textoCotiz = QString::fromLatin1(c.cotiz);
    dlg.textoCantidad = QString::fromLatin1(c.cantidad);
    const Comprobacion r = dlg.Aceptar();
    EXPECT_EQ(r.valido, c.mensaje.isEmpty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(dlg.aceptado(), c.mensaje.isEmpty());
    EXPECT_EQ(dlg.textoImporte().isEmpty(), !c.mensaje.isEmpty());
    EXPECT_EQ(dlg.importe(), c.importe ? vb::Currency::parse(QString::fromLatin1(c.importe)) : std::nullopt);
  }
}

TEST(ModeloDatosTarjeta, SwipesTypedNumbersAndCancel) {
  ModeloDatosTarjeta dlg(QStringLiteral("1.1.3.01"), QStringLiteral("TARJETAS"), {});
  dlg.cajas.socio = QStringLiteral("%B4509950000001234&PEREZ/JUAN&2512101");
  EXPECT_EQ(dlg.AvanceNumero(), ModeloDatosTarjeta::Foco::Cupon);
  EXPECT_EQ(dlg.cajas.socio, QStringLiteral("4509950000001234"));
  EXPECT_EQ(dlg.cajas.observaciones, QStringLiteral("PEREZ/JUAN"));
  dlg.cajas.socio = QStringLiteral("%b1&X&");
  EXPECT_EQ(dlg.AvanceNumero(), ModeloDatosTarjeta::Foco::Queda);
  EXPECT_EQ(dlg.cajas.socio, QStringLiteral("%b1&X&"));
  dlg.cajas.socio = QStringLiteral("4509 9500 0000 1234");
  EXPECT_EQ(dlg.AvanceNumero(), ModeloDatosTarjeta::Foco::Siguiente);
  EXPECT_EQ(dlg.cajas.socio, QStringLiteral("4509 9500 "));
  dlg.cajas.socio = QStringLiteral(" 12345 ");
  dlg.AvanceNumero();
  EXPECT_EQ(dlg.cajas.socio, QStringLiteral(" 12345 ")) << "a short number stays as typed";
  EXPECT_TRUE(dlg.faltanObligatorios());

  const DatosCupon actuales{QStringLiteral("************1234"), QStringLiteral("77"), QStringLiteral("3"),
                            QStringLiteral("A1"), QString()};
  EXPECT_FALSE(PideDatosTarjetaCredito(QStringLiteral("1.1.3.01"), QString(), actuales, [](ModeloDatosTarjeta& d) {
    d.cajas.cupon.clear();
    return false;
  })) << "cancel keeps the row's card data";
  const auto r = PideDatosTarjetaCredito(QStringLiteral("1.1.3.01"), QString(), actuales, [](ModeloDatosTarjeta& d) {
    d.cajas.cupon = QStringLiteral(" 78 ");
    return true;
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->cupon, QStringLiteral("78"));
  EXPECT_EQ(r->socio, QStringLiteral("************1234"));
}

TEST_P(DialogosPagoTest, PerceptionsByProvince) {
  ModeloPercepciones dlg(datos().provincias());
  ASSERT_GE(dlg.provincias().size(), 4);
  EXPECT_EQ(dlg.provincias()[0].Descripcion, QStringLiteral("BUENOS AIRES")) << "by description";
  dlg.Aceptar();
  EXPECT_TRUE(dlg.pAcepto);
  EXPECT_EQ(dlg.pTotalPercepciones, vb::Currency()) << "a new voucher starts empty";

  struct Caso {
    int provincia;
    const char* importe;
    const char* mensaje;
  };
  const Caso casos[] = {
      {-1, "10", "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"},
      {0, "", "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"},
      {0, "12abc", "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"},
      {0, "100", ""},
      {0, "150", ""},
      {1, "1.234,56", ""},
      {2, "-50", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.importe);
    EXPECT_EQ(dlg.Agregar(c.provincia, QString::fromLatin1(c.importe)).mensaje, QString::fromLatin1(c.mensaje));
  }
  ASSERT_EQ(dlg.items().size(), 3) << "one item per province";
  EXPECT_EQ(dlg.items()[0].texto, QStringLiteral("150"));
  EXPECT_EQ(dlg.items()[1].importe, m(1234.56)) << "never 1.234";
  dlg.Aceptar();
  EXPECT_EQ(dlg.pTotalPercepciones, m(150 + 1234.56 - 50));

  EXPECT_FALSE(dlg.PuedeEliminar(-1).valido);
  dlg.Eliminar(2);
  dlg.Cancelar();
  EXPECT_FALSE(dlg.pAcepto) << "the close box is a cancel";
}

INSTANTIATE_TEST_SUITE_P(Motores, DialogosPagoTest, KT_MOTORES);

}  // namespace
