// The totals window's accept and cancel without the window: a sale of 1000
// taxable at 21 % on the demo business, a payments tab that a test answers,
// and a card terminal that may try to accept on its own.
#include "BaseDemoTotales.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "sales/AceptarTotales.h"
#include "sales/DatosTotales.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <functional>
#include <memory>

namespace {

using vb::Currency;

Currency pesos(double v) { return Currency::fromDouble(v); }

class PagosPrueba : public PestanaPagos {
 public:
  explicit PagosPrueba(EstadoTotales& e) : e_(e) {}
  bool ObtieneTotales() override {
    Currency cobrado;
    for (const pagos::FilaMedioPago& f : lista) cobrado += f.Importe;
    e_.setTexto(QStringLiteral("TxtTot_Cobrado"), vb::Variant(cobrado).toString());
    return false;
  }
  bool CargoMediosDePago() override { return !lista.isEmpty(); }
  pagos::FilasPago& filas() override { return lista; }
  void irAFila(int fila) override { actual = fila; }
  QString codigoRapido() const override { return codigo; }
  QString importeRapido() const override { return importe; }
  void confirmarCodigoRapido() override { confirmados << QStringLiteral("codigo"); }
  void confirmarImporteRapido() override { confirmados << QStringLiteral("importe"); }
  bool tabPagosVisible() const override { return visible; }
  int tabActual() const override { return tab; }
  void seleccionarTab(int t) override { tab = t; }
  bool imprimeRecibo() const override { return recibo; }
  void agregarRecargo(const Currency& r) override { recargos << r; }

  pagos::FilasPago lista;
  int actual = -1, tab = 0;
  bool visible = true, recibo = true;
  QString codigo, importe;
  QStringList confirmados;
  QList<Currency> recargos;

 private:
  EstadoTotales& e_;
};

class TerminalPrueba : public ServiciosPago {
 public:
  bool EsMedioPagoPoint(const QString& cpte) override { return cpte == QLatin1String("TJ"); }
  bool ProcesarPagoPointFila() override {
    ++cobros;
    if (alCobrar) alCobrar();
    return aprobado;
  }
  void PideDatosTarjetaCredito(const QString&, const QString&, std::array<QString, 5>&) override {}
  bool aprobado = true;
  int cobros = 0;
  std::function<void()> alCobrar;
};

class AceptarTotalesTest : public BaseDemoTotales {
 protected:
  void SetUp() override {
    BaseDemoTotales::SetUp();
    if (IsSkipped()) return;
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    datos = std::make_unique<DatosTotales>(db().gCnn(), QStringLiteral("aceptar"));
    e = std::make_unique<EstadoTotales>(v, datos->ajustes());
    e->gMaxDto = pesos(20);
    v.totales.parcial = v.totales.netoGravado = v.totales.netoGravado1 = pesos(1000);
    v.totales.alicIVA = QStringLiteral("21");
    v.totales.importeIVA = pesos(210);
    v.cabecera.condicionIVA = QStringLiteral("1");
    e->cargar(1);
    e->fijarBloqueos();
    reglas = std::make_unique<ReglasPago>(*datos, false, &terminal);
    pagos = std::make_unique<PagosPrueba>(*e);
    flujo = std::make_unique<AceptarTotales>(*e, *reglas, *pagos, &terminal, 1, QStringLiteral("aceptar"));
  }
  // The receipt setting is the one row an accept writes; the demo database
  // outlives the test on PostgreSQL.
  void TearDown() override {
    if (!IsSkipped()) ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'IMPRIMERECIBO_ACEPTAR'"));
    BaseDemoTotales::TearDown();
  }
  ResultadoCampo tipear(const char* campo, const char* texto) {
    e->setTexto(QString::fromLatin1(campo), QString::fromLatin1(texto));
    return e->CampoValida(QString::fromLatin1(campo));
  }
  void pago(const char* cpte, const char* importe) {
    pagos::FilaMedioPago f;
    f.Cpte = QString::fromLatin1(cpte);
    f.Importe = accesos::util().ValorMoneda(QString::fromLatin1(importe));
    pagos->lista << f;
  }
  QString caja(const char* campo) const { return e->texto(QString::fromLatin1(campo)); }
  QString recibo() const { return vb::Trim(Cfg(QStringLiteral("ImprimeRecibo_aceptar"))); }

