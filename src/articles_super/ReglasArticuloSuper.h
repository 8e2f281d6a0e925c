#pragma once
// Rules of the supermarket article window over typed values: the unit
// coefficient boxes, the in-store EAN-13 of the "DV" button, the zero fill of
// a free code and the sex list. No control and no statement here.
#include "articles_super/RegistroArticuloSuper.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace articulos_super {

// ---- unit coefficients ----

// The coefficient of a unit box against the base unit: the stored one; else
// the reverse row's coefficient inverted (four decimals, ties to even, so a
// reverse 4 shows 0.25); "1" when the reverse one is missing, 0 or negative.
// Units as codes of width 4 (FormatoCodigo).
QString CoeficienteUnidad(const articulos::Equivalencias& equivalencias, const QString& unidad,
                          const QString& base);
// A barcode unit's coefficient: the stored one, empty without a row.
QString CoeficienteUnidadBarra(const articulos::Equivalencias& equivalencias, const QString& unidad,
                               const QString& base);
// Every coefficient box of an article from its equivalences and its units
// (base, purchase, stock, transport, the four barcode units), each unit
// formatted as a code of width 4 first.
CoeficientesUnidades Coeficientes(const articulos::Equivalencias& equivalencias, const QString& base,
                                  const QString& compra, const QString& stock, const QString& transporte,
                                  const std::array<QString, 4>& barras);

// ---- codes ----

// What the "DV" button leaves in the barcode box: a number becomes "7" and
// its value zero-filled to 11 digits, cut to 12, with its EAN-13 check digit;
// an empty text stays empty and a text that is no number is kept. A barcode
// of 13 digits or more is a complete one and is returned unchanged.
QString CodigoBarraDV(const QString& texto);

// The free code as the code box shows it: with the zero fill on and a width
// above 0, a number zero-filled to that width (10002 to 010002 for 6); a
// text that is no number, or the fill off, unchanged.
QString RellenaCodigo(const QString& codigo, bool rellenar, int ancho);
QString RellenaCodigo(std::int64_t numero, bool rellenar, int ancho);

// ---- sizes, colours and sexes ----

// The sex list's entries: the display text, 100 blanks and the letter, so
// that the letter is the entry's last character.
QStringList EntradasSexo();
// The entry a stored sex letter selects (any case): H 0, M 1, U 2, J 3, O 4;
// any other letter, and none, the first.
int PosicionSexoSuper(const QString& letra);
// The letter a chosen entry stores: its last character.
QString LetraSexo(const QString& entrada);

}  // namespace articulos_super
