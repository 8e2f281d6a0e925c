#pragma once
// Process-wide log of the statements the program sent, exactly as it wrote
// them (before any translation for the backend), in order, each with the name
// of its connection and the time the data layer took over it, and how many
// transactions began and committed meanwhile. Off unless a test or a
// benchmark switches it on.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariantList>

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
    // Read on a second connection while the caller went on (see
    // AsideConnection): its time overlaps the caller's own.
    bool aside = false;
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
  // The seconds the timed statements took, together, those read aside left
  // out (the caller did not wait for them one after the other).
  static double seconds();

  // The transactions begun / committed since the log was last cleared
  // (outermost levels only).
  static int transactionsBegun();
  static int transactionsCommitted();

  // Called by the data layer for every statement it runs, and as its
  // transactions begin and commit.
  static void record(const QString& connection, const QString& text);
  // A read sent to a second connection: logged when sent, timed once its
  // rows are in hand there (the time it ran, not the time it waited its turn).
  class Aside {
   public:
    Aside() = default;
    Aside(const QString& connection, const QString& text);
    // Its time from `clock` (started as the read began to run) to now.
    void ran(const QElapsedTimer& clock) const;
    bool logged() const { return index_ >= 0; }

   private:
    qsizetype index_ = -1;
    quint64 generation_ = 0;
  };
  // With KT_REGISTRO_SENTENCIAS naming a file, every statement the data
  // layer runs, on or off, is appended there as one JSON line: its text as
  // written and the values bound to it (a recorded run of a program, for the
  // plan tests' fixtures).
  static void toFile(const QString& text, const QVariantList& values = {});
  static void transactionBegan();
  static void transactionCommitted();
};

}  // namespace ado
