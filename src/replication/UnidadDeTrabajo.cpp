#include "UnidadDeTrabajo.h"

#include "Destinos.h"
#include "Replicacion.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Connection.h"
#include "platform/ado/TransactionScope.h"

namespace trabajo {

namespace {
// The unit whose body runs now on this thread (the outermost first).
thread_local UnidadDeTrabajo* enCurso = nullptr;
}  // namespace

UnidadDeTrabajo::UnidadDeTrabajo(DB_Dll& db) : db_(db) {}

Resultado UnidadDeTrabajo::Correr(const std::function<void(UnidadDeTrabajo&)>& cuerpo) {
  Resultado r;
  rechazada_ = false;
  mensaje_.clear();
  foco_.clear();
  replicar_.clear();
  despues_.clear();
  UnidadDeTrabajo* const exterior = enCurso;
  if (!exterior && db_.gCnn().TransactionLevel() > 0) {
    r.error = vb::VbError(vb::errInvalidProcCall,
                          QStringLiteral("La grabación no puede correr dentro de una transacción ajena"));
    return r;
  }
  struct Turno {
    UnidadDeTrabajo* previa;
    explicit Turno(UnidadDeTrabajo* u) : previa(enCurso) { enCurso = u; }
    ~Turno() { enCurso = previa; }
  };
  bool propia = false;
  // The outboxes are reached through the main connection alone.
  const bool principal = &db_ == &sesion().gDB();
  const std::uint64_t pedidosAntes = replicacion::Corrida::pedidosDeAnotar();
  try {
    const Turno turno(this);
    ado::TransactionScope tx(db_.gCnn());
    propia = tx.owns();
    cuerpo(*this);
    // Notes made through the main connection would stand outside this
    // unit's transaction (and be sent from this thread): refused.
    if (!principal && !rechazada_ &&
        (!replicar_.empty() || replicacion::Corrida::pedidosDeAnotar() != pedidosAntes))
      vb::Raise(vb::errInvalidProcCall,
                QStringLiteral("La grabación no puede anotar cambios para otras bases fuera de la conexión principal"));
    if (!rechazada_) {
      for (const auto& [tabla, sentencias] : replicar_)
        if (!sentencias.isEmpty()) ActualizaPuntosDeVenta(tabla, sentencias);
      tx.commit();
    }
  } catch (const vb::VbError& e) {
    r.error = e;
  }
  if (r.error || rechazada_) {
    r.mensaje = mensaje_;
    r.foco = foco_;
    // The outer transaction holds this unit's statements: it must not commit them.
    if (exterior && !exterior->rechazada_) {
      exterior->Rechazar(rechazada_ ? mensaje_ : r.error->Description, foco_);
    }
    return r;
  }
  r.hecho = true;
  if (exterior && !propia) {
    for (auto& paso : despues_) exterior->despues_.push_back(std::move(paso));
    return r;
  }
  // A save that replicates nothing reads no outbox.
  if (principal && replicacion::Corrida::pedidosDeAnotar() != pedidosAntes) EnviaReplicacionPendiente();
  for (const auto& paso : despues_) paso();
  return r;
}

void UnidadDeTrabajo::Ejecutar(const QString& sentencia) {
  if (!sentencia.trimmed().isEmpty()) db_.gCnn().Execute(sentencia);
}

void UnidadDeTrabajo::Ejecutar(const QStringList& sentencias) {
  for (const QString& s : sentencias) Ejecutar(s);
}

void UnidadDeTrabajo::Replicar(const QString& tabla, const QStringList& sentencias) {
  QStringList validas;
  for (const QString& s : sentencias)
    if (!s.trimmed().isEmpty()) validas << s;
  if (!validas.isEmpty()) replicar_.emplace_back(tabla, validas);
}

void UnidadDeTrabajo::DespuesDeConfirmar(std::function<void()> paso) { despues_.push_back(std::move(paso)); }

void UnidadDeTrabajo::Rechazar(const QString& mensaje, const QString& foco) {
  rechazada_ = true;
  mensaje_ = mensaje;
  foco_ = foco;
}

}  // namespace trabajo
