// The payments tab of the totals window as a cashier uses it, on the demo
// business's payment means (cash "EF", card "TJ" with plans of 1, 3 and 6
// instalments at 0, 10 and 20 %, dollars "US", the cheque portfolio "CT"),
// the window shown by the totals engine on the voucher test host.
#include "TotalesPrueba.h"

#include "../vouchers/VentanaComprobantePrueba.h"

#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "payments/widgets/FrmCotiz.h"
#include "payments/widgets/FrmCuotas.h"
#include "sales/clsTotales.h"
#include "sales/widgets/FrmMvVentasTotales.h"

#include "common/widgets/UCTecladoNum.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "common/FormatoImporte.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <functional>

namespace totalesprueba {
namespace {

using namespace lineas;

class PagosVentanaTest : public ktprueba::BaseDatosPrueba {
 protected:
  PagosVentanaTest()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_pagosventana"),
                         .nombre = QStringLiteral("pagosventana"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {}}) {}
  void SetUp() override {
    BaseDatosPrueba::SetUp();
    if (IsSkipped()) return;
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    estadoConfig().gMaxDto = m(20);
    ui::Script::enable();
  }
  void TearDown() override {
    ui::Script::disable();
    BaseDatosPrueba::TearDown();
  }

  // A voucher of 1000.00: 826.45 taxed at 21 %.
  std::unique_ptr<clsTotales> cobrar(const std::function<void(FrmMvVentasTotales&)>& cajero, bool proveedores = false) {
    LineasArticulos& l = h.articulos.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, colart::kCodigo, QStringLiteral("A"));
    l.poner(i, colart::kCantidad, vb::Variant(1.0));
    l.poner(i, colart::kPrecioSinIva, vb::Variant(m(826.45)));
    l.poner(i, colart::kImporte, vb::Variant(m(0)));
    l.poner(i, colart::kTasaIva, vb::Variant(21.0));
    auto t = std::make_unique<clsTotales>();
    t->setCrearVentana([](EdicionComprobante& s) { return std::make_unique<FrmMvVentasTotales>(s); });
    t->Inicializa();
    t->edicion().cabecera.esProveedores = proveedores;
    clsTotales::Opciones o;
    o.CondIVACliente = QStringLiteral("1");
    o.Letra = QStringLiteral("A");
    o.MuestraFormTotales = true;
    int mostrada = 0;
    ui::Script::onModal([&](QWidget* w) {
      ++mostrada;
      auto& v = dynamic_cast<FrmMvVentasTotales&>(*w);
      v.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      cajero(v);
    });
    t->Totalizar({&h.tareas.lineas(), &h.articulos.lineas(), &h.otros.lineas()}, o);
    EXPECT_EQ(mostrada, 1);
    return t;
  }
  // Enter in a quick-entry box, as typed.
  static void enter(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Return);
  }
  static vb::Currency importe(const QString& texto) { return accesos::util().ValorMoneda(texto); }
  static vb::Currency caja(QLineEdit* c) { return importe(c->text()); }

  VentanaComprobantePrueba h;
};

// The grid shows the rows as they change and go: a row painted red for the
// change and then taken out leaves its place to a row painted white.
TEST_P(PagosVentanaTest, TheGridFollowsTheRowsAsTheyChangeAndGo) {
  auto t = cobrar([&](FrmMvVentasTotales& w) {
    enter(w.TxtAux1, QStringLiteral("EF"));
    enter(w.TxtAux2, QStringLiteral("1500"));
    const auto fondo = [&](int fila) {
      w.MSFlexGrid2->setRow(fila);
      w.MSFlexGrid2->setCol(pagos::Importe);
      return w.MSFlexGrid2->CellBackColor();
    };
    ASSERT_EQ(w.pestana().filas.size(), 3);
    EXPECT_EQ(fondo(2), pagos::kRojo) << "the change row";
    EXPECT_EQ(fondo(1), pagos::kBlanco);
    w.MSFlexGrid2->setRow(2);
    int suprimir = 46;
    w.MSFlexGrid2_KeyDown(suprimir, 0);
    const pagos::FilasPago& f = w.pestana().filas;
    ASSERT_EQ(f.size(), 2);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(fondo(2), pagos::kBlanco) << "the row now in its place";
    for (int c = 0; c < pagos::kColumnas; ++c)
      EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, c), f[1].celdas(2)[std::size_t(c)]) << c;
  });
}

