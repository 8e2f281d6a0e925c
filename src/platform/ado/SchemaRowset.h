#pragma once
// The rows of Connection::OpenSchema for the tables and columns schemas, read
// from the backend's catalogue and shaped as SQL Server's provider gives
// them (TABLE_TYPE "TABLE"/"VIEW", DATA_TYPE as an ADO number).
#include "AdoConstants.h"

#include <QStringList>
#include <memory>

namespace ado {

class ConnectionCore;
class RecordsetBuffer;

class SchemaRowset {
 public:
  // Restrictions as ADO orders them; empty ones restrict nothing. Errors go
  // to the connection's collection (the rows are then empty).
  static std::shared_ptr<RecordsetBuffer> build(ConnectionCore& core, SchemaEnum schema,
                                                const QStringList& restrictions);
};

}  // namespace ado
