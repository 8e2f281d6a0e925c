// A voucher totalled as a host window totals it: the test host's three line
// grids, a totals window that records what it was handed and answers as
// its user would, and the settings and perceptions of a small fixture.
#include "TotalesPrueba.h"

#include "../vouchers/VentanaComprobantePrueba.h"

#include "data/Sesion.h"
#include "sales/PercepcionesTotales.h"
#include "sales/clsTotales.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <functional>
#include <memory>

namespace totalesprueba {
namespace {

using namespace lineas;

// What the window was handed and did, kept beyond the window's life.
struct Registro {
  TotalesComprobante recibidas;  // as they stood when the window was shown or read silently
  int mostrada = 0, silenciosa = 0, ocultada = 0, destruida = 0, calculada = 0;
  bool tabTotales = true;
  int habilitados = -1;  // -1 untouched
  // The user at the modal show: changes what the window will hand back.
  std::function<void(TotalesComprobante&)> usuario;
};

class VentanaDoble : public VentanaTotales {
 public:
  VentanaDoble(EdicionComprobante& s, std::shared_ptr<Registro> r) : v(s.totales), r_(std::move(r)) {}
  ~VentanaDoble() override { ++r_->destruida; }
  void CalcularTotales(bool, bool) override { ++r_->calculada; }
  void InicializaGrids() override {}
  void MediosPagoDefault() override {}
  void ObtieneTotales(bool) override {
    ++r_->silenciosa;
    r_->recibidas = v;
  }
  void MostrarModal() override {
    ++r_->mostrada;
    r_->recibidas = v;
    if (r_->usuario) r_->usuario(v);
  }
  void Ocultar() override { ++r_->ocultada; }
  void setTabTotalesVisible(bool visible) override { r_->tabTotales = visible; }
  void habilitarDescuentos(bool h) override { r_->habilitados = h; }
  void setTextoAlicIva(const QString&) override {}
  QString texto(const QString& campo) override { return textos.value(campo); }
  void setTexto(const QString& campo, const QString& t) override { textos[campo] = t; }
  int noPasarACosto() override { return 1; }
  QHash<QString, QString> textos;
  TotalesComprobante& v;  // the session's figures the window shows

 private:
  std::shared_ptr<Registro> r_;
};

class Totalizar : public PruebaTotales {
 protected:
  void SetUp() override {
    PruebaTotales::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("DELETE FROM V_Ta_Percepcion"));
    ejecutar(QStringLiteral(
        "INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES "
        "('   1', 3, 0, '0'), ('   2', 3, 1000, '0'), ('   3', 3, 0, '0')"));
    ajustes(QStringLiteral("('DATOS', 'PIVA', '21'), ('DATOS', 'PIVARec', '10.5'), ('DATOS', 'CONDIVAEMPRESA', '1'), "
                           "('DATOS', 'AGENTEDERETENCION', 'SI'), ('DATOS', 'AGENTEDERETENCIONGAN', 'SI')"));
    ui::Script::enable();
  }
  void TearDown() override {
    ui::Script::disable();
    PruebaTotales::TearDown();
  }
  void ajustes(const QString& filas) {
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ") + filas);
  }
  // An engine as a host keeps one, its window recorded in `r`.
  std::unique_ptr<clsTotales> motor() {
    auto t = std::make_unique<clsTotales>();
    t->setCrearVentana([r = r](EdicionComprobante& s) { return std::make_unique<VentanaDoble>(s, r); });
    t->Inicializa();
    return t;
  }
  GrillasTotales grillas() { return {&h.tareas.lineas(), &h.articulos.lineas(), &h.otros.lineas()}; }

