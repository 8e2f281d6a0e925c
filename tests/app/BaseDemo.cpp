#include "BaseDemo.h"

#include "app/Tarifario.h"
#include "commandbar/ModVeskCore.h"
#include "common/Lanzador.h"
#include "data/DB_Dll.h"
#include "data/Estadisticas.h"
#include "data/EstiloVentana.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"

#include "platform/ado/Connection.h"

#include <QApplication>
#include <QWidget>

namespace basedemo {

PruebaDemo::PruebaDemo()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_app"),
                       .nombre = QStringLiteral("demo"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                       .vaciarEnPg = {QStringLiteral("CONTROL_ACCESO"), QStringLiteral("V_MV_CPTEACCIONES"),
                                      QStringLiteral("AUX_ERR")},
                       .abrirGDB = false,
                       .registro = false}) {}
PruebaDemo::~PruebaDemo() = default;

void PruebaDemo::antesDeAbrir() {
  setTerminarPrograma([this] { ++terminado; });
  RegistrarServicios();
}

void PruebaDemo::TearDown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("FrmTarifario")) delete w;
  control_.reset();
  DB_Dll::setDialogoAcceso({});
  setEstiloVentana({});
  setServiciosEstadisticas({});
  commandbar::ModVeskCore::Configurar({});
  common::setEnlaceAplicacionWeb({});
  BaseDatosPrueba::TearDown();
  setTerminarPrograma({});
}

QString PruebaDemo::lanzamiento(const QString& usuario, const QString& clave) const {
  return QStringLiteral(" ; @server=") + servidor() + QStringLiteral("; @dbname=") + base() +
         QStringLiteral("; @usuario=") + usuario + QStringLiteral("; @Password=") + clave + u';';
}

void PruebaDemo::abrirGDB(const QString& usuario) {
  DB_Dll& d = sesion().gDB();
  sesion().gUsuarioLogeado = usuario;
  d.gServidor = servidor();
  d.gDBName = d.gUsuario = d.gUserPassWord = base();
  d.OpenServerADODB(false, 3, QString(), true, false);
  ASSERT_TRUE(d.gOpenFlag);
}

ado::Connection& PruebaDemo::control() {
  if (!control_) {
    control_ = std::make_unique<ado::Connection>();
    control_->Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;").arg(servidor(), base()));
  }
  return *control_;
}

long PruebaDemo::contar(const QString& sql) { return valor(sql).toLong(); }

}  // namespace basedemo
