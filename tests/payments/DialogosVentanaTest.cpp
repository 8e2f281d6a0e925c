// The payment dialogs as windows, driven as a cashier drives them: the
// window hands what was typed to its model and the caller gets the result.
#include "BaseDemoPagos.h"

#include "payments/widgets/FrmCargaPercepciones.h"
#include "payments/widgets/FrmCotiz.h"
#include "payments/widgets/FrmCuotas.h"
#include "payments/widgets/FrmDatosTarjeta.h"
#include "payments/widgets/ServiciosPagoVentanas.h"

#include "common/widgets/UCTecladoNum.h"
#include "payments/PestanaPagos.h"
#include "payments/ReglasPago.h"

#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include "data/Accesos.h"

#include "platform/interaction/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <functional>

using namespace pagos;

namespace {


template <class V>
void alAbrir(std::function<void(V&)> f) {
  ui::Script::onModal([f](QWidget* w) {
    V* v = qobject_cast<V*>(w);
    ASSERT_NE(v, nullptr);
    f(*v);
  });
}

class DialogosVentanaTest : public BaseDemoPagos {};

// What a prompt shows, box by box (texts, colours, enabled), its labels,
// lists and keys, and which box holds its focus.
QStringList vista(const QWidget& w) {
  QStringList v;
  for (const QLineEdit* c : w.findChildren<QLineEdit*>())
    v << c->objectName() + u'=' + c->text() + u'|' + c->styleSheet() + (c->isEnabled() ? QString() : QStringLiteral("|apagada"));
  for (const QLabel* l : w.findChildren<QLabel*>()) v << l->text();
  for (const QComboBox* c : w.findChildren<QComboBox*>()) {
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    v << QStringLiteral("elegida %1").arg(c->currentIndex());
  }
  for (const QPlainTextEdit* t : w.findChildren<QPlainTextEdit*>()) v << t->toPlainText();
  for (const QPushButton* b : w.findChildren<QPushButton*>()) v << b->text() + u'|' + b->styleSheet();
  v << QStringLiteral("foco ") + (w.focusWidget() ? w.focusWidget()->objectName() : QString());
  return v;
}

// A prompt used over `primero` (typed into, its focus moved, left) and
// loaded again over `segundo` shows what a new prompt over `segundo` shows.
template <class Dialogo, class Modelo>
void comoNuevo(Modelo& primero, Modelo& segundo, const std::function<void(Dialogo&)>& usar) {
  Dialogo usado(primero);
  usado.show();
  usado.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&usado));
  const QStringList alAbrir = vista(usado);
  usar(usado);
  ASSERT_NE(vista(usado), alAbrir) << "the use changed what the prompt shows";
  usado.hide();
  usado.soltar();
  usado.cargar(segundo);
  const Dialogo nuevo(segundo);
  EXPECT_EQ(vista(usado), vista(nuevo));
}

