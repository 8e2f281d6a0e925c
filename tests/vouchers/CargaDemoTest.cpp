// The demo's stored vouchers opened on the test host as the user opens them:
// the load runs under the window's busy scope with its reads as a job on a
// connection of its own, and the host shows what the outcome carries. Each
// case turns on only the settings its voucher is about and gives the demo's
// back when it ends (the PostgreSQL database lasts the whole process).
#include "VentanaComprobantePrueba.h"

#include "support/BaseDatosPrueba.h"

#include "vouchers/ClsCmnCptes.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"

#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/App.h"

#include <QScopeGuard>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace lineas;
using comprobantes::ArgumentosCarga;
using comprobantes::ResultadoCarga;

class CargaDemo : public ktprueba::BaseDatosPrueba {
 protected:
  CargaDemo()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_cargademo"),
                         .nombre = QStringLiteral("cargademo"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {}}) {}

  void SetUp() override {
    BaseDatosPrueba::SetUp();
    ui::Script::clear();
  }

  // A setting for this test only; the demo's value comes back at its end.
  void configurar(const QString& clave, const QString& valor) {
    const QString antes = this->valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                 .arg(clave, valor));
    devolver_.push_back([this, clave, antes] {
      ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
      if (!antes.isEmpty())
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                     .arg(clave, antes));
    });
  }
  void TearDown() override {
    for (auto it = devolver_.rbegin(); it != devolver_.rend(); ++it) (*it)();
    BaseDatosPrueba::TearDown();
  }

  struct Host {
    VentanaComprobantePrueba v;
    ClsCmnCptes motor;
    explicit Host(const QString& tc) {
      QString t = tc;
      motor.InicializaGrids(&v.tareas, &v.articulos, &v.otros, &v.editorTareas, &v.editorArticulos, &v.editorOtros,
                            {}, t, &v.items);
    }
    ResultadoCarga abrir(ArgumentosCarga& a) { return v.abrir(motor, a); }
    const LineasArticulos& art() { return v.articulos.lineas(); }
    QStringList descripciones() {
      QStringList d;
      for (int i = 0; i < art().cantidad(); ++i) d << art()[i].textoDe(colart::kDescripcion);
      return d;
    }
    long colorTexto(int fila, int columna) {
      v.MSFlexGrid2->setCol(columna);
      v.MSFlexGrid2->setRow(fila);
      return v.MSFlexGrid2->CellForeColor();
    }
  };

  static ArgumentosCarga args(const QString& tc, const QString& id, const QString& destino = {},
                              const QString& letra = {}) {
    ArgumentosCarga a;
    a.TC = tc;
    a.SucNroLetra = id;
    a.CpteDestino = destino;
    a.LetraDestino = letra;
    return a;
  }
  static QString fallo(const ResultadoCarga& r) { return r.error ? r.error->Description : QString(); }

  std::vector<std::function<void()>> devolver_;
};

