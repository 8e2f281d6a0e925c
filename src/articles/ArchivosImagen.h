#pragma once
// The article pictures as files: a picture filed in the picture folder under
// the article's code, with five bitmap thumbnails of fixed boxes in thumbs0
// (20 x 24) to thumbs4 (300 x 360), and removed from there. Every article
// window files its pictures through these.
#include <QImage>
#include <QString>

namespace articulos {

// The outcome of filing a picture, without a word to the user.
struct ImagenArchivada {
  bool hecho = false;  // the picture is in place and all five thumbnails were written
  QString guardado;    // the name as built: folder (as given), code, ".", extension
  QString mensaje;     // why not, for the user
};

// Files the picture `origen` in `carpeta` (a trailing separator is added to
// the caller's text) as the trimmed code, "_" and the index (as Str writes
// it) when the index is not 0, and the source's extension ("jpg" with `jpg`).
// The source is decoded once, before anything is written: a file that is no
// picture is never filed. A source already in place is not copied; one of
// the format its new name says is copied byte for byte, any other is written
// in that format. Then the five thumbnails, each the decoded picture fitted
// into its box (never enlarged). On any failure what this call copied is
// removed again.
ImagenArchivada ArchivarImagen(QString& carpeta, const QString& origen, const QString& codigo, int indice, bool jpg);

// ArchivarImagen, telling the user why when it fails; `guardado` receives
// the name only on success.
bool GenerarMiniaturas(QString& carpeta, const QString& origen, const QString& codigo, int indice, QString& guardado,
                       bool jpg = false);

// Deletes the code's picture files (jpg, jpeg, bmp, gif and png) from the
// folder and its bitmap thumbnails from thumbs4 to thumbs0; true when it
// deleted something.
bool BorrarImagenesArticulo(const QString& carpeta, const QString& codigo, int indice);

// A code made fit for a file name: a trailing ".jpeg" is cut off; a
// trailing ".bmp", ".jpg", ".png", "jpeg" or ".gif" is set apart, the other
// dots become "_" and the ending is put back.
QString QuitarExtensionImagen(QString& nombre);

// A size fitted into a box, keeping its proportion and never enlarged: the
// side that is too large (the height first when both are and the picture is
// taller than wide) shrinks to the box, the other following.
void AjustarMiniatura(float ancho, float alto, float cajaAncho, float cajaAlto, float& anchoFinal, float& altoFinal);

// A path as the file system takes it (the stored "\" separators as "/").
QString RutaEnDisco(const QString& ruta);

// A picture path of an article window as a file: a stored name lies in the
// picture folder `rutaImagenes` (the setting as read) or, as a picture given
// to several articles stores it, under the program folder; an absolute or
// empty path is itself.
QString OrigenImagen(const QString& ruta, const QString& rutaImagenes);

// The picture of a barcode from the barcode picture server (its address,
// then "UPC/", the barcode URL-encoded and ".png"); a null picture when the
// server has none, cannot be reached or sends no picture, and when its answer
// passes the HTTP client's size or time limits (never read whole).
QImage DescargaImagenCodigoBarra(const QString& servidor, const QString& codigoBarra);

}  // namespace articulos
