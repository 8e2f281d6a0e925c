#pragma once
// Article numbering and the in-store barcode. Numbered article codes are the
// digits-only ones, stored right-aligned with blanks to 25 characters, so
// they are exactly the codes whose first character is a blank.
#include <QString>
#include <cstdint>
#include <optional>

class DB_Dll;

namespace articulos {

// What one read of the numbered codes gives: the first number from 1 up that
// no numbered code uses, when it lies below the highest one (a hole), and the
// highest number in use (0 without numbered codes).
struct Numeracion {
  std::optional<std::int64_t> hueco;
  std::int64_t mayor = 0;
  // Characters of the highest numbered code without its blanks ("009": 3), so
  // that the next number keeps its leading zeros; 0 without numbered codes.
  int ancho = 0;
  bool leida = false;  // false: the statement failed (the error was reported)
};

// One statement over the numbered codes (blank-led, digits only, at most 18
// of them), compared by their numeric value.
Numeracion LeerNumeracion(DB_Dll& db);

// The first free number: the hole when there is one, else the highest plus one.
QString PrimerNumeroLibre(const Numeracion& n);
// The number after the highest, zero-padded to the highest code's width.
QString SiguienteNumero(const Numeracion& n);

// The in-store EAN-13 made from the barcode box's text: a number becomes "7"
// and its value in at least 11 digits, cut to 12 characters, with its check
// digit appended; a text that is not a number is only cut to 12 characters
// (and gets a check digit only when it then has 12).
QString CodigoBarraInterno(const QString& texto);

}  // namespace articulos
