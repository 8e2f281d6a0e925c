#pragma once
// The check digit of an article's barcode as the article window judges it.
#include <QString>

namespace articulos {

// True for an EAN-8, EAN-13 or DUN-14 code whose last digit is its GS1 check
// digit; any other length is never valid here (a 12-digit UPC-A included).
bool DigitoVerificadorValido(const QString& codigo);

}  // namespace articulos
