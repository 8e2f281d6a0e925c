// The totals window as the engine shows it on the voucher test host, typed
// into as a cashier does: keys into its boxes, F2, Shift+Enter and Esc.
#include "TotalesPrueba.h"

#include "../vouchers/VentanaComprobantePrueba.h"

#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "sales/clsTotales.h"
#include "sales/widgets/FrmMvVentasTotales.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/GlobalState.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest/QTest>
#include <functional>

namespace totalesprueba {
namespace {

using namespace lineas;

class VentanaTotalesTest : public PruebaTotales {
 protected:
  void SetUp() override {
    PruebaTotales::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PIVA', '21'), "
                            "('DATOS', 'PIVARec', '10.5'), ('DATOS', 'CONDIVAEMPRESA', '1')"));
    estadoConfig().gMaxDto = m(20);
    ui::Script::enable();
  }
  void TearDown() override {
    ui::Script::disable();
    PruebaTotales::TearDown();
  }
  // An article line at its own rate; at rate 0 it takes the general one.
  void articulo(double precio, double tasa = 21) {
    LineasArticulos& l = h.articulos.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, colart::kCodigo, QStringLiteral("A"));
    l.poner(i, colart::kCantidad, vb::Variant(1.0));
    l.poner(i, colart::kPrecioSinIva, vb::Variant(m(precio)));
    l.poner(i, colart::kImporte, vb::Variant(m(0)));
    l.poner(i, colart::kTasaIva, vb::Variant(tasa));
  }
  void tarea(const QString& tiempo, double precioHora) {
    LineasTareas& l = h.tareas.lineas();
    const int i = l.agregar();
    l.ponerTexto(i, coltar::kCodigo, QStringLiteral("1"));
    l.ponerTexto(i, coltar::kCantidad, tiempo);
    l.poner(i, coltar::kImporteSinIva, vb::Variant(m(precioHora)));
  }
  // Totals the host's lines as a sale of a registered customer, the user's
  // hand on the window while it is shown.
  std::unique_ptr<clsTotales> totalizar(const std::function<void(FrmMvVentasTotales&)>& usuario,
                                        const std::function<void(clsTotales&, clsTotales::Opciones&)>& antes = {},
                                        int vecesMostrada = 1) {
    auto t = std::make_unique<clsTotales>();
    t->setCrearVentana([this](EdicionComprobante& s) {
      auto w = std::make_unique<FrmMvVentasTotales>(s);
      w->sesionTotales().aceptarAlCargar = aceptarAlCargar;
      return w;
    });
    t->Inicializa();
    clsTotales::Opciones o;
    o.CondIVACliente = QStringLiteral("1");
    o.Letra = QStringLiteral("A");
    o.MuestraFormTotales = true;
    if (antes) antes(*t, o);
    int mostrada = 0;
    ui::Script::onModal([&](QWidget* w) {
      ++mostrada;
      auto& v = dynamic_cast<FrmMvVentasTotales&>(*w);
      v.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
    });
    t->Totalizar({&h.tareas.lineas(), &h.articulos.lineas(), &h.otros.lineas()}, o);
    EXPECT_EQ(mostrada, vecesMostrada);
    return t;
  }
  // Types into the box and confirms it with Enter.
  static void tipear(FrmMvVentasTotales& w, const char* campo, const char* texto) {
    if (w.SSTab1->currentIndex() != 0) w.SSTab1->setCurrentIndex(0);
    QLineEdit* c = w.caja(QString::fromLatin1(campo));
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, QString::fromLatin1(texto));
    QTest::keyClick(c, Qt::Key_Return);
  }
  static void tecla(FrmMvVentasTotales& w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && w.isAncestorOf(foco) ? foco : &w, k, mod);
  }
  static vb::Currency caja(FrmMvVentasTotales& w, const char* campo) {
    return accesos::util().ValorMoneda(w.caja(QString::fromLatin1(campo))->text());
  }

  VentanaComprobantePrueba h;
  bool aceptarAlCargar = false;
};

TEST_P(VentanaTotalesTest, ADiscountTypedInTheWindowComesBackToTheEngine) {
  articulo(1000);
  int abiertaTrasF2 = 0;
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Totales - Carga de Medios de Pago"));
    EXPECT_EQ(caja(w, "TOTAL"), m(1210));
    tipear(w, "PorcentDescuento", "10");
    EXPECT_EQ(caja(w, "ImpDescuento"), m(100));
    EXPECT_EQ(caja(w, "NetoGravado"), m(900));
    EXPECT_EQ(caja(w, "ImporteIVA"), m(189));
    EXPECT_EQ(caja(w, "TOTAL"), m(1089));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Totales"));
    // Accepting on the totals tab shows the payments twice, then closes.
    for (int i = 0; i < 3 && w.isVisible(); ++i) {
      tecla(w, Qt::Key_F2);
      if (w.isVisible()) {
        ++abiertaTrasF2;
        EXPECT_EQ(w.SSTab1->currentIndex(), 1);
      }
    }
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(abiertaTrasF2, 2);
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_EQ(t->edicion().totales.descuento, 10);
  EXPECT_EQ(t->edicion().totales.importeDescuento, m(100));
  EXPECT_EQ(t->edicion().totales.netoGravado, m(900));
  EXPECT_EQ(t->edicion().totales.importeIVA, m(189));
  EXPECT_EQ(t->edicion().totales.total, m(1089));
}