TEST_P(DialogosVentanaTest, InstalmentsAndCurrencyWindows) {
  DatosPagos& d = datos();
  alAbrir<FrmCuotas>([](FrmCuotas& w) {
    w.txtFields[0]->setText(QStringLiteral("4"));
    w.CampoValida(0);
    EXPECT_EQ(accesos::util().ValorMoneda(w.txtFields[2]->text()), m(200));
    EXPECT_FALSE(w.TxtBilletes[2]->styleSheet().isEmpty()) << "the plan taken is marked";
    w.CmdAceptar->click();
  });
  vb::Currency saldo;
  ResultadoCuotas salida;
  ASSERT_TRUE(VerCuotas(d, QStringLiteral("1.1.3.01"), m(1000), m(1000), {}, 2, saldo, salida,
                        [](ModeloCuotas& mc) { FrmCuotas::Mostrar(mc); }));
  EXPECT_EQ(salida.ImporteTJT, m(1200));

  alAbrir<FrmCotiz>([](FrmCotiz& w) {
    EXPECT_FALSE(w.CmbMoneda->isEnabled());
    // A product beyond the range of amounts: no amount, and Aceptar says so
    // and leaves the prompt open.
    w.TxtCotiz->setText(QStringLiteral("1000"));
    w.TxtCantidad->setText(QStringLiteral("1e20"));
    w.ObtieneTxtImporte();
    EXPECT_TRUE(w.TxtImporte->text().isEmpty());
    w.CmdOK->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(ui::Script::prompts().isEmpty());
    EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("La cantidad supera el valor máximo admitido"));
    w.TxtCantidad->clear();
    // The keypad types into the box that had the focus; the amount follows.
    w.TxtCotiz->setText(QStringLiteral("35.25"));
    w.TxtCantidad_GotFocus();
    w.UCTecladoNum1->setImporte(QStringLiteral("10"));
    EXPECT_EQ(w.TxtCantidad->text(), QStringLiteral("10"));
    EXPECT_EQ(accesos::util().ValorMoneda(w.TxtImporte->text()), m(352.5));
    w.TxtImporte_GotFocus();
    w.UCTecladoNum1->setImporte(QStringLiteral("999"));
    EXPECT_EQ(accesos::util().ValorMoneda(w.TxtImporte->text()), m(352.5)) << "the amount follows quantity and rate";
    w.TxtImporte->setText(QStringLiteral("1"));
    w.CmdOK->click();
  });
  const auto r = PideCotizacionMoneda(d, QStringLiteral("2"), QStringLiteral("16/12/2026"), 2,
                                      [](ModeloCotiz& mc) { FrmCotiz::Mostrar(mc); });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->importe, m(352.5)) << "quantity times rate, whatever the amount box held";
}

// Typed as a cashier: the instalments, Enter, F2. The surcharge shows with
// the amounts' decimals; the amount to pay as its plain number.
TEST_P(DialogosVentanaTest, TheSurchargeShowsWithTheAmountsDecimals) {
  const QString coma(vb::numberSeparators().decimal);
  const struct {
    int decimales;
    QString recargo;
  } casos[] = {{2, QStringLiteral("200") + coma + QStringLiteral("00")},
               {3, QStringLiteral("200") + coma + QStringLiteral("000")}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.decimales);
    QString recargo, importe;
    alAbrir<FrmCuotas>([&](FrmCuotas& w) {
      w.activateWindow();
      w.txtFields[0]->setFocus();
      QTest::keyClicks(w.txtFields[0], QStringLiteral("4"));
      QTest::keyClick(w.txtFields[0], Qt::Key_Return);
      recargo = w.txtFields[2]->text();
      importe = w.txtFields[1]->text();
      QTest::keyClick(&w, Qt::Key_F2);
    });
    vb::Currency saldo;
    ResultadoCuotas salida;
    ASSERT_TRUE(VerCuotas(datos(), QStringLiteral("1.1.3.01"), m(1000), m(1000), {}, c.decimales, saldo, salida,
                          [](ModeloCuotas& mc) { FrmCuotas::Mostrar(mc); }));
    EXPECT_EQ(recargo, c.recargo);
    EXPECT_EQ(importe, QStringLiteral("1200"));
    EXPECT_EQ(salida.ImporteRecargoTJT, m(200));
    EXPECT_EQ(salida.ImporteTJT, m(1200));
    EXPECT_EQ(salida.Cuotas, 4);
  }
}

TEST_P(DialogosVentanaTest, CouponWindowCancelKeepsTheRow) {
  const DatosCupon actuales{QStringLiteral("************1234"), QStringLiteral("77"), QStringLiteral("3"),
                            QStringLiteral("A1"), QString()};
  const auto pedir = [&] {
    return PideDatosTarjetaCredito(QStringLiteral("1.1.3.01"), QStringLiteral("TARJETAS"), actuales,
                                   [](ModeloDatosTarjeta& md) { return FrmDatosTarjeta::Mostrar(md); });
  };
  alAbrir<FrmDatosTarjeta>([](FrmDatosTarjeta& w) {
    w.TxtFields[1]->clear();
    w.CmdCancelar->click();
  });
  EXPECT_FALSE(pedir());

  alAbrir<FrmDatosTarjeta>([](FrmDatosTarjeta& w) {
    w.activateWindow();
    w.TxtFields[0]->setFocus();
    w.TxtFields[0]->setText(QStringLiteral("%B4509950000005678&PEREZ/JUAN&2512"));
    QTest::keyClick(w.TxtFields[0], Qt::Key_Return);
    EXPECT_EQ(w.TxtObservaciones->toPlainText(), QStringLiteral("PEREZ/JUAN"));
    w.CmdAceptar->click();
  });
  const auto r = pedir();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->socio, QStringLiteral("4509950000005678"));
  FilaMedioPago fila;
  fila.setTarjeta(r->socio);
  EXPECT_EQ(fila.SocioNro, QStringLiteral("************5678"));
}

