#pragma once
// One run of the article window's field validation: the edited control, its
// trimmed value and data field, and the message a refusing case leaves for
// the message exit.
#include <QString>

class QLineEdit;

struct CasoValidacion {
  QLineEdit* Texto = nullptr;
  QString Valor;
  QString Campo;
  QString Mensaje;
  // The case ends the validation at once: no message, no description refresh.
  bool Salir = false;
};