  void tarea(const QString& codigo, const QString& tiempo, double precioHora, double tasa = 0) {
    LineasTareas& l = h.tareas.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, coltar::kCodigo, codigo);
    l.ponerTexto(i, coltar::kCantidad, tiempo);
    l.poner(i, coltar::kImporteSinIva, vb::Variant(m(precioHora)));
    if (tasa != 0) l.poner(i, coltar::kTasaIva, vb::Variant(tasa));
  }
  int articulo(const QString& codigo, double cantidad, double precio, double tasa, double precioFinal = 0) {
    LineasArticulos& l = h.articulos.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, colart::kCodigo, codigo);
    l.poner(i, colart::kCantidad, vb::Variant(cantidad));
    l.poner(i, colart::kPrecioSinIva, vb::Variant(m(precio)));
    l.poner(i, colart::kImporte, vb::Variant(m(precioFinal)));
    l.poner(i, colart::kTasaIva, vb::Variant(tasa));
    return i;
  }
  void concepto(const QString& detalle, double importe, const QString& cuenta = {}, const QString& tipo = {}) {
    LineasOtrosConceptos& l = h.otros.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, coloc::kDetalle, detalle);
    l.poner(i, coloc::kImporteSinIva, vb::Variant(m(importe)));
    l.ponerTexto(i, coloc::kCuenta, cuenta);
    l.ponerTexto(i, coloc::kTipoCuenta, tipo);
  }
  // Shows the window as a sale of a registered customer ("1").
  clsTotales::Opciones venta(const QString& letra = QStringLiteral("A")) {
    clsTotales::Opciones o;
    o.CondIVACliente = QStringLiteral("1");
    o.Letra = letra;
    o.MuestraFormTotales = true;
    return o;
  }

  VentanaComprobantePrueba h;
  std::shared_ptr<Registro> r = std::make_shared<Registro>();
};

TEST_P(Totalizar, UnaTareaDeNoventaMinutos) {
  tarea(QStringLiteral("1"), QStringLiteral("1:30"), 1000);
  auto t = motor();
  auto o = venta();
  o.CondIVACliente = QStringLiteral("2");  // pays the VAT surcharge, at half the rate on services
  r->usuario = [](TotalesComprobante& v) { v.aceptado = true; };
  t->Totalizar(grillas(), o);
  ASSERT_EQ(r->mostrada, 1);
  EXPECT_EQ(r->recibidas.netoGravado, m(1500));
  EXPECT_EQ(r->recibidas.importeIVA, m(315));
  EXPECT_EQ(r->recibidas.importeIVARec, m(157.5));
  EXPECT_EQ(r->recibidas.serviciosSinIVA, m(1500));
  EXPECT_EQ(r->recibidas.alicIVA, QStringLiteral("21.00"));
  EXPECT_TRUE(t->edicion().totales.aceptado);
  // Without payments the window is let go once it is hidden.
  EXPECT_EQ(r->ocultada, 1);
  EXPECT_EQ(r->destruida, 1);
  EXPECT_EQ(t->ventana(), nullptr);
}

TEST_P(Totalizar, LasTasasOcupanSusLugaresEnOrden) {
  articulo(QStringLiteral("A21"), 2, 100, 21);
  tarea(QStringLiteral("1"), QStringLiteral("2"), 50, 10.5);
  articulo(QStringLiteral("B21"), 1, 100, 0);  // the company's rate: the first slot again
  concepto(QStringLiteral("Flete"), 100);      // other concepts: always the company's rate
  auto t = motor();
  auto o = venta();
  t->Totalizar(grillas(), o);
  const TotalesComprobante& v = r->recibidas;
  // Services are summed first: their 10.5 % takes the first slot.
  EXPECT_EQ(v.alicIVA, QStringLiteral("10.50"));
  EXPECT_EQ(v.alicIVA2, QStringLiteral("21.00"));
  EXPECT_EQ(v.alicIVA3, QStringLiteral("0.00"));
  EXPECT_EQ(v.netoGravado1, m(100));
  EXPECT_EQ(v.importeIVA, m(10.5));
  EXPECT_EQ(v.netoGravado2, m(400));
  EXPECT_EQ(v.importeIVA2, m(84));
  EXPECT_EQ(v.netoGravado, m(500));
  EXPECT_TRUE(v.tieneTasaIVADiferencial);
  // Cancelled: nothing is read back.
  EXPECT_FALSE(t->edicion().totales.aceptado);
  EXPECT_EQ(t->edicion().totales.netoGravado, vb::Currency());
}

TEST_P(Totalizar, NingunIvaSePierde) {
  // A returned article (negative quantity) at the company's rate is carried
  // in that rate's slot, which then holds the voucher's whole VAT.
  articulo(QStringLiteral("A"), 1, 200, 0);
  articulo(QStringLiteral("B"), -1, 100, 0);
  auto t = motor();
  auto o = venta();
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->recibidas.importeIVA, m(21));
  EXPECT_EQ(r->recibidas.netoGravado1, m(100));

  // A fourth rate has no slot in the window: refused with a message, not shown.
  articulo(QStringLiteral("C"), 1, 100, 10.5);
  articulo(QStringLiteral("D"), 1, 100, 27);
  articulo(QStringLiteral("E"), 1, 100, 5);
  t->edicion().totales.aceptado = true;
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->mostrada, 1);
  EXPECT_FALSE(t->edicion().totales.aceptado);
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts().at(0).contains(QStringLiteral("tres alícuotas")));
  // The quiet total still holds every rate's VAT.
  EXPECT_EQ(t->ObtieneImporte(grillas(), QStringLiteral("1"), QStringLiteral("A"), {}, {}),
            m(400 + 42 - 21 + 10.5 + 27 + 5));
}

