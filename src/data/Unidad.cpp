#include "Unidad.h"

#include "DB_Dll.h"

#include "ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/Variant.h"

#include <utility>

namespace trabajo {

namespace {
// The unit whose body runs now on this thread (the innermost).
thread_local Unidad* enCurso = nullptr;
}  // namespace

Unidad::Unidad(DB_Dll& db) : cn_(db.gCnn()) {}
Unidad::Unidad(ado::Connection& cn) : cn_(cn) {}
Unidad::~Unidad() = default;

Unidad* Unidad::EnCurso() { return enCurso; }

Unidad* Unidad::EnCurso(const ado::Connection& cn) {
  for (Unidad* u = enCurso; u; u = u->exterior_)
    if (&u->cn_ == &cn) return u;
  return nullptr;
}

Unidad& Unidad::Raiz() {
  Unidad* u = this;
  while (!u->propia_ && u->exterior_) u = u->exterior_;
  return *u;
}

void Unidad::PrimeroTrasConfirmar(const std::function<void()>& paso) {
  Unidad& raiz = Raiz();
  if (!raiz.primero_) raiz.primero_ = paso;
}

Resultado Unidad::Correr(const std::function<void(Unidad&)>& cuerpo) {
  Resultado r;
  rechazada_ = false;
  mensaje_.clear();
  foco_.clear();
  primero_ = nullptr;
  despues_.clear();
  alTerminar_.clear();
  propia_ = false;
  exterior_ = enCurso;
  // A transaction open on this connection belongs to an enclosing unit, or
  // to no unit at all.
  bool deUnaUnidad = false;
  for (Unidad* u = exterior_; u && !deUnaUnidad; u = u->exterior_) deUnaUnidad = &u->cn_ == &cn_;
  if (!deUnaUnidad && cn_.TransactionLevel() > 0) {
    r.error = vb::VbError(vb::errInvalidProcCall,
                          QStringLiteral("La grabación no puede correr dentro de una transacción ajena"));
    return r;
  }
  struct Turno {
    Unidad* previa;
    explicit Turno(Unidad* u) : previa(enCurso) { enCurso = u; }
    ~Turno() { enCurso = previa; }
  };
  try {
    const Turno turno(this);
    ado::TransactionScope tx(cn_);
    propia_ = tx.owns();
    cuerpo(*this);
    if (!rechazada_) {
      AntesDeConfirmar();
      tx.commit();
    }
  } catch (const vb::VbError& e) {
    r.error = e;
  }
  // The transaction has ended here (or goes on in the outer unit's).
  const auto terminar = [this] {
    std::vector<std::function<void()>> pasos;
    pasos.swap(alTerminar_);
    if (!propia_ && exterior_) {
      for (auto& paso : pasos) exterior_->alTerminar_.push_back(std::move(paso));
      return;
    }
    for (const auto& paso : pasos) paso();
  };
  if (r.error || rechazada_) {
    r.mensaje = mensaje_;
    r.foco = foco_;
    // The outer transaction holds this unit's statements: it must not commit them.
    if (exterior_ && !exterior_->rechazada_) exterior_->Rechazar(rechazada_ ? mensaje_ : r.error->Description, foco_);
    terminar();
    return r;
  }
  r.hecho = true;
  if (!propia_ && exterior_) {
    for (auto& paso : despues_) exterior_->despues_.push_back(std::move(paso));
    despues_.clear();
    terminar();
    return r;
  }
  terminar();
  if (primero_) primero_();
  for (const auto& paso : despues_) paso();
  return r;
}

void Unidad::Ejecutar(const QString& sentencia) {
  if (!sentencia.trimmed().isEmpty()) cn_.Execute(sentencia);
}

void Unidad::Ejecutar(const QStringList& sentencias) {
  for (const QString& s : sentencias) Ejecutar(s);
}

void Unidad::DespuesDeConfirmar(std::function<void()> paso) { despues_.push_back(std::move(paso)); }

void Unidad::AlTerminar(std::function<void()> paso) { alTerminar_.push_back(std::move(paso)); }

void Unidad::Rechazar(const QString& mensaje, const QString& foco) {
  rechazada_ = true;
  mensaje_ = mensaje;
  foco_ = foco;
}

void TomarTurno(ado::Connection& cn, const QString& serie) {
  if (cn.TransactionLevel() == 0 || cn.backend() != ado::Backend::Postgres) return;
  // A transaction-scoped advisory lock: released by the commit or rollback,
  // never left behind by a save that fails. The key is the series' text
  // hashed by the server, the same on every station.
  valorsql::consulta(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"),
                     {vb::Variant(serie.toUpper())});
}

}  // namespace trabajo
