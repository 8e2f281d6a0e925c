#include "FrmTarifario.h"

#include "ControlAcceso.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/Strings.h"

#include <QCloseEvent>
#include <QLabel>

FrmTarifario::FrmTarifario(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FrmTarifario"));
  lblConexion = new QLabel(this);
  lblConexion->setObjectName(QStringLiteral("lblConexion"));
  lblConexion->setAlignment(Qt::AlignCenter);
  setCentralWidget(lblConexion);
  resize(1024, 700);
  Form_Load();
}

void FrmTarifario::Form_Load() {
  const Sesion& s = sesion();
  Mostrar = true;
  TipoLista = vb::EqualsNoCase(s.gParametroAdicional, u"C") ? u'C' : u'V';
  setWindowTitle(TipoLista == u'C' ? QStringLiteral("Listas de Precios de Compra")
                                   : QStringLiteral("Listas de Precios de Venta"));
  const DB_Dll& db = sesion().gDB();
  lblConexion->setText(QStringLiteral("Usuario: %1\nBase de datos: %2\nServidor: %3")
                           .arg(s.gUsuarioLogeado, db.gDBName, db.gServidor));
}

void FrmTarifario::Form_Unload() {
  if (descargado_) return;
  descargado_ = true;
  FinalizaAplicacion();
}

void FrmTarifario::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}