TEST_P(Totalizar, UnaCeldaQueNoEsNumeroValeCero) {
  const int i = articulo(QStringLiteral("A"), 1, 100, 21);
  h.articulos.lineas().ponerTexto(i, colart::kCantidad, QStringLiteral("dos"));
  h.articulos.lineas().ponerTexto(i, colart::kImpuestos, QString());
  tarea(QStringLiteral("1"), QStringLiteral("1"), 100);
  auto t = motor();
  EXPECT_EQ(t->ObtieneImporte(grillas(), QStringLiteral("1"), QStringLiteral("A"), {}, {}), m(121));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(Totalizar, Percepciones) {
  const struct {
    const char* nombre;
    const char* iva;
    const char* ib;
    double percIva, percIb, porcIva;
  } casos[] = {
      {"IVA 3 %", "1", "", 30, 0, 3},
      {"codigo sin ceros", " 1 ", "", 30, 0, 3},
      {"minimo no superado", "2", "", 0, 0, 0},
      {"ingresos brutos", "", "3", 0, 30, 0},
      {"codigo inexistente", "9", "", 0, 0, 0},
  };
  articulo(QStringLiteral("A"), 10, 100, 21);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto t = motor();
    auto o = venta();
    o.IdPercIVA = QString::fromLatin1(c.iva);
    o.IDPercIB = QString::fromLatin1(c.ib);
    t->Totalizar(grillas(), o);
    EXPECT_EQ(r->recibidas.percepcionIVA, m(c.percIva));
    EXPECT_EQ(r->recibidas.percepcionIBrutos, m(c.percIb));
    EXPECT_EQ(t->edicion().totales.porcentajeRetIVA, m(c.porcIva));
  }
  // A gross-income rate obtained on line replaces the table's.
  gPercepcionOnLine() = QStringLiteral("2");
  {
    auto t = motor();
    auto o = venta();
    o.IDPercIB = QStringLiteral("3");
    t->Totalizar(grillas(), o);
    EXPECT_EQ(r->recibidas.percepcionIBrutos, m(20));
    EXPECT_EQ(t->edicion().totales.porcentajeRetIB, m(2));
  }
  gPercepcionOnLine().clear();
  // A company that is no agent charges none.
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE LIKE 'AGENTEDERETENCION%'"));
  auto t = motor();
  EXPECT_EQ(t->ObtieneImporte(grillas(), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("3"),
                              QStringLiteral("1")),
            m(1210));
}

TEST_P(Totalizar, UnPrecioFinalSeSeparaEnBaseIvaYPercepcion) {
  ajustes(QStringLiteral("('DATOS', 'PreciosFinales', 'SI'), ('DATOS', 'PuntoVentaRentas', '2')"));
  // 1240 at the counter: 1000 taxable, 210 VAT, 30 gross-income perception.
  articulo(QStringLiteral("A"), 1, 1024.7934, 21, 1240);
  auto t = motor();
  auto o = venta(QStringLiteral("B"));
  o.IDPercIB = QStringLiteral("3");
  o.Sucursal = QStringLiteral("1");
  t->Totalizar(grillas(), o);
  const TotalesComprobante& v = r->recibidas;
  EXPECT_EQ(v.netoGravado, m(1000));
  EXPECT_EQ(v.importeIVA, m(210));
  EXPECT_EQ(v.percepcionIBrutos, m(30));

  // Two rates: nothing is split back.
  articulo(QStringLiteral("B"), 1, 100, 10.5, 110.5);
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->recibidas.alicIVA2, QStringLiteral("10.50"));
  EXPECT_NE(r->recibidas.netoGravado, m(1000) + m(100));
}

