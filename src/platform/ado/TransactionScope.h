#pragma once
// The one way a write of several statements is made atomic. It begins a
// transaction only when the connection has none open (an outer scope or a
// caller's BeginTrans owns it then, and this scope neither commits nor rolls
// back); unless commit() was called, it rolls back when it goes out of scope,
// including when a statement raised.
//
// The transaction it begins stands or falls whole: after a failed statement
// the later ones are refused and commit() raises, having rolled back. So no
// statement needs undoing on its own, which PostgreSQL would otherwise pay
// for with a savepoint per statement. Work that must go on past a failed
// statement inside its transaction uses the connection's BeginTrans.
//
//   ado::TransactionScope tx(cn);
//   cn.Execute(deleteOld);
//   cn.Execute(insertNew);
//   tx.commit();
namespace ado {

class Connection;

class TransactionScope {
 public:
  explicit TransactionScope(Connection& connection);
  ~TransactionScope();
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

  // Commits the transaction this scope began (nothing when it began none).
  // A commit the server refuses raises, and the destructor then rolls back.
  void commit();
  // Rolls back now (nothing when it began none or already ended).
  void rollback();

  // This scope began the transaction and has not ended it yet.
  bool owns() const { return owns_; }

 private:
  Connection& cn_;
  bool owns_ = false;
};

}  // namespace ado
