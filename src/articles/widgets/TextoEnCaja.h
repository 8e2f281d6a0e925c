#pragma once
// A value the program computed or read, put into a box of an article window.
#include <QString>

class QLineEdit;

namespace articulos {

// Puts a value the program computed or read into a box: the box's length
// limits what the user types, never what the program shows.
void MostrarTexto(QLineEdit* caja, const QString& texto);

}  // namespace articulos
