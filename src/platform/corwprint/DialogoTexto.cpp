#include "DialogoTexto.h"

#include "platform/interaction/MsgBox.h"

namespace corwprint {

bool DialogoTexto::Mostrar() {
  Texto = ui::InputBox(Mensaje, Titulo, Texto);
  return !Texto.isEmpty();
}

QString DialogoTexto::Mostrar(const QString& titulo, const QString& mensaje, const QString& texto) {
  Titulo = titulo;
  Mensaje = mensaje;
  Texto = texto;
  Mostrar();
  return Texto;
}

}  // namespace corwprint
