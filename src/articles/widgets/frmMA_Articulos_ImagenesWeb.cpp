// The article's picture to the web shop and to other articles.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/AsignacionImagen.h"
#include "articles/ImagenesWeb.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>

void frmMA_Articulos::CmdSubirCarrito_Click() {
  QLineEdit* id = campoPorDato(QStringLiteral("IdArticulo"));
  QLineEdit* ruta = campoPorDato(QStringLiteral("RutaImagen"));
  if (!id || !ruta) return;
  bool error = false;
  QString mensaje;
  if (!articulos::SubirImagenArticulo(OrigenImagen(vb::Trim(ruta->text())), vb::Trim(id->text()), error, mensaje)) return;
  // A picture that did not reach the shop is told, never passed over.
  if (error) ui::MsgBox(mensaje, ui::vbExclamation);
}

void frmMA_Articulos::CmdCopiarImagen_Click() {
  QLineEdit* id = campoPorDato(QStringLiteral("IdArticulo"));
  QLineEdit* ruta = campoPorDato(QStringLiteral("RutaImagen"));
  if (!id || !ruta) return;
  const QString imagen = vb::Trim(ruta->text());
  articulos::AsignarImagenArticulos(imagen.isEmpty() ? imagen : OrigenImagen(imagen), Edicion.ajustes.rutaImagenes, vb::Trim(id->text()),
                                    this);
}