// The delivery note of 10 bolt packs, 4 of them billed by the invoice made
// from it: 6 are left to take back or to bill.
TEST_P(CargaDemo, RemitoDeDiezConCuatroFacturadosComoNotaDeCreditoYComoFactura) {
  const struct {
    const char* destino;
    double cantidad;
  } casos[] = {{"NC", -6}, {"FC", 6}};
  for (const auto& c : casos) {
    Host h(QString::fromLatin1(c.destino));
    ArgumentosCarga a = args(QStringLiteral("RM"), QStringLiteral("000100000121R"), QString::fromLatin1(c.destino));
    const ResultadoCarga r = h.abrir(a);
    ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
    ASSERT_EQ(h.art().cantidad(), 2) << c.destino;  // the line and the empty one below
    EXPECT_EQ(h.art()[0].textoDe(colart::kDescripcion), QStringLiteral("BULÓN CABEZA HEXAGONAL 1/4 X 2 FERROSUR X 50"));
    EXPECT_DOUBLE_EQ(h.art()[0].cantidad(), c.cantidad) << c.destino;
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

// Twelve groceries invoiced on letter A's short form of 5 lines: the user
// is told of 3 sheets, the first sheet is loaded and the rest are named.
TEST_P(CargaDemo, PedidoDeDoceLineasEnFacturaDeCincoPorHoja) {
  Host h(QStringLiteral("FC"));
  ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("000100000058X"), QStringLiteral("FC"), QStringLiteral("A"));
  const ResultadoCarga r = h.abrir(a);
  ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador"));
  EXPECT_EQ(ui::Script::asked()[0].prompt,
            QStringLiteral("Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene "
                           "configurado 5 por hoja)"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbInformation);
  // Lines 6 to 12 are named, the last of them among them.
  EXPECT_EQ(r.lineas.fueraDeHoja.size(), 7u);
  EXPECT_TRUE(ui::Script::asked()[1].prompt.contains(QStringLiteral("PREMEZCLA PARA PIZZA DON ANSELMO 500 G")));
  QStringList cargadas = h.descripciones();
  cargadas.removeAll(QString());
  EXPECT_EQ(cargadas.size(), 5);
  EXPECT_EQ(cargadas.first(), QStringLiteral("HARINA DE TRIGO 000 DON ANSELMO 1 KG"));
  EXPECT_EQ(h.motor.NPP_Cliente, QStringLiteral("1.1.4.0004"));
  EXPECT_EQ(h.motor.NPP_IDCpte, QStringLiteral("000100000058X"));
}

// The web shop's order of branch 9999: the beer line gets its article's
// taxes on the demo's settings; with final prices the oil line stored
// without VAT gets price plus VAT and its total, once.
TEST_P(CargaDemo, PedidoDeLaSucursal9999SeReparaUnaVez) {
  const QString id = QStringLiteral("999900000001X");
  const QString linea = QStringLiteral("SELECT %1 FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '") + id +
                        QStringLiteral("' AND SECUENCIA = %2");
  const double precio =
      valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '                       28'"))
          .toDouble();
  ASSERT_GT(precio, 0);
  {
    Host h(QStringLiteral("NP"));
    ArgumentosCarga a = args(QStringLiteral("NP"), id);
    const ResultadoCarga r = h.abrir(a);
    ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
    EXPECT_TRUE(r.reparacionCorrida);
    EXPECT_DOUBLE_EQ(h.art()[0].importeDe(colart::kImpuestos).toDouble(), 95.5);
    EXPECT_DOUBLE_EQ(valor(linea.arg(QStringLiteral("IMPUESTOS")).arg(1)).toDouble(), 95.5);
    EXPECT_DOUBLE_EQ(valor(linea.arg(QStringLiteral("IMPORTE")).arg(2)).toDouble(), precio) << "prices are not final";
  }
  configurar(QStringLiteral("PRECIOSFINALES"), QStringLiteral("SI"));
  const double conIva = std::round(precio * 1.21 * 10000) / 10000;
  for (int vez = 0; vez < 2; ++vez) {
    Host h(QStringLiteral("NP"));
    ArgumentosCarga a = args(QStringLiteral("NP"), id);
    const ResultadoCarga r = h.abrir(a);
    ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
    EXPECT_NEAR(valor(linea.arg(QStringLiteral("IMPORTE")).arg(2)).toDouble(), conIva, 0.00005) << vez;
    EXPECT_NEAR(valor(linea.arg(QStringLiteral("TOTAL")).arg(2)).toDouble(), 2 * conIva, 0.0001) << vez;
    EXPECT_DOUBLE_EQ(valor(linea.arg(QStringLiteral("IMPUESTOS")).arg(1)).toDouble(), 95.5) << vez;
  }
}

// The invoice in dollars shown in pesos at its own rate (1050).
TEST_P(CargaDemo, FacturaEnDolaresSeConvierteASuCotizacion) {
  const QString id = QStringLiteral("000100000087A");
  const double importe =
      valor(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id)).toDouble();
  const double total =
      valor(QStringLiteral("SELECT TOTAL FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id)).toDouble();
  ASSERT_GT(importe, 0);
  Host h(QStringLiteral("FC"));
  ArgumentosCarga a = args(QStringLiteral("FC"), id);
  a.ConvertirMoneda = true;
  const ResultadoCarga r = h.abrir(a);
  ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
  EXPECT_EQ(h.art()[0].textoDe(colart::kDescripcion), QStringLiteral("TALADRO PERCUTOR 650 W MAESTRO MAYOR UNIDAD"));
  EXPECT_NEAR(h.art()[0].importeDe(colart::kImporte).toDouble(), importe * 1050, 0.00005);
  EXPECT_NEAR(h.art()[0].importeDe(colart::kTotal).toDouble(), total * 1050, 0.00005);
}

// In lumber-yard mode the two chain lines (1 piece of 2 m at 10000 and 2
// of 4 m at 20000, the nails between them) are one line of 3 pieces at
// 16666.6667; measures that do not apply to an article are drawn white.
TEST_P(CargaDemo, PedidoDeCorralonFundeSusLineasYOcultaLasMedidas) {
  configurar(QStringLiteral("MADERERA"), QStringLiteral("SI"));
  estadoConfig().gMaderera = true;
  const auto fin = qScopeGuard([] { estadoConfig().gMaderera = false; });
  Host h(QStringLiteral("NP"));
  ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("000100000056X"));
  const ResultadoCarga r = h.abrir(a);
  ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
  ASSERT_EQ(h.art().cantidad(), 3);
  const LineaArticulo& cadena = h.art()[0];
  EXPECT_EQ(cadena.codigo(), QStringLiteral("278"));
  EXPECT_DOUBLE_EQ(cadena.cantidad(), 3);
  EXPECT_DOUBLE_EQ(cadena.importeDe(colart::kImporte).toDouble(), 16666.6667);
  EXPECT_DOUBLE_EQ(cadena.importeDe(colart::kTotal).toDouble(), 50000);
  EXPECT_DOUBLE_EQ(cadena.importeDe(colart::kTotalFinal).toDouble(), 50000) << "the total shown";
  EXPECT_NEAR(cadena.numeroDe(colart::kLargo), 10.0 / 3, 1e-9) << "metres a piece, weighted";
  EXPECT_EQ(h.art()[1].textoDe(colart::kDescripcion), QStringLiteral("CLAVO PUNTA PARÍS 2 PULGADAS FERROSUR 1 KG"));
  EXPECT_TRUE(h.art()[2].codigo().isEmpty());

  const long blanco = comprobantes::kColorTextoOculto;
  for (int c : {colart::kEspesor, colart::kAncho, colart::kLargo}) {
    EXPECT_EQ(h.colorTexto(1, c), blanco) << c;
    EXPECT_EQ(h.colorTexto(2, c), blanco) << c;
    // The merged chain line's row went with its colours.
    EXPECT_NE(h.colorTexto(3, c), blanco) << c;
  }
  EXPECT_NE(h.colorTexto(1, colart::kDescripcion), blanco);
}

// Where business units are told apart, the screws of the grocery's order
// are named to the user and the two groceries take consecutive rows.
TEST_P(CargaDemo, LineaDeOtraUnidadDeNegocioSeNombra) {
  vb::App::setEXEName(QStringLiteral("VENTAS"));
  estadoConfig().gRazonSocialPorUnidad = true;
  estadoConfig().gUnidadNegocio = QStringLiteral("   1");
  const auto fin = qScopeGuard([] {
    estadoConfig().gRazonSocialPorUnidad = false;
    vb::App::setEXEName(QString());
    CfgCacheQuitar(QString(), QString());  // the sales programs keep settings read
  });
  Host h(QStringLiteral("FC"));
  ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("000100000055X"), QStringLiteral("FC"), QStringLiteral("B"));
  const ResultadoCarga r = h.abrir(a);
  ASSERT_TRUE(r.cargado) << fallo(r).toStdString();
  EXPECT_EQ(h.descripciones(), (QStringList{QStringLiteral("HARINA DE TRIGO 000 DON ANSELMO 1 KG"),
                                            QStringLiteral("FIDEOS TIRABUZÓN DON ANSELMO 500 G"), QString()}));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].contains(QStringLiteral("TORNILLO AUTOPERFORANTE 8 X 1/2 TORNILLERA ROSARIO X 100")));
}

