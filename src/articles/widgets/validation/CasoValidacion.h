#pragma once
// One run of the article window's field validation: the edited control, its
// trimmed value and data field, and the message a refusing case leaves for
// the message exit.
#include "articles/validation/ReglasArticulo.h"

#include <QString>

class QLineEdit;
class frmMA_Articulos;

struct CasoValidacion {
  QLineEdit* Texto = nullptr;
  QString Valor;
  QString Campo;
  QString Mensaje;
  // Where the message exit puts the focus.
  articulos::Resultado::Foco Foco = articulos::Resultado::Foco::Campo;
  // The case ends the validation at once: no message, no description refresh.
  bool Salir = false;
};

// Shows a rule's outcome on the window: the box's value, the other boxes and
// flags, a refusal for the message exit, the focus, and the box validated
// next. False when the value was refused.
bool AplicaResultado(frmMA_Articulos& w, CasoValidacion& v, const articulos::Resultado& r);
