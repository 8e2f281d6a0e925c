#include "articles/widgets/TextoEnCaja.h"

#include <QLineEdit>

namespace articulos {

void MostrarTexto(QLineEdit* caja, const QString& texto) {
  if (caja->maxLength() < texto.size()) caja->setMaxLength(static_cast<int>(texto.size()));
  caja->setText(texto);
}

}  // namespace articulos
