// The article's picture on save: filed in the picture folder under the
// article's code as a jpg with its thumbnails, or removed with them when the
// picture box is blank.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"

#include "platform/vb/Strings.h"

#include <QFileInfo>
#include <QLineEdit>

QString frmMA_Articulos::ArchivaImagen(const QString& ruta) {
  QString configurada = mRutaImagenes;
  const QString carpeta = articulos::RutaCompletaImagenes(configurada);
  // Without a picture folder there is nowhere to file a picture, nor any to remove.
  if (carpeta.isEmpty()) return {};
  const QString codigo = vb::Trim(campoPorDato(QStringLiteral("IdArticulo"))->text());
  if (codigo.isEmpty()) return {};

  if (ruta.isEmpty()) {
    articulos::BorrarImagenesArticulo(mRutaImagenes, codigo, 0);
    return {};
  }

  QString aCarpeta = mRutaImagenes;
  QString guardado;
  if (!articulos::GenerarMiniaturas(aCarpeta, OrigenImagen(ruta), codigo, 0, guardado, true)) return {};
  // The row keeps the file's name; the folder is the setting's.
  return QFileInfo(articulos::RutaEnDisco(guardado)).fileName();
}

QString frmMA_Articulos::OrigenImagen(const QString& ruta) const { return articulos::OrigenImagen(ruta, mRutaImagenes); }
