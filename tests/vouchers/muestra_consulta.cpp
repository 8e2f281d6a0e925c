// Renders the voucher query window over a database's vouchers of one type,
// two rows ticked when the type takes ticks, for a person to look at.
//
//   kt-muestra-consulta SALIDA.png BASE.db TIPO
#include "vouchers/ConsultaComprobantes.h"
#include "vouchers/widgets/FrmConsComprobantes.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/Regional.h"

#include <QApplication>
#include <QTextStream>
#include <QTreeWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    err << "uso: kt-muestra-consulta SALIDA.png BASE.db TIPO" << Qt::endl;
    return 2;
  }
  vb::applySystemSeparators();
  DB_Dll& db = sesion().gDB();
  db.gServidor = QStringLiteral("sqlite:");
  db.gDBName = db.gUsuario = db.gUserPassWord = args[2];
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    err << "no se abre " << args[2] << Qt::endl;
    return 1;
  }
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
    err << "no se guarda " << args[1] << Qt::endl;
    return 1;
  }
  return 0;
}
