// Renders the voucher query window over a database's vouchers of one type,
// two rows ticked when the type takes ticks, for a person to look at.
//
//   kt-muestra-consulta SALIDA.png BASE.db TIPO
#include "VentanaComprobantePrueba.h"

#include "vouchers/ConsultaComprobantes.h"
#include "vouchers/widgets/FrmConsComprobantes.h"

#include <QApplication>
#include <QTextStream>
#include <QTreeWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (const int r = VentanaComprobantePrueba::abrirMuestra(args, 4, QStringLiteral("kt-muestra-consulta SALIDA.png BASE.db TIPO")))
    return r;
  comprobantes::ConsultaComprobantes consulta;
  consulta.TC = args[3];
  comprobantes::FrmConsComprobantes v;
  v.Cargar(consulta);
  QTreeWidget* lista = v.ListView1;
  if (consulta.casillas())
    for (int i = 0; i < lista->topLevelItemCount() && i < 2; ++i) lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
  if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
  v.show();
  QApplication::processEvents();
  if (!v.grab().save(args[1])) {
    QTextStream(stderr) << "no se guarda " << args[1] << Qt::endl;
    return 1;
  }
  return 0;
}