TEST_P(PagosVentanaTest, CashIsProposedAndTheChangeBecomesARowOfIt) {
  auto t = cobrar([&](FrmMvVentasTotales& w) {
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(caja(w.TxtTot_Debitos), m(1000));
    EXPECT_EQ(w.TxtAux1->text(), QStringLiteral("EF"));
    EXPECT_EQ(w.LblDescAux->text(), QStringLiteral("CAJA PESOS"));
    EXPECT_EQ(importe(w.TxtAux2->text()), m(1000));
    EXPECT_TRUE(w.lblVuelto->text().startsWith(QStringLiteral("Faltante: "))) << w.lblVuelto->text().toStdString();

    enter(w.TxtAux1, QStringLiteral("EF"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.TxtAux2));
    enter(w.TxtAux2, QStringLiteral("1500"));
    const pagos::FilasPago& f = w.pestana().filas;
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].Importe, m(1500));
    EXPECT_EQ(vb::Trim(f[1].Cpte), QStringLiteral("EF"));
    EXPECT_EQ(f[1].Importe, m(-500));
    EXPECT_TRUE(f[2].vacia());
    EXPECT_EQ(importe(w.MSFlexGrid2->TextMatrix(2, pagos::Importe)), m(-500));
    EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Su vuelto: ") + common::TextoImporte(m(500), 2));
    EXPECT_EQ(caja(w.TxtTot_Cobrado), m(1000));
    EXPECT_EQ(caja(w.TxtAnticipo), m(0));
    // Back to an empty code box for the next payment.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.TxtAux1));
    EXPECT_TRUE(w.TxtAux1->text().isEmpty());
    ui::Script::clear();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_TRUE(t->edicion().totales.tienePagos);
}

TEST_P(PagosVentanaTest, ACardPlanForFourInstalmentsTakesTheSixInstalmentSurcharge) {
  cobrar([&](FrmMvVentasTotales& w) {
    ui::Script::onModal([](QWidget* d) {
      auto* c = qobject_cast<FrmCuotas*>(d);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(importe(c->txtFields[3]->text()), m(1000)) << "the amount still owed";
      c->txtFields[0]->setText(QStringLiteral("4"));
      c->CampoValida(0);
      c->CmdAceptar->click();
    });
    enter(w.TxtAux1, QStringLiteral("TJ"));
    // The plan settled the row: the amount step ran by itself.
    const pagos::FilaMedioPago& f = w.pestana().filas[0];
    EXPECT_EQ(f.Importe, m(1200));
    ASSERT_TRUE(f.Recargo);
    EXPECT_EQ(*f.Recargo, m(200));
    EXPECT_EQ(f.CantCuotas, 4);
    EXPECT_EQ(caja(w.TxtImporteRecargo), m(200));
    EXPECT_EQ(w.LBLTOTAL->text(), QStringLiteral("Total :   ") + common::TextoImporte(m(1200), 2, true));
    EXPECT_TRUE(w.TxtAux1->text().isEmpty());
    EXPECT_EQ(w.pestana().filas.size(), 2);
    w.cmdCancelar_Click();
  });
}

