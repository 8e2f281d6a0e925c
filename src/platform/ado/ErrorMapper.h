#pragma once
// Turns the driver's errors into entries of the error collection as SQL
// Server's provider fills them: SQLite's extended result codes and
// PostgreSQL's SQLSTATEs become SQL Server's native numbers (2627, 547, 515,
// 8152, 207, 208, 11, ...), with the provider's error number and SQL state.
#include "BackendChoice.h"
#include "Error.h"

class QSqlError;

namespace ado {

class ErrorMapper {
 public:
  using Kind = BackendChoice::Kind;

  // An error met while running a statement.
  static Error fromStatement(const QSqlError& e, Kind kind);
  // An error met while opening the connection.
  static Error fromOpen(const QSqlError& e, Kind kind);
  // An entry for the given native number, described in the program's words
  // followed by the detail (the driver's message).
  static Error make(long nativeError, const QString& detail, Kind kind);

  static QString providerName(Kind kind);
  static bool isConnectionLost(const Error& e);
};

}  // namespace ado
