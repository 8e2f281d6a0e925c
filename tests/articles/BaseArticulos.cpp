#include "BaseArticulos.h"

#include "articles/EstadoArticulos.h"
#include "articles/frmMA_Articulos.h"
#include "data/Sesion.h"

#include "platform/vb/App.h"

namespace articulosprueba {

QString codigoDemo(int numero) { return QString::number(numero).rightJustified(25, u' '); }

PruebaArticulos::PruebaArticulos()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_articulos"),
                       .nombre = QStringLiteral("articulos"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

void PruebaArticulos::despuesDeAbrir() {
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  EstadoArticulos& e = estadoArticulos();
  e.ClaveEstacion = [] { return QStringLiteral("EQUIPO|USUARIO"); };
  e.FinalizaAplicacion = [this] { ++finalizadas; };
  vb::App::setCommand(QString());
}

void PruebaArticulos::TearDown() {
  ventana_.reset();
  for (const QString& sql : restaurar_) ejecutar(sql);
  restaurar_.clear();
  vb::App::setCommand(std::nullopt);
  BaseDatosPrueba::TearDown();
}

frmMA_Articulos& PruebaArticulos::ventana(const QString& usuario) {
  ventana_.reset();
  sesion().gUsuarioLogeado = usuario;
  ventana_ = std::make_unique<frmMA_Articulos>();
  ventana_->Cargar();
  return *ventana_;
}

void PruebaArticulos::configurar(const QString& clave, const QString& valor) {
  const QString donde = QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave);
  const QStringList antes = columna(QStringLiteral("SELECT VALOR") + donde);
  // Put back afterwards: the old row (when there was one) after the new one goes.
  if (!antes.isEmpty())
    alTerminar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                              "VALUES ('DATOS', '%1', '%2', '', 0)")
                   .arg(clave, antes.first()));
  alTerminar(QStringLiteral("DELETE") + donde);
  ejecutar(QStringLiteral("DELETE") + donde);
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', '%1', '%2', '', 0)")
               .arg(clave, valor));
}

}  // namespace articulosprueba