// The first code typed reads what any row's check needs whatever its code:
// a dollar row then opens its prompt at the day's rate, and a bank row finds
// its chequebook, without a read of their own between the prompts.
TEST_P(PagosVentanaTest, TheFirstCodeReadsWhatAnyRowNeeds) {
  cobrar([&](FrmMvVentasTotales& w) {
    sentencias();
    enter(w.TxtAux1, QStringLiteral("EF"));
    const QString primera = sentencias().join(u'\n').toUpper();
    for (const char* tabla : {"MA_CUENTAS_USUARIOS", "V_TA_CTRL_CHEQUERAS", "TA_MONEDAS ", "TA_COTIZACION"})
      EXPECT_TRUE(primera.contains(QLatin1String(tabla))) << tabla << "\n" << primera.toStdString();
    enter(w.TxtAux2, QStringLiteral("100"));
    QString cotizacion;
    ui::Script::onModal([&](QWidget* d) {
      auto* c = qobject_cast<FrmCotiz*>(d);
      ASSERT_NE(c, nullptr);
      cotizacion = c->TxtCotiz->text();
      c->TxtCantidad_GotFocus();
      c->UCTecladoNum1->setImporte(QStringLiteral("2"));
      c->CmdOK->click();
    });
    enter(w.TxtAux1, QStringLiteral("US"));
    QTest::keyClick(w.TxtAux2, Qt::Key_Return);
    enter(w.TxtAux1, QStringLiteral("BN"));
    enter(w.TxtAux2, QStringLiteral("50"));
    EXPECT_EQ(sentencias(), QStringList());
    const auto fila = [&](const char* codigo) {
      for (const pagos::FilaMedioPago& f : w.pestana().filas)
        if (vb::Trim(f.Cpte) == QLatin1String(codigo)) return f;
      ADD_FAILURE() << "no row " << codigo;
      return pagos::FilaMedioPago{};
    };
    // The rate the prompt started from is the day's, read with the first code.
    EXPECT_FALSE(cotizacion.isEmpty());
    EXPECT_EQ(fila("US").CotizacionMoneda, importe(cotizacion));
    EXPECT_EQ(fila("US").Importe, (importe(cotizacion) * m(2)).roundTo(2));
    EXPECT_EQ(vb::Trim(fila("BN").CodBanco), QStringLiteral("1")) << "the bank of the account's chequebook";
    w.cmdCancelar_Click();
  });
}

TEST_P(PagosVentanaTest, TenDollarsAtTheirRateArePaidInPesos) {
  cobrar([&](FrmMvVentasTotales& w) {
    ui::Script::onModal([](QWidget* d) {
      auto* c = qobject_cast<FrmCotiz*>(d);
      ASSERT_NE(c, nullptr);
      c->TxtCotiz->setText(QStringLiteral("35.25"));
      c->TxtCantidad_GotFocus();
      c->UCTecladoNum1->setImporte(QStringLiteral("10"));
      c->CmdOK->click();
    });
    enter(w.TxtAux1, QStringLiteral("US"));
    EXPECT_EQ(importe(w.TxtAux2->text()), m(352.5));
    QTest::keyClick(w.TxtAux2, Qt::Key_Return);
    const pagos::FilaMedioPago& f = w.pestana().filas[0];
    EXPECT_EQ(f.Importe, m(352.5));
    EXPECT_EQ(f.CodMoneda, 2);
    EXPECT_EQ(f.CotizacionMoneda, m(35.25));
    EXPECT_EQ(caja(w.TxtTot_Cobrado), m(352.5));
    EXPECT_TRUE(w.lblVuelto->text().startsWith(QStringLiteral("Faltante: ")));
    w.cmdCancelar_Click();
  });
}