TEST_P(Totalizar, LoQueElUsuarioCambiaVuelve) {
  articulo(QStringLiteral("A"), 1, 1000, 21);
  auto t = motor();
  t->edicion().totales.descuento = 5;
  auto o = venta();
  r->usuario = [](TotalesComprobante& v) {
    v.descuento = 10;
    v.importeDescuento = m(100);
    v.netoGravado = m(900);
    v.importeIVA = m(189);
    v.total = m(1089);
    v.tienePagos = true;
    v.aceptado = true;
  };
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->recibidas.descuento, 5);
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_EQ(t->edicion().totales.descuento, 10);
  EXPECT_EQ(t->edicion().totales.importeDescuento, m(100));
  EXPECT_EQ(t->edicion().totales.netoGravado, m(900));
  EXPECT_EQ(t->edicion().totales.importeIVA, m(189));
  EXPECT_EQ(t->edicion().totales.total, m(1089));
  EXPECT_EQ(t->edicion().totales.totalDescuentos, vb::Currency());
  // Payments were entered: the hidden window stays for the caller.
  EXPECT_TRUE(t->edicion().totales.tienePagos);
  ASSERT_NE(t->ventana(), nullptr);
  EXPECT_EQ(t->ventana()->texto(QStringLiteral("TxtTot_Descuentos")), QStringLiteral("0"));
  EXPECT_EQ(r->destruida, 0);
}

TEST_P(Totalizar, ModosSinVentana) {
  articulo(QStringLiteral("A"), 1, 1000, 21);
  auto t = motor();
  t->setCrearVentana(nullptr);
  EXPECT_EQ(t->ObtieneImporte(grillas(), QStringLiteral("1"), QStringLiteral("A"), {}, {}), m(1210));
  EXPECT_EQ(t->ObtieneImporteNeto(grillas(), QStringLiteral("1"), QStringLiteral("A"), {}, {}), m(1000));
  EXPECT_EQ(t->edicion().totales.alicIVA, QStringLiteral("21.00"));
  // No grids at all: zeros.
  EXPECT_EQ(t->ObtieneImporte({}, QStringLiteral("1"), QStringLiteral("A"), {}, {}), vb::Currency());
  // A new voucher clears the amounts and keeps the rate texts.
  t->ObtieneImporte(grillas(), QStringLiteral("1"), QStringLiteral("A"), {}, {});
  t->Inicializa();
  EXPECT_EQ(t->edicion().totales.total, vb::Currency());
  EXPECT_EQ(t->edicion().totales.netoGravado, vb::Currency());
  EXPECT_EQ(t->edicion().totales.alicIVA, QStringLiteral("21.00"));

  // The card pass: the total is also the amount to collect, nothing is shown.
  auto c = motor();
  auto o = venta();
  o.TotalizaTarjeta = true;
  c->Totalizar(grillas(), o);
  EXPECT_TRUE(c->edicion().totales.aceptado);
  EXPECT_EQ(r->mostrada, 0);
  EXPECT_EQ(c->edicion().totales.totalCobrarComanda, m(1210));
  EXPECT_EQ(c->edicion().totales.total, m(1210));  // read back from the window, which was never shown
}

TEST_P(Totalizar, DerechosDeDescuentoYTotalesOcultos) {
  ejecutar(QStringLiteral("DELETE FROM TA_USUARIOS WHERE NOMBRE = 'CAJA'"));
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, V_DESCUENTOS) VALUES ('CAJA', 'kt', 0)"));
  const QString antes = sesion().gUsuarioLogeado;
  sesion().gUsuarioLogeado = QStringLiteral("CAJA");
  articulo(QStringLiteral("A"), 1, 1000, 21);
  auto t = motor();
  t->edicion().totales.ocultarTotales = true;
  auto o = venta();
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->habilitados, 0);
  EXPECT_FALSE(r->tabTotales);
  EXPECT_EQ(r->calculada, 1);
  sesion().gUsuarioLogeado = antes;
}