TEST_P(DialogosVentanaTest, ACardRowsCouponPromptThroughThePaymentCells) {
  DatosPagos& d = datos();
  ServiciosPagoVentanas ventanas(d, [] { return FigurasPagos{m(1000), m(1000), {}, 2}; });
  ReglasPago reglas(d.cuentas(), false, &ventanas);
  FilasPago filas(1);
  FilaMedioPago& f = filas[0];
  f.Cpte = QStringLiteral("TJ");
  f.SocioNro = QStringLiteral("************1234");
  f.CuponNro = QStringLiteral("77");
  f.CantCuotas = 3;
  f.Autorizacion = QStringLiteral("A1");
  const FilaMedioPago antes = f;
  alAbrir<FrmDatosTarjeta>([](FrmDatosTarjeta& w) {
    EXPECT_EQ(w.TxtFields[1]->text(), QStringLiteral("77"));
    for (QLineEdit* caja : w.TxtFields) caja->clear();
    w.CmdCancelar->click();
  });
  EXPECT_TRUE(reglas.CampoValida(QStringLiteral("MP_IMPORTE"), QStringLiteral("500"), filas, 0).valido);
  EXPECT_EQ(f.SocioNro, antes.SocioNro) << "cancel keeps the card data";
  EXPECT_EQ(f.CuponNro, antes.CuponNro);
  EXPECT_EQ(f.CantCuotas, antes.CantCuotas);
  EXPECT_EQ(f.Autorizacion, antes.Autorizacion);

  alAbrir<FrmDatosTarjeta>([](FrmDatosTarjeta& w) {
    w.TxtFields[0]->setText(QStringLiteral("4509950000005678"));
    w.TxtFields[1]->setText(QStringLiteral("78"));
    w.CmdAceptar->click();
  });
  reglas.CampoValida(QStringLiteral("MP_IMPORTE"), QStringLiteral("500"), filas, 0);
  EXPECT_EQ(f.SocioNro, QStringLiteral("************5678")) << "the row keeps the number masked";
  EXPECT_EQ(f.CuponNro, QStringLiteral("78"));
  EXPECT_EQ(ui::Script::pending(), 0) << "both prompts were shown";
}

TEST_P(DialogosVentanaTest, APaymentMeansCodeOpensItsPromptsThroughThePaymentCells) {
  DatosPagos& d = datos();
  PestanaPagos tab;
  tab.Debitos = tab.TotalCampo = m(1000);
  ServiciosPagoVentanas ventanas(d, [&tab] {
    tab.recalcular();
    return FigurasPagos{tab.faltante(), tab.Debitos, {}, tab.decimales};
  });
  QString rapido;
  ventanas.importeRapido = [&rapido](const QString& t) { rapido = t; };
  ReglasPago reglas(d.cuentas(), false, &ventanas);
  FilasPago filas(1);

  // A card with surcharged plans: 4 instalments take the plan of 6 at 20 %
  // of what the totals still owe.
  alAbrir<FrmCuotas>([](FrmCuotas& w) {
    EXPECT_EQ(accesos::util().ValorMoneda(w.txtFields[3]->text()), m(1000));
    w.txtFields[0]->setText(QStringLiteral("4"));
    w.CampoValida(0);
    w.txtFields[4]->setText(QStringLiteral("4509950000005678"));
    w.CmdAceptar->click();
  });
  ASSERT_TRUE(reglas.CampoValida(QStringLiteral("MP_CUENTA"), QStringLiteral("TJ"), filas, 0).valido);
  const FilaMedioPago& tarjeta = filas[0];
  EXPECT_EQ(tarjeta.Recargo, m(200));
  EXPECT_EQ(tarjeta.Importe, m(1200));
  EXPECT_EQ(tarjeta.CantCuotas, 4);
  EXPECT_EQ(tarjeta.SocioNro, QStringLiteral("************5678"));
  EXPECT_EQ(accesos::util().ValorMoneda(rapido), m(1200));

  // Dollars: 10 at 35.25.
  filas = FilasPago(1);
  alAbrir<FrmCotiz>([](FrmCotiz& w) {
    w.TxtCotiz->setText(QStringLiteral("35.25"));
    w.TxtCantidad->setText(QStringLiteral("10"));
    w.CmdOK->click();
  });
  ASSERT_TRUE(reglas.CampoValida(QStringLiteral("MP_CUENTA"), QStringLiteral("US"), filas, 0).valido);
  EXPECT_EQ(filas[0].Importe, m(352.5));
  EXPECT_EQ(filas[0].CodMoneda, 2);
  EXPECT_EQ(ui::Script::pending(), 0) << "both prompts were shown";
}