// The cheque number typed in the grid finds the portfolio cheque; the same
// cheque typed again on the next row stays once.
TEST_P(PagosVentanaTest, APortfolioChequeTakenTwiceStaysOnce) {
  cobrar(
      [&](FrmMvVentasTotales& w) {
        ui::FlexGrid* g = w.MSFlexGrid2;
        const auto cheque = [&](int fila) {
          pagos::FilaMedioPago& f = w.pestana().filas[fila - 1];
          f.Cpte = QStringLiteral("CT");
          f.CodBanco = QStringLiteral("2");
          f.Serie = QStringLiteral("B");
          g->setFocus();
          g->setRow(fila);
          g->setCol(pagos::Numero);
          QTest::keyClicks(g, QStringLiteral("0"));
          ASSERT_TRUE(w.TxtEdit2->isVisible());
          QTest::keyClicks(w.TxtEdit2, QStringLiteral("0452211"));
          QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
        };
        cheque(1);
        ASSERT_EQ(w.pestana().filas.size(), 2);
        EXPECT_EQ(w.pestana().filas[0].Importe, m(85000));
        EXPECT_EQ(w.pestana().filas[0].CuentaOrigen, QStringLiteral("1.1.4.0004"));
        ui::Script::clear();
        cheque(2);
        EXPECT_EQ(ui::Script::prompts(),
                  QStringList{QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1")});
        const pagos::FilasPago& f = w.pestana().filas;
        int conElCheque = 0;
        for (const pagos::FilaMedioPago& x : f) conElCheque += x.Numero == QStringLiteral("00452211");
        EXPECT_EQ(conElCheque, 1);
        EXPECT_EQ(caja(w.TxtTot_Cobrado), m(85000));
        w.cmdCancelar_Click();
      },
      true);
}

// The grid's editing: where Enter leads on each kind of row, the closed
// cells, Insert and Delete.
TEST_P(PagosVentanaTest, TheGridEditorFollowsTheRowsKind) {
  cobrar([&](FrmMvVentasTotales& w) {
    ui::FlexGrid* g = w.MSFlexGrid2;
    g->setFocus();
    g->setRow(1);
    g->setCol(0);
    QTest::keyClicks(g, QStringLiteral("E"));
    ASSERT_TRUE(w.TxtEdit2->isVisible());
    EXPECT_EQ(ui::DataField(w.TxtEdit2), QStringLiteral("MP_Cuenta"));
    EXPECT_EQ(w.TxtEdit2->selectedText(), QStringLiteral("E")) << "the code typed is selected";
    QTest::keyClick(w.TxtEdit2, Qt::Key_End);
    QTest::keyClicks(w.TxtEdit2, QStringLiteral("F"));
    QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
    EXPECT_EQ(g->Col(), pagos::Importe) << "a cash row goes from the code to the amount";
    EXPECT_EQ(w.pestana().filas[0].Descripcion, QStringLiteral("CAJA PESOS"));
    // The description and the bank name stay closed.
    g->setCol(pagos::Descripcion);
    QTest::keyClicks(g, QStringLiteral("X"));
    EXPECT_FALSE(w.TxtEdit2->isVisible());
    g->setCol(pagos::Importe);
    QTest::keyClicks(g, QStringLiteral("4"));
    QTest::keyClicks(w.TxtEdit2, QStringLiteral("00"));
    QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
    EXPECT_EQ(w.pestana().filas[0].Importe, m(400));
    EXPECT_EQ(g->Row(), 2) << "and from the amount to the next row";
    EXPECT_EQ(g->Col(), 0);
    // The default means proposes the rest on the row below.
    EXPECT_TRUE(w.lblVuelto->text().startsWith(QStringLiteral("Faltante: ")));
    const int filas = int(w.pestana().filas.size());
    g->setRow(1);
    QTest::keyClick(g, Qt::Key_Insert);
    EXPECT_EQ(int(w.pestana().filas.size()), filas + 1);
    EXPECT_TRUE(w.pestana().filas[1].vacia());
    EXPECT_EQ(g->Row(), 1);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(int(w.pestana().filas.size()), filas);
    EXPECT_EQ(caja(w.TxtTot_Cobrado), vb::Currency()) << "the removed row no longer counts";
    w.cmdCancelar_Click();
  });
}

INSTANTIATE_TEST_SUITE_P(Motores, PagosVentanaTest, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