// A load asked while other work holds the window is refused and touches
// nothing; one that fails in its job is shown, the grids as they were.
TEST_P(CargaDemo, CargaRechazadaOFallidaNoTocaLasGrillas) {
  Host h(QStringLiteral("FC"));
  {
    ui::BusyScope otra(&h.v);
    ASSERT_TRUE(otra);
    ResultadoCarga r;
    bool llamada = false;
    QTimer::singleShot(0, &h.v, [&] {
      ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000412B"));
      r = h.abrir(a);
      llamada = true;
    });
    for (int i = 0; i < 100 && !llamada; ++i) ui::letEventsRun();
    ASSERT_TRUE(llamada);
    EXPECT_TRUE(r.rechazada);
    EXPECT_FALSE(r.cargado);
    EXPECT_EQ(h.art().conClave(), 0);
  }
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100009999B"));
  const ResultadoCarga r = h.abrir(a);
  EXPECT_FALSE(r.cargado);
  EXPECT_FALSE(r.rechazada);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(h.art().conClave(), 0);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbCritical);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.contains(QStringLiteral("000100009999B")));

  // The same window loads once it is free.
  ArgumentosCarga b = args(QStringLiteral("FC"), QStringLiteral("000100000412B"));
  ASSERT_TRUE(h.abrir(b).cargado);
  EXPECT_EQ(h.art().conClave(), 7);
}

INSTANTIATE_TEST_SUITE_P(Motores, CargaDemo, KT_MOTORES);

}  // namespace
