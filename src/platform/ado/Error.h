#pragma once
// One entry of a connection's error collection, as the provider filled it.
#include <QString>

namespace ado {

struct Error {
  long Number = 0;       // provider error number (an HRESULT, see AdoConstants.h)
  QString Description;
  QString Source;        // the provider that reported it
  QString SQLState;      // five-character state, as SQL Server's provider gives it
  long NativeError = 0;  // SQL Server's error number (2627, 547, 515, 8152, 207, 11, ...)
};

// SQLState of a lost link that was cut because the server did not answer
// within the command time-out (ODBC's "timeout expired").
inline constexpr const char* kStateNoAnswer = "HYT00";

}  // namespace ado
