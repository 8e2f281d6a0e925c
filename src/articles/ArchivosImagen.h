#pragma once
// The article pictures as files: a picture filed in the picture folder under
// the article's code, with its thumbnails in thumbs0 to thumbs4, and removed
// from there. Any article window files its pictures through these.
#include <QImage>
#include <QString>

namespace articulos {

// Files the picture `origen` in `carpeta` (a trailing separator is added to
// the caller's text) as the trimmed code, "_" and the index when the index
// is not 0, and the source's extension ("jpg" with `jpg`), written in the
// format that extension names; a source that already is that file is not
// copied. Then its thumbnails. False, with nothing filed, when the source
// is no readable picture or the folder cannot be written; `guardado` then
// stays as it was.
bool GenerarMiniaturas(QString& carpeta, const QString& origen, const QString& codigo, int indice, QString& guardado,
                       bool jpg = false);

// Deletes the code's picture files (jpg, jpeg, bmp, gif and png) from the
// folder and its thumbnail folders; false when one could not be deleted.
bool BorrarImagenesArticulo(const QString& carpeta, const QString& codigo, int indice);

// A code made fit for a file name: a trailing ".jpeg" is cut off; a
// trailing ".bmp", ".jpg", ".png", "jpeg" or ".gif" is set apart, the other
// dots become "_" and the ending is put back.
QString QuitarExtensionImagen(QString& nombre);

// The picture of a barcode from the barcode picture server (its address,
// then "UPC/", the barcode URL-encoded and ".png"); a null picture when the
// server has none, cannot be reached or sends no picture.
QImage DescargaImagenCodigoBarra(const QString& servidor, const QString& codigoBarra);

}  // namespace articulos