TEST_P(Totalizar, UnaFallaVaAlDialogoDeErrores) {
  articulo(QStringLiteral("A"), 1, 1000, 21);
  auto t = motor();
  auto o = venta();
  r->usuario = [](TotalesComprobante& v) {
    v.descuento = 50;
    vb::Raise(5, QStringLiteral("la ventana falló"), QStringLiteral("Prueba"));
  };
  ui::Script::answer(ui::vbAbort);
  t->Totalizar(grillas(), o);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked().at(0).prompt.contains(QStringLiteral("la ventana falló")));
  EXPECT_FALSE(t->edicion().totales.aceptado);
  // Neither what the engine handed nor what the window changed stays.
  EXPECT_EQ(t->edicion().totales.netoGravado, vb::Currency());
  EXPECT_EQ(t->edicion().totales.descuento, 0);
  // A retry totals again from the start: the amounts are counted once.
  r->usuario = nullptr;
  ui::Script::clear();
  int fallas = 0;
  r->usuario = [&fallas](TotalesComprobante& v) {
    if (fallas++ == 0) vb::Raise(5, QStringLiteral("otra vez"), QStringLiteral("Prueba"));
    v.netoGravado = v.netoGravado;
    v.aceptado = true;
  };
  ui::Script::answer(ui::vbRetry);
  t->Totalizar(grillas(), o);
  EXPECT_EQ(fallas, 2);
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_EQ(r->recibidas.netoGravado, m(1000));
  EXPECT_EQ(t->edicion().totales.netoGravado, m(1000));
}

TEST_P(Totalizar, UnaCompraSinLineasTomaElLibroDeIvaYLaCondicionDelProveedor) {
  ejecutar(QStringLiteral("DELETE FROM LIBROIVACOMPRAS"));
  ejecutar(QStringLiteral("DELETE FROM C_PROVEEDORES_CCOMPRA"));
  // The same voucher key booked for two suppliers: the engine's own is read.
  ejecutar(QStringLiteral(
      "INSERT INTO LIBROIVACOMPRAS (CUENTA, TC, SUCURSAL, NUMERO, LETRA, LIVA_TOTAL, LIVA_IMPNETOGRAV, "
      "LIVA_IMPNETONGRAV, LIVA_ALICIVA, LIVA_IMPIVA) VALUES ('P1', 'FC', '0001', '00000012', 'A', 1260, 1000, 50, 21, "
      "210), ('P''2', 'FC', '0001', '00000012', 'A', 0, 7, 7, 10.5, 7)"));
  ejecutar(QStringLiteral("INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PORDTO1, PORDTO2) VALUES "
                          "('P1', '   3', 5, 2.5), ('P''2', '   3', 9, 9)"));
  ajustes(QStringLiteral("('DATOS', 'UsaMultiplesDescuentosCompras', 'SI')"));
  for (const char* proveedor : {"P1", "P'2"}) {
    SCOPED_TRACE(proveedor);
    const QString cuenta = QString::fromLatin1(proveedor);
    auto t = motor();
    t->edicion().cabecera.esProveedores = t->edicion().cabecera.esModificacion = true;
    t->edicion().cabecera.cuenta = cuenta;
    t->edicion().cabecera.tc = QStringLiteral("FC");
    t->edicion().cabecera.sucursal = QStringLiteral("0001");
    t->edicion().cabecera.numero = QStringLiteral("00000012");
    t->edicion().cabecera.letra = QStringLiteral("A");
    auto o = venta();
    o.Proveedor = cuenta;
    o.CondicionCpra = QStringLiteral("3");
    t->Totalizar(grillas(), o);
    const TotalesComprobante& v = r->recibidas;
    const bool p1 = cuenta == QLatin1String("P1");
    EXPECT_EQ(v.netoGravado, m(p1 ? 1000 : 7));
    EXPECT_EQ(v.netoNoGravado, m(p1 ? 50 : 7));
    EXPECT_EQ(v.importeIVA, m(p1 ? 210 : 7));
    EXPECT_EQ(vb::Val(v.alicIVA), p1 ? 21 : 10.5);
    EXPECT_EQ(v.totalManual, p1) << "a booked total makes the total manual";
    EXPECT_EQ(v.porcMDescuento[0], p1 ? 5 : 9);
    EXPECT_EQ(v.porcMDescuento[1], p1 ? 2.5 : 9);
  }
  // Another voucher of the supplier finds no booked figures.
  auto t = motor();
  t->edicion().cabecera.esProveedores = t->edicion().cabecera.esModificacion = true;
  t->edicion().cabecera.cuenta = QStringLiteral("P1");
  t->edicion().cabecera.tc = QStringLiteral("FC");
  t->edicion().cabecera.sucursal = QStringLiteral("0001");
  t->edicion().cabecera.numero = QStringLiteral("00000013");
  t->edicion().cabecera.letra = QStringLiteral("A");
  auto o = venta();
  t->Totalizar(grillas(), o);
  EXPECT_EQ(r->recibidas.netoGravado, m(0));
}

INSTANTIATE_TEST_SUITE_P(Motores, Totalizar, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
