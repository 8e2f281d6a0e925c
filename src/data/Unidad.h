#pragma once
// The transaction part of a unit of work: it opens the transaction on one
// connection, runs the save's body, commits, and then runs what had to wait
// for the commit; a refusal of the body or an error rolls everything back
// and comes back in the outcome. It shows nothing.
//
// The libraries below replication (the settings) save through it; every
// other save uses trabajo::UnidadDeTrabajo (replication/UnidadDeTrabajo.h),
// which adds the outbox of the other databases on top of this.
//
// A unit run inside another one's body on the same connection (of either
// kind) joins it: its statements are part of the outer transaction, its
// after-commit steps wait for the outer commit, and a refusal or an error
// refuses the outer unit too. A unit never runs inside a transaction that no
// unit opened: the outcome is then an error and nothing runs.
#include "platform/vb/VbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;
namespace ado {
class Connection;
}

namespace trabajo {

// What a unit of work ended in.
struct Resultado {
  bool hecho = false;
  // A refusal of the body (Rechazar): the system's own text, and the field
  // that takes the focus.
  QString mensaje;
  QString foco;
  // A statement, the commit or the body failed: rolled back.
  std::optional<vb::VbError> error;
  explicit operator bool() const { return hecho; }
};

class Unidad {
 public:
  explicit Unidad(DB_Dll& db);
  // On a connection that no data-access object holds (the code search's own).
  explicit Unidad(ado::Connection& cn);
  virtual ~Unidad();
  Unidad(const Unidad&) = delete;
  Unidad& operator=(const Unidad&) = delete;

  // Runs `cuerpo` as described above. What the body throws as vb::VbError
  // ends in the outcome, rolled back; nothing else is caught.
  Resultado Correr(const std::function<void(Unidad&)>& cuerpo);

  // ---- for the body ----
  // Runs one statement (a failing one raises, and the unit ends in error).
  void Ejecutar(const QString& sentencia);
  void Ejecutar(const QStringList& sentencias);
  // Runs after the commit (of the unit that opened the transaction), in the
  // order given; not at all when the unit is refused or fails.
  void DespuesDeConfirmar(std::function<void()> paso);
  // Runs once the transaction has ended, committed or rolled back, in the
  // order given: what must stand whatever the save's outcome (the log row of
  // a failure that undoes the save).
  void AlTerminar(std::function<void()> paso);
  // Refuses the save: the body should return; everything is rolled back and
  // the outcome carries the text.
  void Rechazar(const QString& mensaje, const QString& foco = {});
  bool Rechazada() const { return rechazada_; }

  ado::Connection& cn() { return cn_; }

  // The unit whose body runs now on this thread (the innermost), or null.
  static Unidad* EnCurso();
  // The innermost unit running on this thread on `cn`, or null: what a
  // routine called from a save joins, and what answers for its failures.
  static Unidad* EnCurso(const ado::Connection& cn);

 protected:
  // After a body that was not refused, just before the commit; what it
  // throws as vb::VbError ends the unit in error, rolled back.
  virtual void AntesDeConfirmar() {}
  // A step the unit that opened the transaction runs first after its
  // commit, before the other steps; asked for again (by this unit or one
  // joined to it) it runs once.
  void PrimeroTrasConfirmar(const std::function<void()>& paso);

 private:
  Unidad& Raiz();

  ado::Connection& cn_;
  Unidad* exterior_ = nullptr;
  bool propia_ = false;  // this unit opened the transaction
  bool rechazada_ = false;
  QString mensaje_;
  QString foco_;
  std::function<void()> primero_;
  std::vector<std::function<void()>> despues_;
  std::vector<std::function<void()>> alTerminar_;
};

// Waits until no other unit holds the turn of `serie` (a numbering series:
// a voucher type, branch and letter; the entries of a month; the automatic
// lots) and holds it for the transaction open on `cn` until it commits or
// rolls back. A station that asks for the turn meanwhile waits for this one
// to end and then sees what it took: stations queue for a number instead of
// meeting on its key. On SQLite the open write transaction already holds
// every other writer back, and SQL Server's reads wait for the rows another
// transaction holds; without a transaction there is nothing to hold it for.
//
// With `aviso`, a holder that has stopped (its process frozen, its laptop
// asleep) is not waited for: once it has sat idle in its transaction for a
// few seconds, or once the wait reaches the command time-out, the turn is
// refused with `aviso` (error 5, nothing taken) and the save can be tried
// again. Without `aviso` the turn is waited for on the server, bounded by
// the command time-out. Either way the server itself ends a stopped
// holder's session (the connection's idle transaction time-out), which lets
// the turn go.
void TomarTurno(ado::Connection& cn, const QString& serie, const QString& aviso = {});

}  // namespace trabajo
