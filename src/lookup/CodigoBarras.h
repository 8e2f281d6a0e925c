#pragma once
// The GS1 modulo-10 check digit of EAN-8, EAN-13 (UPC-A written with its
// leading 0) and DUN-14 barcodes. A character that is not a digit counts as 0.
#include <QString>

namespace lookup {

// True when the last character is the check digit of the ones before it.
// Only 8, 13 and 14 characters are checked; any other length gives false.
bool ValidaDigitoVerificador(const QString& Codigo);

// The check digit ("0".."9") to append to a code of 8, 12 or 13 characters
// (the weight 3 falls on the last one); empty for any other length.
QString CalculaDigitoVerificador(const QString& Codigo);

}  // namespace lookup
