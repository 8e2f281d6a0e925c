#include "sales/SesionTotales.h"

#include "voucher_numbering/NumeracionTotales.h"

SesionTotales::SesionTotales(EdicionComprobante& e, ado::Connection& cn, ServiciosPago* s, const QString& programa)
    : edicion(e), servicios(s), datos(cn, programa), percepciones(cn), estado(e, datos.ajustes()), programa_(programa) {
  estado.percepciones = &percepciones;
}

void SesionTotales::nuevoFlujo(PestanaPagos& pagos, int condIvaEmpresa) {
  reglas = std::make_unique<ReglasPago>(datos, edicion.cabecera.esProveedores, servicios);
  flujo = std::make_unique<AceptarTotales>(estado, *reglas, pagos, servicios, condIvaEmpresa, programa_);
}

void SesionTotales::proponerNumero(DB_Dll& db) {
  edicion.numeroPropuesto = ast::totales::AsignarNumeroComprobante(db, edicion.cabecera.cuenta);
}