TEST_P(VentanaTotalesTest, RefusedDiscountsLeaveTheTotalsAndEscCancels) {
  articulo(1000);
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    for (const char* texto : {"100.01", "25"}) {
      SCOPED_TRACE(texto);
      ui::Script::clear();
      tipear(w, "PorcentDescuento", texto);
      ASSERT_EQ(ui::Script::prompts().size(), 1);
      EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("El Porcentaje debe ser >= 0 y <= 100")) ||
                  ui::Script::prompts()[0].startsWith(QStringLiteral("* No se puede ingresar un descuento mayor al")))
          << ui::Script::prompts()[0].toStdString();
      EXPECT_EQ(caja(w, "NetoGravado"), m(1000));
      EXPECT_EQ(caja(w, "TOTAL"), m(1210));
      EXPECT_EQ(w.estado().totales.descuento, 0);
      EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.caja(QStringLiteral("PorcentDescuento"))));
    }
    // Shift+Enter switches tabs both ways; a plain Enter does not.
    tecla(w, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    tecla(w, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    tecla(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.edicion().totales.aceptado);
  });
  EXPECT_FALSE(t->edicion().totales.aceptado);
}

TEST_P(VentanaTotalesTest, AnAdvanceIsTakenFromTheTaxableAmount) {
  articulo(1000);
  totalizar(
      [&](FrmMvVentasTotales& w) {
        EXPECT_EQ(caja(w, "SubTOTAL"), m(700));
        EXPECT_EQ(caja(w, "NetoGravado"), m(700));
        // The VAT stays on the taxable amount at its rate, which the advance does not reduce.
        EXPECT_EQ(caja(w, "ImporteIVA"), m(210));
        EXPECT_EQ(caja(w, "TOTAL"), m(910));
        tecla(w, Qt::Key_Escape);
      },
      [](clsTotales& t, clsTotales::Opciones&) { t.edicion().totales.importeFCAnticipo = m(300); });
}

TEST_P(VentanaTotalesTest, ATotalTypedByHandGivesTheTaxableAmount) {
  articulo(100);
  totalizar(
      [&](FrmMvVentasTotales& w) {
        EXPECT_TRUE(w.caja(QStringLiteral("TOTAL"))->isReadOnly());
        w.SSTab1->setCurrentIndex(0);
        // Entering a tab row in manual-total mode opens the total.
        w.caja(QStringLiteral("SubArticulos"))->setFocus();
        EXPECT_EQ(caja(w, "ImporteIVA"), m(21));
        ASSERT_FALSE(w.caja(QStringLiteral("TOTAL"))->isReadOnly());
        tipear(w, "TOTAL", "100");
        EXPECT_EQ(caja(w, "NetoGravado"), m(79));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.CmdAceptar));
        tipear(w, "TOTAL", "10");
        EXPECT_EQ(caja(w, "NetoGravado"), m(0));
        tecla(w, Qt::Key_Escape);
      },
      [](clsTotales&, clsTotales::Opciones& o) { o.Totalmanual = true; });
}

TEST_P(VentanaTotalesTest, AChequeRowWithoutItsDueDateKeepsTheWindowOpen) {
  ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.2.01'"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO) "
                          "VALUES ('1.1.2.01', 'BN', 'BANCO CTA. CTE.', 'BC', 'CH')"));
  articulo(1000);
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    pagos::FilaMedioPago& f = w.pestana().filas[0];
    f.Cpte = QStringLiteral("BN");
    f.Numero = QStringLiteral("123");
    f.Importe = m(1210);
    ui::Script::clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Campo Vencimiento: Se requiere una Fecha")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
    EXPECT_FALSE(w.edicion().totales.aceptado);
    w.pestana().filas[0].Vencimiento = QDate(2030, 12, 31);
    tecla(w, Qt::Key_F2);
    EXPECT_FALSE(w.isVisible()) << "payments entered on the payments tab close at once";
  });
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_TRUE(t->edicion().totales.tienePagos);
  ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.2.01'"));
}

