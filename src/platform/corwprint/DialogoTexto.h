#pragma once
// A text prompt: the caller sets the title, the prompt and the proposed text,
// shows it and reads Texto back.
#include "InstanciaGlobal.h"

#include <QString>

namespace corwprint {

class DialogoTexto : public InstanciaGlobal<DialogoTexto> {
 public:
  QString Titulo;
  QString Mensaje;
  QString Texto;

  // Shown through the input box service; Texto receives what was typed. The
  // input box gives the empty text on cancel, so cancelling and accepting an
  // empty text both end with an empty Texto and false.
  bool Mostrar();
  // The same in one call: the typed text, empty when cancelled.
  QString Mostrar(const QString& titulo, const QString& mensaje, const QString& texto = {});
};

}  // namespace corwprint