TEST_P(DialogosVentanaTest, PerceptionsWindowCloseBoxIsACancel) {
  ModeloPercepciones modelo(datos().provincias());
  alAbrir<FrmCargaPercepciones>([](FrmCargaPercepciones& w) {
    w.CmbProvincias->setCurrentIndex(1);
    w.txtImporte->setText(QStringLiteral("1.234,56"));
    w.imgAgregar->click();
    EXPECT_TRUE(w.txtImporte->text().isEmpty());
    w.CmdAceptar->click();
  });
  FrmCargaPercepciones::Mostrar(modelo);
  EXPECT_TRUE(modelo.pAcepto);
  EXPECT_EQ(modelo.pTotalPercepciones, m(1234.56));

  alAbrir<FrmCargaPercepciones>([](FrmCargaPercepciones& w) {
    EXPECT_EQ(w.LstPercepciones->topLevelItemCount(), 1) << "the same voucher keeps its list";
    w.close();
  });
  FrmCargaPercepciones::Mostrar(modelo);
  EXPECT_FALSE(modelo.pAcepto);
}

// A province is its code's last four characters, as the list's entry keeps
// it: a longer code is cut, and two codes that end alike are one province.
TEST_P(DialogosVentanaTest, AProvinceCodeIsItsLastFourCharacters) {
  QList<Provincia> provincias = datos().provincias();
  provincias << Provincia{QStringLiteral("BSAS01"), QStringLiteral("BUENOS AIRES SUR")}
             << Provincia{QStringLiteral("XXAS01"), QStringLiteral("OTRA")};
  const int n = static_cast<int>(provincias.size());
  ModeloPercepciones modelo(provincias);
  QStringList lista;
  alAbrir<FrmCargaPercepciones>([&](FrmCargaPercepciones& w) {
    w.activateWindow();
    const struct {
      int provincia;
      const char* importe;
    } cargas[] = {{n - 2, "100"}, {n - 1, "150"}};
    for (const auto& c : cargas) {
      w.CmbProvincias->setFocus();
      w.CmbProvincias->setCurrentIndex(c.provincia);
      QTest::keyClick(w.CmbProvincias, Qt::Key_Return);
      QTest::keyClicks(w.txtImporte, QString::fromLatin1(c.importe));
      QTest::keyClick(w.txtImporte, Qt::Key_Return);
    }
    for (int i = 0; i < w.LstPercepciones->topLevelItemCount(); ++i)
      lista << w.LstPercepciones->topLevelItem(i)->text(0) + u'|' + w.LstPercepciones->topLevelItem(i)->text(1);
    QTest::keyClick(&w, Qt::Key_F2);
  });
  FrmCargaPercepciones::Mostrar(modelo);
  EXPECT_EQ(lista, QStringList{QStringLiteral("AS01|OTRA")});
  EXPECT_TRUE(modelo.pAcepto);
  EXPECT_EQ(modelo.pTotalPercepciones, m(150));
}

