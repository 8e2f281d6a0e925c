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
// The transaction, the joining of units run inside one another and the
// after-commit steps are trabajo::Unidad's (data/Unidad.h); this adds the
// outbox. The sending happens only when the body asked for something to be
// noted (Replicar, or a replication call of its own): a save that replicates
// nothing reads no outbox.
//
// The outbox is noted through the unit's own connection, inside its
// transaction, whichever connection that is (the code search's own, say);
// the sending reads it through the main connection once the commit made the
// notes visible there. A unit on a worker's thread cannot send (the sending
// belongs to the window's thread), so a body that asks to replicate there
// ends the unit in error, rolled back, and nothing is noted or sent.
#include "data/Unidad.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace trabajo {

class UnidadDeTrabajo : public Unidad {
 public:
  explicit UnidadDeTrabajo(DB_Dll& db);
  // On a connection that no data-access object holds: db() is not available.
  explicit UnidadDeTrabajo(ado::Connection& cn);

  Resultado Correr(const std::function<void(UnidadDeTrabajo&)>& cuerpo);

  // ---- for the body ----
  // Statements of `tabla` the other databases must run too: noted in their
  // outboxes just before the commit, sent after it.
  void Replicar(const QString& tabla, const QStringList& sentencias);

  // The data-access object the unit was made on (raises for a unit made on a
  // bare connection).
  DB_Dll& db();

 protected:
  void AntesDeConfirmar() override;

 private:
  DB_Dll* db_ = nullptr;
  std::uint64_t pedidosAntes_ = 0;
  std::vector<std::pair<QString, QStringList>> replicar_;
};

}  // namespace trabajo
