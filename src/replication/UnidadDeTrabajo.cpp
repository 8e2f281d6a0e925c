#include "UnidadDeTrabajo.h"

#include "Destinos.h"
#include "Replicacion.h"

#include "data/DB_Dll.h"

namespace trabajo {

UnidadDeTrabajo::UnidadDeTrabajo(DB_Dll& db) : Unidad(db), db_(&db) {}
UnidadDeTrabajo::UnidadDeTrabajo(ado::Connection& cn) : Unidad(cn) {}

DB_Dll& UnidadDeTrabajo::db() {
  if (!db_) vb::Raise(vb::errInvalidProcCall, QStringLiteral("La grabación no tiene objeto de datos"));
  return *db_;
}

Resultado UnidadDeTrabajo::Correr(const std::function<void(UnidadDeTrabajo&)>& cuerpo) {
  replicar_.clear();
  pedidosAntes_ = replicacion::Corrida::pedidosDeAnotar();
  return Unidad::Correr([&](Unidad&) { cuerpo(*this); });
}

void UnidadDeTrabajo::AntesDeConfirmar() {
  const bool pidio = !replicar_.empty() || replicacion::Corrida::pedidosDeAnotar() != pedidosAntes_;
  if (!pidio) return;
  // Noted here, nothing would be sent after the commit.
  if (!replicacion::EnElHiloDeLaVentana())
    vb::Raise(vb::errInvalidProcCall,
              QStringLiteral("La grabación no puede anotar cambios para otras bases fuera del hilo de la ventana"));
  // Noted through this unit's connection, inside its transaction.
  for (const auto& [tabla, sentencias] : replicar_) ActualizaPuntosDeVenta(tabla, sentencias);
  // Read through the main connection: after the commit the notes are there.
  PrimeroTrasConfirmar([] { EnviaReplicacionPendiente(); });
}

void UnidadDeTrabajo::Replicar(const QString& tabla, const QStringList& sentencias) {
  QStringList validas;
  for (const QString& s : sentencias)
    if (!s.trimmed().isEmpty()) validas << s;
  if (!validas.isEmpty()) replicar_.emplace_back(tabla, validas);
}

}  // namespace trabajo
