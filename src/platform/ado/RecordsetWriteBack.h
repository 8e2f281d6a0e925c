#pragma once
// Writes a client-side recordset's changes back to the one table its SELECT
// reads: INSERT for AddNew (reading back the stored row, identity included),
// UPDATE and DELETE located by the table's primary key when the recordset
// holds it, else by every original value.
#include <QString>
#include <QVariant>
#include <vector>

namespace ado {

class ConnectionCore;
class RecordsetBuffer;

class RecordsetWriteBack {
 public:
  // The single table a SELECT reads; empty when it reads several (joins,
  // unions), groups, or is no SELECT.
  static QString baseTableOf(const QString& select);

  // Looks the table up on the connection; false with the reason when the
  // recordset cannot be written back.
  bool prepare(ConnectionCore& core, const QString& table, const RecordsetBuffer& buffer, QString* why);
  // The column is one of the table's (the first of that name).
  bool isBaseColumn(int column) const;

  // Each returns false on failure, with the error in the connection's collection.
  bool insert(ConnectionCore& core, const RecordsetBuffer& buffer, const std::vector<QVariant>& values, const std::vector<char>& changed,
              std::vector<QVariant>* stored) const;
  bool update(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row, const std::vector<QVariant>& values,
              const std::vector<char>& changed) const;
  bool remove(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row) const;

 private:
  QString where(ConnectionCore& core, const RecordsetBuffer& buffer, qsizetype row, QVariantList& binds) const;
  bool located(ConnectionCore& core, bool ok, long affected) const;

  QString table_;                    // quoted
  std::vector<QString> baseColumn_;  // per recordset column: the table's column (real name), empty when none
  std::vector<int> typeOf_;          // per recordset column: its ADO type
  std::vector<int> key_;             // recordset columns of the primary key; empty: all original values
  int identity_ = -1;                // recordset column the server numbers (read back over ODBC)
};

}  // namespace ado
