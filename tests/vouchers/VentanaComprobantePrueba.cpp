#include "VentanaComprobantePrueba.h"

#include "vouchers/CargaEnVentana.h"
#include "vouchers/ClsCmnCptes.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ui/ControlData.h"
#include "platform/vb/Regional.h"

#include <QTextStream>

#include <QVBoxLayout>

namespace {

ui::FlexGrid* grilla(const char* nombre) {
  auto* g = ui::Nombrar(new ui::FlexGrid, nombre);
  g->setRows(2);
  g->setCols(2);
  g->setFixedCols(0);  // the code column is typed into like the others
  return g;
}

QWidget* solapa(ui::FlexGrid* g, QLineEdit* editor) {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  l->addWidget(g);
  l->addWidget(editor);
  return w;
}

}  // namespace

VentanaComprobantePrueba::VentanaComprobantePrueba(const QStringList& paneles)
    : SSTab1(ui::Nombrar(new QTabWidget, "SSTab1")),
      MSFlexGrid1(grilla("MSFlexGrid1")),
      MSFlexGrid2(grilla("MSFlexGrid2")),
      MSFlexGrid3(grilla("MSFlexGrid3")),
      MSFlexGrid4(grilla("MSFlexGrid4")),
      TxtEdit(ui::Nombrar(new QLineEdit, "TxtEdit")),
      TxtEdit2(ui::Nombrar(new QLineEdit, "TxtEdit2")),
      TxtEdit3(ui::Nombrar(new QLineEdit, "TxtEdit3")),
      StatusBar1(ui::Nombrar(new QStatusBar, "StatusBar1")),
      tareas(*MSFlexGrid1),
      articulos(*MSFlexGrid2),
      otros(*MSFlexGrid3),
      items(*MSFlexGrid4),
      editorTareas(TxtEdit),
      editorArticulos(TxtEdit2),
      editorOtros(TxtEdit3) {
  setWindowTitle(QStringLiteral("Comprobante"));
  SSTab1->addTab(solapa(MSFlexGrid1, TxtEdit), QStringLiteral("Servicios"));
  SSTab1->addTab(solapa(MSFlexGrid2, TxtEdit2), QStringLiteral("Articulos"));
  SSTab1->addTab(solapa(MSFlexGrid3, TxtEdit3), QStringLiteral("Otros Conceptos"));
  SSTab1->setCurrentIndex(1);
  for (const QString& clave : paneles) {
    auto* p = new QLabel(StatusBar1);
    p->setObjectName(clave);
    StatusBar1->addWidget(p, 1);
  }
  auto* l = new QVBoxLayout(this);
  l->addWidget(SSTab1, 4);
  l->addWidget(MSFlexGrid4, 1);
  l->addWidget(StatusBar1);
  resize(1100, 640);
}

comprobantes::ResultadoCarga VentanaComprobantePrueba::abrir(ClsCmnCptes& motor, comprobantes::ArgumentosCarga& args) {
  const comprobantes::ResultadoCarga r = comprobantes::CargarEnVentana(this, motor, args, &tareas, &articulos, &otros);
  comprobantes::MostrarResultadoCarga(r);
  return r;
}

QLabel* VentanaComprobantePrueba::panel(const QString& clave) const {
  return StatusBar1->findChild<QLabel*>(clave, Qt::FindDirectChildrenOnly);
}

int VentanaComprobantePrueba::abrirMuestra(const QStringList& args, int minimo, const QString& uso) {
  QTextStream err(stderr);
  if (args.size() < minimo) {
    err << "uso: " << uso << Qt::endl;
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
  return 0;
}
