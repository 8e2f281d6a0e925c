#include "TransactionScope.h"

#include "Connection.h"
#include "ConnectionCore.h"
#include "platform/vb/VbError.h"

namespace ado {

TransactionScope::TransactionScope(Connection& connection) : cn_(connection) {
  if (cn_.TransactionLevel() == 0) {
    cn_.core()->beginTrans(ConnectionCore::OnFailure::EndTransaction);
    owns_ = true;
  }
}

TransactionScope::~TransactionScope() {
  if (!owns_) return;
  // A destructor must not throw: a rollback that fails here (the link is
  // gone) leaves nothing to undo on our side; the server drops the
  // transaction with the connection.
  try {
    rollback();
  } catch (const vb::VbError&) {
    owns_ = false;
  }
}

void TransactionScope::commit() {
  if (!owns_) return;
  cn_.CommitTrans();
  owns_ = false;
}

void TransactionScope::rollback() {
  if (!owns_) return;
  owns_ = false;
  if (cn_.TransactionLevel() > 0) cn_.RollbackTrans();
}

}  // namespace ado
