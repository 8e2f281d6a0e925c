#pragma once
// What the check of one field or cell leaves: whether it passed, the
// message to show, the box to focus, the box's text afterwards and a notice
// shown before the message.
#include <QString>

struct ResultadoCampo {
  bool valido = true;
  QString mensaje;
  QString foco;
  QString valor;  // the box's text afterwards
  QString aviso;  // an information box shown before the message
};
