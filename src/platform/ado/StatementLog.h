#pragma once
// Process-wide log of the statements the program sent, exactly as it wrote
// them (before any translation for the backend), in order, each with the name
// of its connection and the time the data layer took over it, and how many
// transactions began and committed meanwhile. Off unless a test or a
// benchmark switches it on.
#include <QElapsedTimer>
#include <QList>
#include <QString>

namespace ado {

class StatementLog {
 public:
  struct Entry {
    QString connection;  // the connection's name (Connection::Name)
    QString text;        // the statement text as written by the program
    // Nanoseconds from the data layer's taking the statement to its rows (or
    // its count) in hand: translation, the engine's work and the reading of
    // every row. -1 for a statement still running or not timed.
    qint64 nanos = -1;
  };

  // Records the statement when made and its time when it goes out of scope;
  // does nothing (not even read the clock) while the log is off.
  class Timed {
   public:
    Timed(const QString& connection, const QString& text);
    ~Timed();
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

   private:
    qsizetype index_ = -1;
    quint64 generation_ = 0;
    QElapsedTimer clock_;
  };

  static void enable();
  static void disable();
  static bool enabled();
  static void clear();
  static QList<Entry> entries();
  // The texts alone, in order.
  static QStringList texts();
  // The seconds the timed statements took, together.
  static double seconds();

  // The transactions begun / committed since the log was last cleared
  // (outermost levels only).
  static int transactionsBegun();
  static int transactionsCommitted();

  // Called by the data layer for every statement it runs, and as its
  // transactions begin and commit.
  static void record(const QString& connection, const QString& text);
  static void transactionBegan();
  static void transactionCommitted();
};

}  // namespace ado