  EdicionComprobante v;
  TerminalPrueba terminal;
  std::unique_ptr<DatosTotales> datos;
  std::unique_ptr<EstadoTotales> e;
  std::unique_ptr<ReglasPago> reglas;
  std::unique_ptr<PagosPrueba> pagos;
  std::unique_ptr<AceptarTotales> flujo;
};

TEST_P(AceptarTotalesTest, NoTaxableAmountWithoutAVatRate) {
  struct Caso {
    const char* neto;
    int condicion;
    bool hay;
  };
  for (const Caso& c : {Caso{"100", 1, false}, Caso{"-100", 1, false}, Caso{"100", 5, true}, Caso{"100", 7, true},
                        Caso{"0", 1, true}}) {
    SCOPED_TRACE(std::string(c.neto) + " " + std::to_string(c.condicion));
    for (const char* tasa : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
      e->setTexto(QString::fromLatin1(tasa), QStringLiteral("0.00"));
    e->setTexto(QStringLiteral("NetoGravado"), QString::fromLatin1(c.neto));
    AceptarTotales f(*e, *reglas, *pagos, &terminal, c.condicion, QStringLiteral("aceptar"));
    EXPECT_EQ(f.HayAlicuotaIva(), c.hay);
  }
  v.totales.alicIVA = QStringLiteral("0");
  e->CalcularTotales(true, true);
  const ResultadoAceptar r = flujo->CmdAceptar_Click();
  EXPECT_EQ(r.estado, ResultadoAceptar::Rechazada);
  EXPECT_EQ(r.mensaje, QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"));
  EXPECT_FALSE(v.totales.aceptado);
}

TEST_P(AceptarTotalesTest, TheTotalsTabShowsThePaymentsTwiceAndClosesTheThirdTime) {
  ASSERT_TRUE(tipear("PorcentDescuento", "10").valido);
  for (ResultadoAceptar::Estado esperado :
       {ResultadoAceptar::EnPagos, ResultadoAceptar::EnPagos, ResultadoAceptar::Cerrada}) {
    EXPECT_EQ(flujo->CmdAceptar_Click().estado, esperado);
    EXPECT_TRUE(v.totales.aceptado);
    EXPECT_EQ(pagos->tab, 1);
    EXPECT_FALSE(v.totales.imprimirRecibo) << "no receipt without payments";
  }
  // What the accept copies for the engine to read back.
  EXPECT_EQ(v.totales.descuento, 10);
  EXPECT_EQ(v.totales.importeDescuento, pesos(100));
  EXPECT_EQ(v.totales.netoGravado, pesos(900));
  EXPECT_EQ(v.totales.importeIVA, pesos(189));
  EXPECT_EQ(v.totales.subtotal, pesos(900));
  EXPECT_EQ(v.totales.total, pesos(1089));

  // A cancel after the payments were shown still says "not accepted".
  flujo->cmdCancelar_Click();
  EXPECT_FALSE(v.totales.aceptado);

  // Without a payments tab the first accept closes; with payments entered on
  // the payments tab too, and the receipt then follows the box.
  pagos->visible = false;
  pagos->tab = 0;
  AceptarTotales sinPagos(*e, *reglas, *pagos, &terminal, 1, QStringLiteral("aceptar"));
  EXPECT_EQ(sinPagos.CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  pagos->visible = true;
  pagos->tab = 1;
  pago("EF", "1089");
  AceptarTotales conPagos(*e, *reglas, *pagos, &terminal, 1, QStringLiteral("aceptar"));
  EXPECT_EQ(conPagos.CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  EXPECT_TRUE(v.totales.imprimirRecibo);
  EXPECT_TRUE(v.totales.tienePagos);
}

TEST_P(AceptarTotalesTest, ARefusedAcceptLeavesTheWindowEditableAndTheReceiptSettingAlone) {
  GrabaCfg(QStringLiteral("ImprimeRecibo_aceptar"), vb::Variant(0));
  pagos->tab = 1;
  pago("BN", "500");  // a cheque without its due date
  pagos->lista[0].Numero = QStringLiteral("123");
  const ResultadoAceptar r = flujo->CmdAceptar_Click();
  EXPECT_EQ(r.estado, ResultadoAceptar::Rechazada);
  EXPECT_EQ(r.mensaje, QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
  EXPECT_EQ(r.foco, QStringLiteral("MP_VENCIMIENTO"));
  EXPECT_EQ(r.fila, 0);
  EXPECT_FALSE(v.totales.aceptado);
  EXPECT_EQ(recibo(), QStringLiteral("0")) << "a refused accept stores no receipt choice";

  // Later edits recompute as before the attempt.
  EXPECT_FALSE(flujo->aceptando());
  ASSERT_TRUE(tipear("PorcentDescuento", "10").valido);
  EXPECT_EQ(caja("NetoGravado"), QStringLiteral("900.00"));
  EXPECT_EQ(caja("TOTAL"), QStringLiteral("1,089.00"));

  pagos->lista[0].Vencimiento = QDate(2030, 12, 20);
  EXPECT_EQ(flujo->CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  EXPECT_EQ(recibo(), QStringLiteral("1"));
}

TEST_P(AceptarTotalesTest, ACardChargeThatAcceptsDoesNotRunTheAcceptTwice) {
  pagos->tab = 1;
  pago("TJ", "1210");
  ResultadoAceptar interior;
  terminal.alCobrar = [&] { interior = flujo->CmdAceptar_Click(); };
  EXPECT_EQ(flujo->CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  EXPECT_EQ(interior.estado, ResultadoAceptar::EnCurso);
  EXPECT_EQ(terminal.cobros, 1);
  EXPECT_EQ(pagos->actual, 0);

  // A charged row (a reference in its notes, or the surcharge the terminal
  // charged) is not sent again; a refused charge keeps the window open.
  pagos->lista[0].Notas = QStringLiteral("REF-1");
  EXPECT_EQ(flujo->CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  EXPECT_EQ(terminal.cobros, 1);
  pagos->lista[0].Notas.clear();
  pagos->lista[0].Recargo = pesos(15);
  EXPECT_EQ(flujo->CmdAceptar_Click().estado, ResultadoAceptar::Cerrada);
  EXPECT_EQ(terminal.cobros, 1);
  pago("TJ", "10");
  terminal.aprobado = false;
  terminal.alCobrar = nullptr;
  v.totales.aceptado = false;
  const ResultadoAceptar r = flujo->CmdAceptar_Click();
  EXPECT_EQ(r.estado, ResultadoAceptar::Rechazada);
  EXPECT_EQ(r.mensaje, QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
  EXPECT_EQ(r.fila, 1);
  EXPECT_TRUE(e->mCampoInvalido);
  EXPECT_FALSE(v.totales.aceptado);
}

TEST_P(AceptarTotalesTest, TheQuickEntryAndTheCardSurcharge) {
  // Nothing collected: a typed code is confirmed, and its amount after it;
  // an amount without a code is left alone.
  pagos->importe = QStringLiteral("50");
  flujo->CmdAceptar_Click();
  EXPECT_TRUE(pagos->confirmados.isEmpty());
  pagos->codigo = QStringLiteral("EF");
  flujo->CmdAceptar_Click();
  EXPECT_EQ(pagos->confirmados, QStringList({QStringLiteral("codigo"), QStringLiteral("importe")}));

  // A card surcharge of 50 goes to the voucher and the totals are taken again.
  pagos->tab = 1;
  pago("TJ", "1000");
  e->setTexto(QStringLiteral("TxtTot_Debitos"), QStringLiteral("1000"));
  e->setTexto(QStringLiteral("TxtImporteRecargo"), QStringLiteral("50"));
  AceptarTotales f(*e, *reglas, *pagos, nullptr, 1, QStringLiteral("aceptar"));
  EXPECT_EQ(f.Aceptar().estado, ResultadoAceptar::Cerrada);
  EXPECT_EQ(pagos->recargos, QList<Currency>({pesos(50)}));
  EXPECT_EQ(caja("TxtImporteRecargo"), QString());
  EXPECT_EQ(v.totales.netoGravado, pesos(1000));
  EXPECT_FALSE(f.aceptando());
}

INSTANTIATE_TEST_SUITE_P(Motores, AceptarTotalesTest, KT_MOTORES);

}  // namespace
