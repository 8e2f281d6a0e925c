#pragma once
// What the engine's members share: the error protocol (the database's error
// dialog under the routine's name: 4 retries the step, 5 goes on, else
// leaves) and the comparison of a voucher type with a list of codes.
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class DB_Dll;

namespace comprobantes {

vb::ErrorProtocol protocoloMotor(DB_Dll& db, const char* rutina);

// A type code as stored: trimmed, a code of digits right-aligned in four places.
QString codigoTipo(const QString& tc);

// Whether the type is one of the codes, without regard to case.
bool tipoEnLista(const QString& tc, const QList<vb::Variant>& codigos);

}  // namespace comprobantes
