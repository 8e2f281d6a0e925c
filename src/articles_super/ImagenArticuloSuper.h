#pragma once
// The supermarket article's picture without a window: which file shows for
// an article, how a picture is fitted into the panel's box, the names the
// panel writes, the download of a barcode's picture, and the picture work
// left pending until the article is saved. The files themselves are filed,
// thumbnailed and deleted by the article picture routines of src/articles.
#include <QColor>
#include <QImage>
#include <QString>

namespace articulos_super {

// The picture an article shows. Found by the article's code, never by the
// stored path: with a stored path, the bitmap and then the JPEG thumbnail of
// thumbs4; then (with or without one) the bitmap and the JPEG in the picture
// folder itself.
struct ImagenDelArticulo {
  QString archivo;         // the file to show; empty when the article has none
  // Found in the picture folder where the stored path does not name it:
  // `archivo` becomes the picture-path field's text.
  bool enCarpeta = false;
};
// `rutaImagenes` is the setting RutaImagenes as read; `idArticulo` and
// `rutaImagen` the record's columns (Null as empty; the code is trimmed).
ImagenDelArticulo BuscaImagenArticulo(const QString& rutaImagenes, const QString& idArticulo,
                                      const QString& rutaImagen);

// Where a picture of the given size is drawn in a box: fitted keeping its
// proportion, never enlarged, centred.
struct AjusteImagen {
  float x = 0, y = 0, ancho = 0, alto = 0;
};
AjusteImagen AjustarTamanioImagen(float ancho, float alto, float cajaAncho, float cajaAlto);

// The picture as drawn into a box of that size on the window's background
// (a null picture gives an empty box).
QImage DibujoAjustado(const QImage& imagen, int cajaAncho, int cajaAlto, const QColor& fondo);

// The files of the panel, in the picture folder under the program folder:
// the downloaded picture kept as the code (".jpg"), and the pasted one as
// "TMP_" and the code made fit for a file name (".jpg"). Empty when the code
// could not name a file of that folder (blank, or reaching outside it).
QString ArchivoDescarga(const QString& rutaImagenes, const QString& idArticulo);
QString ArchivoPegado(const QString& rutaImagenes, const QString& idArticulo);

// The address that searches the web for a description: blanks become "+",
// everything else is URL-encoded.
QString DireccionBusquedaWeb(const QString& descripcion);

// Writes the picture in the format its file name says (jpg, jpeg, bmp, png,
// gif where supported), replacing the file only once the whole picture is
// written; false, with the file as it was, when it cannot.
bool GuardarImagen(const QImage& imagen, const QString& archivo);

// A barcode's picture downloaded from the barcode picture server and filed
// as the article's picture (the code, ".jpg", with its thumbnails).
enum class EstadoDescarga {
  Descargada,    // the picture is filed as `archivo`
  NoEncontrada,  // the server has none, cannot be reached or sent no picture: nothing written
  SinServidor,   // no server address configured
  NoGuardada     // got, but it could not be filed (or the code names no file): nothing written
};
struct DescargaImagen {
  EstadoDescarga estado = EstadoDescarga::NoEncontrada;
  QString archivo;  // the kept file, as the picture-path field shows it
  QImage imagen;    // the picture downloaded
};
// The exchange runs off the window's thread (net::HttpClient) and the
// barcode goes into the address URL-encoded. The picture passes through the
// temporary file "TMP_" + code + ".jpg", which never stays behind.
DescargaImagen DescargarImagenCodigoBarra(const QString& servidor, const QString& rutaImagenes,
                                          const QString& idArticulo, const QString& codigoBarra);
// The setting that names the barcode picture server.
QString ServidorImagenesCodigoBarra();

// The picture files "Quitar" removes: nothing is deleted before the article
// is saved, and nothing when it is not.
class ImagenesPendientesSuper {
 public:
  // The main picture files of the article (no suffix) and their thumbnails
  // go at the save.
  void Quitar(const QString& rutaImagenes, const QString& idArticulo);
  // A new picture was filed meanwhile: there is nothing left to delete.
  void Limpiar();

  bool Vacia() const { return codigo_.isEmpty(); }
  QString Carpeta() const { return carpeta_; }
  QString Codigo() const { return codigo_; }

  // Run by the save once the article is written: deletes the files
  // (BorrarImagenesArticulo); nothing is pending afterwards. True when it
  // deleted something.
  bool Aplicar();

 private:
  QString carpeta_;
  QString codigo_;
};

}  // namespace articulos_super
