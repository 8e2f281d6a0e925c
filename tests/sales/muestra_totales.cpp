// Renders the totals window as the engine shows it for three article lines
// on the voucher test host, a 10 % discount typed, for a person to look at;
// with a third file, its payments tab too, after a cash payment and a card
// payment in three instalments entered through the quick entry. Run through
// scripts/screenshots.
//
//   kt-muestra-totales SALIDA.png BASE.db [PAGOS.png]
#include "../vouchers/VentanaComprobantePrueba.h"

#include "config/EstadoConfig.h"
#include "sales/clsTotales.h"
#include "sales/widgets/FrmMvVentasTotales.h"

#include "payments/widgets/FrmCuotas.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

using namespace lineas;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (const int r = VentanaComprobantePrueba::abrirMuestra(
          args, 3, QStringLiteral("kt-muestra-totales SALIDA.png BASE.db")))
    return r;
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  estadoConfig().gMaxDto = vb::Currency::fromInt(20);

  VentanaComprobantePrueba h;
  LineasArticulos& a = h.articulos.lineas();
  const struct {
    const char* codigo;
    double cantidad, precio;
  } articulos[] = {{"7", 12, 3.2}, {"12", 2, 1450.75}, {"393", 3, 2890}};
  for (const auto& k : articulos) {
    const int i = a.agregar();
    a.ponerTexto(i, colart::kCodigo, QString::fromLatin1(k.codigo));
    a.poner(i, colart::kCantidad, vb::Variant(k.cantidad));
    a.poner(i, colart::kPrecioSinIva, vb::Variant(vb::Currency::fromDouble(k.precio)));
    a.poner(i, colart::kTasaIva, vb::Variant(21.0));
  }

  // The modal show hands the window over instead of waiting for a person.
  ui::Script::enable();
  bool guardada = false;
  ui::Script::onModal([&](QWidget* w) {
    auto& v = dynamic_cast<FrmMvVentasTotales&>(*w);
    v.SSTab1->setCurrentIndex(0);
    v.caja(QStringLiteral("PorcentDescuento"))->setText(QStringLiteral("10"));
    v.TxtFields_KeyDown(FrmMvVentasTotales::IndiceCampo(QStringLiteral("PorcentDescuento")), 13, 0);
    QApplication::processEvents();
    guardada = v.grab().save(args[1]);
    if (args.size() > 3) {
      v.SSTab1->setCurrentIndex(1);
      const auto entrar = [&](const char* codigo, const char* importe) {
        v.TxtAux1->setText(QString::fromLatin1(codigo));
        int k = 13;
        v.TxtAux1_KeyPress(k);
        if (importe) {
          v.TxtAux2->setText(QString::fromLatin1(importe));
          k = 13;
          v.TxtAux2_KeyPress(k);
        }
      };
      entrar("EF", "5000");
      ui::Script::onModal([](QWidget* d) {
        auto* c = qobject_cast<FrmCuotas*>(d);
        if (!c) return;
        c->txtFields[0]->setText(QStringLiteral("3"));
        c->CampoValida(0);
        c->CmdAceptar->click();
      });
      entrar("TJ", nullptr);
      QApplication::processEvents();
      guardada = v.grab().save(args[3]) && guardada;
    }
    v.cmdCancelar_Click();
  });
  clsTotales t;
  t.setCrearVentana([](EdicionComprobante& s) { return std::make_unique<FrmMvVentasTotales>(s); });
  t.Inicializa();
  clsTotales::Opciones o;
  o.CondIVACliente = QStringLiteral("1");
  o.Letra = QStringLiteral("A");
  o.MuestraFormTotales = true;
  t.Totalizar({&h.tareas.lineas(), &h.articulos.lineas(), &h.otros.lineas()}, o);
  if (!guardada) {
    err << "no se guarda " << args[1] << Qt::endl;
    return 1;
  }
  return 0;
}
