#pragma once
// The picture panel of the supermarket article window: the article's
// picture fitted into its box, the buttons that get, remove, open and share
// it, and the barcode box whose picture can be downloaded. The window places
// it, tells it its fields and calls it to show or clear; it reads
// mImagenModificada and the pending picture work when saving.
#include "articles_super/ImagenArticuloSuper.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace corwprint {
class DialogoArchivo;
}

class PanelImagenSuper : public QWidget {
  Q_OBJECT
 public:
  explicit PanelImagenSuper(QWidget* parent = nullptr);
  ~PanelImagenSuper() override;

  // The controls; each one's objectName is its member's name.
  QLabel* PicLogo = nullptr;          // the box the picture is drawn into, fitted and centred
  QLabel* imglogo = nullptr;          // hidden holder of the picture; its tool tip: the path or "No existe el archivo..."
  QLabel* LblMensaje = nullptr;       // the download's messages
  QPushButton* CmdPegar = nullptr;    // "PEGAR"
  QPushButton* CmdBuscar = nullptr;   // "Especificar Ubicación"
  QPushButton* CmdAbrir = nullptr;    // "Abrir"
  QPushButton* cmdQuitar = nullptr;   // "Quitar"
  QPushButton* CmdGoogle = nullptr;   // "Buscar en Google"
  QPushButton* cmdDescargar = nullptr;     // "Descargar"
  QPushButton* CmdSubirWeb = nullptr;      // "Subir Carrito"
  QPushButton* cmdCopiarImagen = nullptr;  // "Copiar a otros articulos"
  QPushButton* CmdImagenes = nullptr;      // "Ver Imagenes"
  QLineEdit* txtCodigoBarra = nullptr;     // barcode box (data field CodigoBarra, 25 characters)
  QLabel* lblLabels30 = nullptr;           // the hint under the barcode box

  // The window's data fields the panel reads and writes (any may be null).
  struct Campos {
    QLineEdit* IdArticulo = nullptr;
    QLineEdit* CodigoBarra = nullptr;
    QLineEdit* RutaImagen = nullptr;
    QLineEdit* Descripcion = nullptr;
  };
  void setCampos(const Campos& campos) { campos_ = campos; }
  // The picture folder as the setting RutaImagenes gives it (mRutaImagenes).
  void setRutaImagenes(const QString& ruta) { mRutaImagenes = ruta; }
  QString RutaImagenes() const { return mRutaImagenes; }

  // Set by the window: whether a save runs (its session's grabando); the download
  // does nothing meanwhile.
  std::function<bool()> grabando;
  // Set by the window: the article look-up on the code field for "Ver
  // Imagenes" (its ConsultarCampo after making the code field current).
  std::function<void()> consultarArticulo;

  // The picture path changed by choosing or pasting; the save reads it, the
  // window's clearing clears it (with Limpiar).
  bool mImagenModificada = false;
  // Deletions and the picture to file that the save acts on.
  articulos_super::ImagenesPendientesSuper& Pendientes() { return pendientes_; }
  const articulos_super::ImagenesPendientesSuper& Pendientes() const { return pendientes_; }

  // Loading an article: shows its picture, found by the code; when it lies
  // in the picture folder itself its path goes into the picture-path field.
  // Nothing of the article shown before stays.
  void MostrarImagenArticulo(const QString& idArticulo, const QString& rutaImagen);
  // Clearing the window: no picture, no message, empty barcode box,
  // mImagenModificada False and nothing pending.
  void Limpiar();
  // Shows a picture file in the panel; a missing file empties it quietly,
  // a file that is no picture is told to the user.
  void AsignarFoto(const QString& Imagen);
  // Draws the held picture into the box, fitted and centred.
  void Escalar_Imagen();
  // Whether the panel holds a picture (the barcode validation downloads
  // only when it does not).
  bool TieneImagen() const { return !imagen_.isNull(); }
  // The picture held, and where it was last drawn in the box.
  const QImage& Imagen() const { return imagen_; }
  articulos_super::AjusteImagen Dibujo() const { return dibujo_; }

  // The handlers, named after their events.
  void CmdBuscar_Click();
  void CmdPegar_Click();
  void CmdAbrir_Click();
  void imglogo_DblClick();
  void cmdQuitar_Click();
  void cmdDescargar_Click();
  void txtCodigoBarra_KeyPress(int KeyAscii);
  void txtCodigoBarra_LostFocus();
  void CmdSubirWeb_Click();
  void cmdCopiarImagen_Click();
  void CmdGoogle_Click();
  void CmdImagenes_Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void ponerRuta(const QString& ruta);
  void subirCarrito(bool avisar);
  QString origenImagen() const;
  QString codigoArticulo() const;
  void noDisponible(const QString& que);

  std::unique_ptr<corwprint::DialogoArchivo> mDialogoArchivo;  // made on first use
  Campos campos_;
  QString mRutaImagenes;
  QImage imagen_;
  articulos_super::AjusteImagen dibujo_;
  articulos_super::ImagenesPendientesSuper pendientes_;
};
