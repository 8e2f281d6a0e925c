// The voucher query, through the window the host makes.
#include "ClsCmnCptes.h"
#include "AyudasMotor.h"
#include "ConsultaComprobantes.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& respuesta, const std::optional<QString>& Filtro,
                                      QString& IdComplemento, QString& Proveedor) {
  DB_Dll& db = sesion().gDB();
  vb::ErrorProtocol e = comprobantes::protocoloMotor(db, "ConsultaComprobante");
  comprobantes::ConsultaComprobantes consulta;
  std::optional<comprobantes::EleccionConsulta> eleccion;
  e.run([&] {
    consulta.TC = TC;
    consulta.Filtro = Filtro.value_or(QString());
  });
  e.run([&] {
    if (!crearVentanaConsulta) return;
    const std::unique_ptr<comprobantes::VentanaConsultaComprobantes> ventana = crearVentanaConsulta();
    if (ventana) eleccion = ventana->Mostrar(consulta);
  });
  if (e.left()) return;
  // A fresh window's fields are empty: what the user did not choose comes back empty.
  respuesta = eleccion ? eleccion->nroComprobante : QString();
  IdComplemento = eleccion && eleccion->complementoDado ? eleccion->idComplemento : QString();
  Proveedor = eleccion && eleccion->proveedorDado ? eleccion->proveedor : QString();
}
