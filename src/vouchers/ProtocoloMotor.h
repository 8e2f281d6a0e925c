#pragma once
// The error protocol of the engine's members: the database's error dialog
// under the routine's name (4 retries the step, 5 goes on, else leaves).
#include "data/DB_Dll.h"

#include "platform/vb/ErrorProtocol.h"

namespace comprobantes {

inline vb::ErrorProtocol protocoloMotor(DB_Dll& db, const char* rutina) {
  return vb::ErrorProtocol(
      [&db, rutina](const vb::VbError& e) { return int(db.TratamientoErrores(e, 18, QString::fromLatin1(rutina))); });
}

}  // namespace comprobantes
