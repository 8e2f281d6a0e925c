// Renders the test host with a voucher laid out and a few lines entered, or
// with a stored voucher of the database opened as the user opens it, for a
// person to look at. Run through scripts/screenshots.
//
//   kt-muestra-comprobante SALIDA.png BASE.db TIPO [--maderera] [--abrir TC NUMERO]
#include "VentanaComprobantePrueba.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/widgets/ControlesHost.h"

#include "config/EstadoConfig.h"

#include "platform/vb/Variant.h"

#include <QApplication>
#include <QTextStream>

using namespace lineas;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (const int r = VentanaComprobantePrueba::abrirMuestra(
          args, 4, QStringLiteral("kt-muestra-comprobante SALIDA.png BASE.db TIPO [--maderera] [--abrir TC NUMERO]")))
    return r;
  estadoConfig().gMaderera = args.contains(QStringLiteral("--maderera"));

  VentanaComprobantePrueba v;
  v.show();
  QApplication::processEvents();
  ClsCmnCptes motor;
  QString tc = args[3];
  motor.InicializaGrids(&v.tareas, &v.articulos, &v.otros, &v.editorTareas, &v.editorArticulos, &v.editorOtros, {},
                        tc, &v.items);

  if (const qsizetype i = args.indexOf(QStringLiteral("--abrir")); i >= 0 && i + 2 < args.size()) {
    comprobantes::ArgumentosCarga c;
    c.TC = args[i + 1];
    c.SucNroLetra = args[i + 2];
    const comprobantes::ResultadoCarga r = v.abrir(motor, c);
    if (!r.cargado) {
      err << "no se abre " << c.TC << " " << c.SucNroLetra << Qt::endl;
      return 1;
    }
    v.MSFlexGrid2->setRow(1);
    v.MSFlexGrid2->setCol(0);
    comprobantes::BarraDeEstado barra(*v.StatusBar1);
    motor.MuestraDetalleArticulos(v.articulos, barra, 4);
    QApplication::processEvents();
    if (!v.grab().save(args[1])) {
      err << "no se guarda " << args[1] << Qt::endl;
      return 1;
    }
    return 0;
  }

  LineasArticulos& a = v.articulos.lineas();
  const struct {
    const char* codigo;
    const char* descripcion;
    double cantidad;
    double importe;
  } articulos[] = {{"7", "Tornillo autoperforante 8 x 1\"", 12.5, 3.2}, {"12", "Cinta aisladora 20 m", 2, 1450.75},
                   {"393", "Yerba mate 1 kg", 3, 2890}};
  for (int i = 0; i < 3; ++i) {
    const auto& k = articulos[i];
    if (i > 0) a.agregar();
    a.poner(i, colart::kCodigo, vb::Variant(QString::fromUtf8(k.codigo)));
    a.poner(i, colart::kDescripcion, vb::Variant(QString::fromUtf8(k.descripcion)));
    a.poner(i, colart::kUnidad, vb::Variant(QStringLiteral("UN")));
    a.poner(i, colart::kCantidad, vb::Variant(k.cantidad));
    a.poner(i, colart::kImporte, vb::Variant(k.importe));
    a.poner(i, colart::kTotalFinal, vb::Variant(vb::Currency::fromDouble(k.cantidad * k.importe * 1.21)));
    a.poner(i, colart::kTasaIva, vb::Variant(21.0));
    a.poner(i, colart::kNroLote, vb::Variant(QStringLiteral("L-%1").arg(i + 1)));
    a.poner(i, colart::kAncho, vb::Variant(0.15 * (i + 1)));
  }
  v.tareas.lineas().ponerTexto(0, coltar::kCodigo, QStringLiteral("MO"));
  v.tareas.lineas().ponerTexto(0, coltar::kDescripcion, QStringLiteral("Mano de obra"));
  v.tareas.lineas().ponerTexto(0, coltar::kCantidad, QStringLiteral("1:30"));
  v.panel(QStringLiteral("Detalle"))->setText(QStringLiteral("7 - Tornillo autoperforante"));
  QApplication::processEvents();
  if (!v.grab().save(args[1])) {
    err << "no se guarda " << args[1] << Qt::endl;
    return 1;
  }
  return 0;
}