TEST_P(VentanaTotalesTest, AHostMayHaveTheWindowAcceptedAtItsLoad) {
  articulo(1000);
  aceptarAlCargar = true;
  // Without a payments tab the accept closes the window before it is shown.
  auto t = totalizar([](FrmMvVentasTotales&) {}, [](clsTotales& m, clsTotales::Opciones&) { m.edicion().totales.noHabilitarMediosDePago = true; },
                     0);
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_EQ(t->edicion().totales.total, m(1210));
  // With one, the accept shows the payments: the window is shown there.
  t = totalizar([](FrmMvVentasTotales& w) {
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w.edicion().totales.aceptado);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_FALSE(t->edicion().totales.aceptado);
}

// "Aceptar e imprimir" and "Aceptar / enviar e-mail" press the voucher
// session's print and mail buttons, then accept as F2 does.
TEST_P(VentanaTotalesTest, TheAcceptButtonsPressTheSalesEntryToolbar) {
  articulo(1000);
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    w.SSTab1->setCurrentIndex(0);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.edicion().barraImpresion.presionado(1));
    EXPECT_FALSE(w.edicion().barraImpresion.presionado(5));
    EXPECT_EQ(w.SSTab1->currentIndex(), 1) << "the accept shows the payments first";
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(w.edicion().barraImpresion.presionado(5));
    EXPECT_TRUE(w.isVisible());
    tecla(w, Qt::Key_F2);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_TRUE(t->edicion().barraImpresion.presionado(1)) << "the host reads the session the window pressed";
}