// The window builds each prompt once and shows it again for the next row.
TEST_P(DialogosVentanaTest, APromptShownAgainShowsWhatANewOneWould) {
  {
    SCOPED_TRACE("cuotas");
    ModeloCuotas primero(QStringLiteral("1.1.3.01"), {{1, 0}, {3, 10}, {6, 20}}, m(1000), m(0), false, 2);
    ModeloCuotas segundo(QStringLiteral("1.1.3.02"), {{1, 0}}, m(500), m(50), true, 2);
    primero.socio = QStringLiteral("************1234");
    comoNuevo<FrmCuotas>(primero, segundo, [](FrmCuotas& w) {
      w.txtFields[0]->setFocus();
      w.txtFields[0]->setText(QStringLiteral("4"));
      w.CampoValida(0);
      w.txtFields[5]->setFocus();
      w.txtFields[5]->setText(QStringLiteral("77"));
    });
  }
  {
    SCOPED_TRACE("cupón");
    ModeloDatosTarjeta primero(QStringLiteral("1.1.3.01"), QStringLiteral("VISA"),
                               {QStringLiteral("4509"), QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("A1"),
                                QStringLiteral("nota")});
    ModeloDatosTarjeta segundo(QStringLiteral("1.1.3.02"), QStringLiteral("MASTER"), {});
    comoNuevo<FrmDatosTarjeta>(primero, segundo, [](FrmDatosTarjeta& w) {
      w.TxtFields[2]->setFocus();
      w.TxtObservaciones->setPlainText(QStringLiteral("otra"));
      w.CmdAceptar->click();
      EXPECT_TRUE(w.aceptado());
    });
  }
  {
    SCOPED_TRACE("cotización");
    const QList<MonedaPago> monedas = {{QStringLiteral("1"), 1, QStringLiteral("PESOS")},
                                       {QStringLiteral("2"), 2, QStringLiteral("DOLARES")},
                                       {QStringLiteral("3"), 3, QStringLiteral("EUROS")}};
    ModeloCotiz primero(monedas, 2), segundo(monedas, 3);
    primero.elegirMoneda(2);
    primero.textoCotiz = QStringLiteral("35.25");
    segundo.elegirMoneda(3);
    segundo.textoCotiz = QStringLiteral("40");
    comoNuevo<FrmCotiz>(primero, segundo, [](FrmCotiz& w) {
      w.TxtCantidad->setFocus();
      w.TxtCantidad_GotFocus();
      // A key held down: lit, and the entry begun.
      w.UCTecladoNum1->CmbBoton_MouseDown(7, 1, 0, 0, 0);
      w.UCTecladoNum1->setImporte(QStringLiteral("10"));
    });
  }
}

// Through the window's prompts: the second card row gets the same prompt,
// showing only its own row's data, and its own answer.
TEST_P(DialogosVentanaTest, TheSecondCardRowGetsTheSamePromptClean) {
  DatosPagos& d = datos();
  ServiciosPagoVentanas ventanas(d, [] { return FigurasPagos{m(1000), m(1000), {}, 2}; });
  std::array<QString, 5> uno = {QStringLiteral("4509"), QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("A1"),
                                QString()};
  std::array<QString, 5> dos{};
  FrmDatosTarjeta* primera = nullptr;
  alAbrir<FrmDatosTarjeta>([&](FrmDatosTarjeta& w) {
    primera = &w;
    w.TxtFields[1]->setText(QStringLiteral("78"));
    w.CmdAceptar->click();
  });
  ventanas.PideDatosTarjetaCredito(QStringLiteral("1.1.3.01"), QStringLiteral("TARJETAS"), uno);
  EXPECT_EQ(uno[1], QStringLiteral("78"));
  alAbrir<FrmDatosTarjeta>([&](FrmDatosTarjeta& w) {
    EXPECT_EQ(&w, primera) << "built once";
    for (QLineEdit* caja : w.TxtFields) EXPECT_TRUE(caja->text().isEmpty()) << caja->objectName().toStdString();
    EXPECT_FALSE(w.aceptado());
    w.CmdCancelar->click();
  });
  ventanas.PideDatosTarjetaCredito(QStringLiteral("1.1.3.01"), QStringLiteral("TARJETAS"), dos);
  EXPECT_EQ(dos, (std::array<QString, 5>{})) << "cancelled: the row keeps what it had";
  EXPECT_EQ(ui::Script::pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, DialogosVentanaTest, KT_MOTORES);

}  // namespace
