#pragma once
// The one way a save reaches the database. A unit of work opens the
// transaction, runs the save's body (the statements the owners of the
// tables give it), notes in the outbox what the other databases must
// receive, commits, sends, and then runs what had to wait for the commit
// (pictures filed or deleted, notices). It shows nothing: the caller shows
// the outcome.
//
//   trabajo::UnidadDeTrabajo u(db);
//   const trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
//     t.Ejecutar(EscrituraArticulos(db).Descripcion(codigo, texto));
//     t.Replicar(QStringLiteral("V_MA_ARTICULOS"), sentencias);
//     t.DespuesDeConfirmar([=] { BorrarImagenesArticulo(...); });
//   });
//   if (!r) ... show r.mensaje or r.error
//
// The sending happens only when the body asked for something to be noted
// (Replicar, or a replication call of its own): a save that replicates
// nothing reads no outbox.
//
// A unit may run on a connection of its own (a worker's, which serves only
// the thread that opened it): its statements and its transaction are that
// connection's, and nothing of it touches the main connection. The outboxes
// are reached only through the main connection, so such a unit notes
// nothing: a body that asks to replicate there (Replicar, or a replication
// call of its own) ends the unit in error, rolled back, and nothing is sent.
//
// A unit run inside another one's body joins it: its statements are part of
// the outer transaction, its outbox notes and after-commit steps wait for the
// outer commit, and a refusal or an error refuses the outer unit too. A unit
// never runs inside a transaction that no unit opened: the outcome is then
// an error and nothing runs.
#include "platform/vb/VbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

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

class UnidadDeTrabajo {
 public:
  explicit UnidadDeTrabajo(DB_Dll& db);
  UnidadDeTrabajo(const UnidadDeTrabajo&) = delete;
  UnidadDeTrabajo& operator=(const UnidadDeTrabajo&) = delete;

  // Runs `cuerpo` as described above. What the body throws as vb::VbError
  // ends in the outcome, rolled back; nothing else is caught.
  Resultado Correr(const std::function<void(UnidadDeTrabajo&)>& cuerpo);

  // ---- for the body ----
  // Runs one statement (a failing one raises, and the unit ends in error).
  void Ejecutar(const QString& sentencia);
  void Ejecutar(const QStringList& sentencias);
  // Statements of `tabla` the other databases must run too: noted in their
  // outboxes just before the commit, sent after it.
  void Replicar(const QString& tabla, const QStringList& sentencias);
  // Runs after the commit (of the outermost unit), in the order given; not
  // at all when the unit is refused or fails.
  void DespuesDeConfirmar(std::function<void()> paso);
  // Refuses the save: the body should return; everything is rolled back and
  // the outcome carries the text.
  void Rechazar(const QString& mensaje, const QString& foco = {});
  bool Rechazada() const { return rechazada_; }

  DB_Dll& db() { return db_; }

 private:
  DB_Dll& db_;
  bool rechazada_ = false;
  QString mensaje_;
  QString foco_;
  std::vector<std::pair<QString, QStringList>> replicar_;
  std::vector<std::function<void()>> despues_;
};

}  // namespace trabajo
