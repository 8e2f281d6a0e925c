#pragma once
// Process-wide log of the statements the program sent, exactly as it wrote
// them (before any translation for the backend), in order, each with the name
// of its connection, and how many transactions began and committed meanwhile.
// Off unless a test switches it on.
#include <QList>
#include <QString>

namespace ado {

class StatementLog {
 public:
  struct Entry {
    QString connection;  // the connection's name (Connection::Name)
    QString text;        // the statement text as written by the program
  };

  static void enable();
  static void disable();
  static bool enabled();
  static void clear();
  static QList<Entry> entries();
  // The texts alone, in order.
  static QStringList texts();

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
