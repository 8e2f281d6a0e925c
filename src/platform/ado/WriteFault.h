#pragma once
// For tests, compiled in: while armed, the write statements (INSERT, UPDATE,
// DELETE, MERGE, REPLACE, CREATE, ALTER, DROP, TRUNCATE) the data layer sends
// are counted, and the n-th of them fails before it reaches the engine, as a
// constraint of the engine refusing it would fail: the same error (a
// constraint conflict, SQLite's trigger code or PostgreSQL's SQLSTATE 23514)
// on the same path, so the program's own error handling runs, the rollback
// included. Off, it costs each statement one atomic load.
#include <QString>
#include <QStringList>
#include <atomic>

namespace ado {

class WriteFault {
 public:
  // The description the failed statement carries.
  static constexpr const char* kMessage = "falla provocada";
  // In place of a write: the first outermost commit fails, with the same
  // error, and the transaction is rolled back as the engine would.
  static constexpr int kCommit = -1;

  // From now on counts the writes of the connection named `connection`
  // (Connection::Name; every connection when empty), and fails the
  // `failing`-th (1-based; none when 0; the commit with kCommit). The count
  // starts again.
  static void arm(int failing, const QString& connection = {});
  static void disarm();
  static bool armed() { return armed_.load(std::memory_order_relaxed); }

  // The writes counted since arm, and their texts as sent to the engine.
  static int writes();
  static QStringList texts();
  // The armed failure happened.
  static bool fired();

  // Asked by the data layer before each statement it sends while armed; true
  // when this one is to fail.
  static bool failsNow(const QString& connection, const QString& sql);
  // Asked before an outermost commit while armed; true when it is to fail.
  static bool commitFails(const QString& connection);

  // Armed while it lives.
  class Scope {
   public:
    explicit Scope(int failing, const QString& connection = {}) { arm(failing, connection); }
    ~Scope() { disarm(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  static std::atomic<bool> armed_;
};

}  // namespace ado