// A load step that fails asks to retry, go on or stop; the window shows
// with what was set so far whatever the answer.
TEST_P(VentanaTotalesTest, AFailingLoadStepIsRetriedPassedOverOrEndsTheLoad) {
  articulo(1000);
  QString error;
  ASSERT_TRUE(directo(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_FUERA"), &error)) << error.toStdString();
  const auto devolver = qScopeGuard([this] { directo(QStringLiteral("ALTER TABLE MA_CUENTAS_FUERA RENAME TO MA_CUENTAS")); });
  const auto preguntasDeCarga = [] {
    QStringList titulos;
    for (const ui::Asked& a : ui::Script::asked())
      if (a.kind == ui::Asked::Message && a.title.contains(QStringLiteral("Form_Load"))) titulos << a.prompt;
    return titulos;
  };
  struct Caso {
    const char* nombre;
    QList<int> respuestas;
    bool botonesLlenos;
  };
  for (const Caso& c : {Caso{"retry, then go on", {ui::vbRetry}, true}, Caso{"stop", {ui::vbAbort}, false}}) {
    SCOPED_TRACE(c.nombre);
    ui::Script::clear();
    for (int r : c.respuestas) ui::Script::answer(r);
    // Every further question goes on with the next step.
    for (int i = 0; i < 20; ++i) ui::Script::answer(ui::vbIgnore);
    QStringList alMostrar;
    totalizar([&](FrmMvVentasTotales& w) {
      alMostrar = preguntasDeCarga();
      EXPECT_EQ(caja(w, "TOTAL"), m(1210));
      // The step after the failing one ran, or did not.
      EXPECT_EQ(!w.MSFlexGrid2->TextMatrix(0, 0).isEmpty(), c.botonesLlenos);
      tecla(w, Qt::Key_Escape);
    });
    ASSERT_FALSE(alMostrar.isEmpty());
    EXPECT_TRUE(alMostrar[0].startsWith(QStringLiteral("Ha ocurrido el Siguiente Error ("))) << alMostrar[0].toStdString();
    if (c.respuestas.first() == ui::vbRetry) {
      // The retry ran the same step again, which failed again.
      ASSERT_GE(alMostrar.size(), 2);
      EXPECT_EQ(alMostrar[1], alMostrar[0]);
    } else {
      EXPECT_EQ(alMostrar.size(), 1) << alMostrar.join(u'|').toStdString();
    }
  }
}

// A rate typed into the window is the rate the voucher gets: the amounts
// the window shows when it is accepted are those the engine reads back.
TEST_P(VentanaTotalesTest, ATypedRateGivesTheVoucherWhatTheWindowShows) {
  articulo(1000, 0);
  struct Caso {
    const char* caja;
    const char* texto;
    double iva, total;
  };
  for (const Caso& c : {Caso{"AlicIva", "10.5", 105, 1105}, Caso{"AlicIva", "100", 1000, 2000},
                        Caso{"PorcentDescuento", "10", 189, 1089}}) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.texto);
    QHash<QString, vb::Currency> mostrado;
    auto t = totalizar([&](FrmMvVentasTotales& w) {
      w.SSTab1->setCurrentIndex(0);
      ASSERT_TRUE(w.caja(QString::fromLatin1(c.caja))->isVisible());
      tipear(w, c.caja, c.texto);
      for (const char* campo : {"ImporteIVA", "NetoGravado", "NetoNoGravado", "ImpDescuento", "TOTAL"})
        mostrado[QString::fromLatin1(campo)] = caja(w, campo);
      for (int i = 0; i < 3 && w.isVisible(); ++i) {
        tecla(w, Qt::Key_F2);
        // The amounts shown stay what was typed for, up to the accept.
        EXPECT_EQ(caja(w, "ImporteIVA"), mostrado[QStringLiteral("ImporteIVA")]);
        EXPECT_EQ(caja(w, "TOTAL"), mostrado[QStringLiteral("TOTAL")]);
      }
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(t->edicion().totales.aceptado);
    EXPECT_EQ(mostrado[QStringLiteral("ImporteIVA")], m(c.iva));
    EXPECT_EQ(mostrado[QStringLiteral("TOTAL")], m(c.total));
    EXPECT_EQ(t->edicion().totales.importeIVA, mostrado[QStringLiteral("ImporteIVA")]);
    EXPECT_EQ(t->edicion().totales.netoGravado, mostrado[QStringLiteral("NetoGravado")]);
    EXPECT_EQ(t->edicion().totales.netoNoGravado, mostrado[QStringLiteral("NetoNoGravado")]);
    EXPECT_EQ(t->edicion().totales.importeDescuento, mostrado[QStringLiteral("ImpDescuento")]);
    EXPECT_EQ(t->edicion().totales.total, mostrado[QStringLiteral("TOTAL")]);
    EXPECT_EQ(t->edicion().totales.totalDebitos, mostrado[QStringLiteral("TOTAL")]);
    if (QLatin1String(c.caja) == QLatin1String("AlicIva")) {
      EXPECT_EQ(accesos::util().ValorMoneda(t->edicion().totales.alicIVA), accesos::util().ValorMoneda(QString::fromLatin1(c.texto)));
    }
  }

  // A rate of 0 shows no VAT, and the accept refuses a taxable amount without one.
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    tipear(w, "AlicIva", "0");
    EXPECT_EQ(caja(w, "ImporteIVA"), vb::Currency());
    EXPECT_EQ(caja(w, "TOTAL"), m(1000));
    ui::Script::clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(ui::Script::prompts(),
              QStringList{QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva")});
    EXPECT_TRUE(w.isVisible());
    tecla(w, Qt::Key_Escape);
  });
  EXPECT_FALSE(t->edicion().totales.aceptado);

  // A line at a rate of its own: the VAT comes from the lines and the rate
  // boxes are not offered.
  h.articulos.lineas().vaciar(0);
  articulo(1000, 21);
  totalizar([&](FrmMvVentasTotales& w) {
    w.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(w.caja(QStringLiteral("AlicIva"))->isVisible());
    EXPECT_FALSE(w.caja(QStringLiteral("AlicIVARec"))->isVisible());
    tecla(w, Qt::Key_Escape);
  });
}

// The card pass never shows the window, yet reads back what its load
// computes: the debits are the total.
TEST_P(VentanaTotalesTest, TheCardPassReadsTheDebitsTheWindowComputes) {
  tarea(QStringLiteral("1:30"), 1000);
  auto t = totalizar([](FrmMvVentasTotales&) {}, [](clsTotales&, clsTotales::Opciones& o) { o.TotalizaTarjeta = true; },
                     0);
  EXPECT_TRUE(t->edicion().totales.aceptado);
  EXPECT_EQ(t->edicion().totales.total, m(1815));
  EXPECT_EQ(t->edicion().totales.totalCobrarComanda, m(1815));
  EXPECT_EQ(t->edicion().totales.totalDebitos, m(1815));
  EXPECT_EQ(t->edicion().totales.netoGravado, m(1500));
  EXPECT_EQ(t->edicion().totales.importeIVA, m(315));
}

// The receipt's number, proposed while the window is open, lands in the
// voucher's session for the save to take; proposing takes nothing.
TEST_P(VentanaTotalesTest, TheReceiptNumberIsProposedIntoTheVoucher) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, "
                          "A_NRO_HASTA, VENCEA) VALUES ('CB', 1, 'A', 2, 123, 1, 99999999, NULL)"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, IVA) VALUES ('C1', '1')"));
  articulo(1000);
  const long tomados = contar(QStringLiteral("V_MV_CTROL_CPTE"));
  auto t = totalizar([&](FrmMvVentasTotales& w) {
    w.edicion().cabecera.cuenta = QStringLiteral(" C1 ");
    w.AsignarNumeroComprobante();
    tecla(w, Qt::Key_Escape);
  });
  const ast::totales::NumeroAsignado& n = t->edicion().numeroPropuesto;
  EXPECT_TRUE(n.hecho);
  EXPECT_EQ(n.tc + n.sucursal + n.numero + n.letra, QStringLiteral("CB000200000123A"));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), tomados);
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaTotalesTest, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
