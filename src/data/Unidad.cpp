#include "Unidad.h"

#include "DB_Dll.h"

#include "ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Field.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/Variant.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <optional>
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

namespace {

// A holder idle in its transaction this long is taken for stopped: a live
// save sends its next statement within milliseconds.
constexpr qint64 kQuietoMs = 3000;
// How long a holder whose state this login may not see is waited for.
constexpr qint64 kCiegoMs = 5000;
// How often the holder's state is looked at while waiting.
constexpr qint64 kRevisionMs = 500;
// The longest pause between two tries for a turn.
constexpr int kPausaMaximaMs = 20;

bool turnoTomado(ado::Connection& cn, const vb::Variant& clave) {
  ado::Recordset rs =
      valorsql::consulta(cn, QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtextextended(?, 0))"), {clave});
  return valorsql::hayFila(rs) && rs(0).Value().toBool();
}

// How long (ms) the session holding the advisory lock `llave` has sat idle in
// its transaction: 0 while it works, -1 when this login may not see its
// state, nothing when no session holds it any more.
std::optional<qint64> quietudDelTitular(ado::Connection& cn, qint64 llave) {
  const quint64 u = static_cast<quint64>(llave);
  // pg_stat_activity is a snapshot taken at its first read in a transaction
  // and kept until the transaction ends: without clearing it, a holder
  // would look idle since the first look.
  valorsql::consulta(cn, QStringLiteral("SELECT pg_stat_clear_snapshot()"), {});
  ado::Recordset rs = valorsql::consulta(
      cn,
      QStringLiteral("SELECT MAX(CASE WHEN a.state IS NULL THEN -1 WHEN a.state LIKE 'idle in transaction%' "
                     "THEN 1000 * date_part('epoch', clock_timestamp() - a.state_change) ELSE 0 END) "
                     "FROM pg_locks l LEFT JOIN pg_stat_activity a ON a.pid = l.pid "
                     "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                     "AND l.classid = ? AND l.objid = ?"),
      {vb::Variant(QString::number(u >> 32)), vb::Variant(QString::number(u & 0xffffffffULL))});
  if (!valorsql::hayFila(rs) || rs(0).Value().isNull()) return std::nullopt;
  return static_cast<qint64>(rs(0).Value().toDouble());
}

}  // namespace

void TomarTurno(ado::Connection& cn, const QString& serie, const QString& aviso) {
  if (cn.TransactionLevel() == 0 || cn.backend() != ado::Backend::Postgres) return;
  // A transaction-scoped advisory lock: released by the commit or rollback,
  // never left behind by a save that fails. The key is the series' text
  // hashed by the server, the same on every station. It is tried, not
  // waited for on the server: a wait there could not be given up without
  // undoing the whole save.
  const vb::Variant clave(serie.toUpper());
  if (aviso.isEmpty()) {
    // Waited for on the server, in the order asked.
    valorsql::consulta(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"), {clave});
    return;
  }
  if (turnoTomado(cn, clave)) return;
  qint64 llave = 0;
  {
    // As text: the 64 bits whole (a number read back may come as a double).
    ado::Recordset rs =
        valorsql::consulta(cn, QStringLiteral("SELECT CAST(hashtextextended(?, 0) AS varchar(24))"), {clave});
    if (valorsql::hayFila(rs)) llave = rs(0).Value().toString().trimmed().toLongLong();
  }
  const qint64 limite = cn.CommandTimeout() > 0 ? qint64(cn.CommandTimeout()) * 1000 : 0;
  QElapsedTimer reloj;
  reloj.start();
  int pausa = 1;
  qint64 revision = 0;
  for (;;) {
    QThread::msleep(static_cast<unsigned long>(pausa));
    pausa = std::min(pausa * 2, kPausaMaximaMs);
    if (turnoTomado(cn, clave)) return;
    const qint64 esperado = reloj.elapsed();
    if (esperado < revision) continue;
    revision = esperado + kRevisionMs;
    // Nothing: the holder has just let go, and the next try takes the turn.
    const std::optional<qint64> quieto = quietudDelTitular(cn, llave);
    if ((quieto && (*quieto >= kQuietoMs || (*quieto < 0 && esperado >= kCiegoMs))) ||
        (limite > 0 && esperado >= limite))
      vb::Raise(vb::errInvalidProcCall, aviso);
  }
}

}  // namespace trabajo
