#include "PruebaPoint.h"

#include "terminal/widgets/frmPagoPoint.h"

#include "config/Cfg.h"
#include "data/Sesion.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

namespace pruebapoint {

PruebaPoint::PruebaPoint()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_terminal"),
                       .nombre = QStringLiteral("prueba"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("V_MV_CPTEACCIONES")}}) {}

void PruebaPoint::despuesDeAbrir() {
  servidor = std::make_unique<ServidorPedidos>();
  sesion().gCaja = QStringLiteral("1");
  ajuste(QStringLiteral("Point_Token"), kToken);
  ajuste(QStringLiteral("Point_Url_Api"), servidor->direccion() + u'/');
  ajuste(QStringLiteral("Point_Medios_Pago"), QStringLiteral("TJ1, tj2"));
  ajuste(QStringLiteral("Point_Lectores_Caja_1"), QStringLiteral(" T1 "));
}

void PruebaPoint::ajuste(const QString& clave, const QString& valor) {
  GrabaCfg(clave, vb::Variant(valor), {}, false, QStringLiteral("Mercado_Pago"), false);
}

void PruebaPoint::aprobarAlMostrar(const QByteArray& pago) {
  ui::Script::onModal([this, pago](QWidget* w) {
    auto* ventana = qobject_cast<terminal::frmPagoPoint*>(w);
    ventana->Form_Activate();
    servidor->fijar(ventana->modelo.ordenId, QStringLiteral("processed"), pago);
    ventana->tmrEstado_Timer();
  });
}

QStringList PruebaPoint::acciones() {
  return columna(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES"));
}

}  // namespace pruebapoint
