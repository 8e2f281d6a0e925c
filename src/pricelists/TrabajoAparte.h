#pragma once
// Long work of a price list (applying the formulas, a bulk add) run on a
// worker thread with a connection of its own. A Qt SQL connection serves
// only the thread that opened it; so the work's transaction is held on the
// worker's connection, while the window's thread keeps serving its events
// (the notice and its "Cancelar") with no transaction open on its own.
//
// The work reaches the window's thread with ui::runOnUi (the notice, a
// question): the work waits meanwhile, as it did when it ran there.
#include <functional>

class DB_Dll;

namespace trabajoaparte {

// Runs `trabajo` on the price list's worker with a DB_Dll opened there with
// the login, settings and rights of `db`, as ui::runJob runs a job (this
// thread serves its events meanwhile). The worker and its connection are
// kept for the next run while the work returns true; after a failure it
// returns false and the connection is closed (opened again by the next run).
// What the work throws, and a connection that cannot be opened (vb::VbError),
// are thrown here.
void Correr(DB_Dll& db, const std::function<bool(DB_Dll& propia)>& trabajo);

}  // namespace trabajoaparte
