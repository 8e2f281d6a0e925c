// The picture panel's commands: a picture chosen, pasted or downloaded by
// barcode; removed (its files go when the article is saved); sent to the web
// shop, given to other articles, shown enlarged; opened and searched for on
// the web through the desktop.
#include "articles_super/widgets/PanelImagenSuper.h"

#include "articles/ArchivosImagen.h"
#include "articles/AsignacionImagen.h"
#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"
#include "articles/widgets/FrmImgNew.h"
#include "articles/ImagenesWeb.h"
#include "config/Cfg.h"
#include "data/Accesos.h"

#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QUrl>

namespace {

using accesos::util;

QString panelTexto(const QLineEdit* caja) { return caja ? caja->text() : QString(); }

}  // namespace

PanelImagenSuper::~PanelImagenSuper() = default;

// The picture path field as a file (a stored name lies in the picture folder).
QString PanelImagenSuper::origenImagen() const {
  return articulos::OrigenImagen(vb::Trim(panelTexto(campos_.RutaImagen)), mRutaImagenes);
}

// The picture in place under the article's code with its thumbnails, then
// its upload to the web shop. Run after a picture is chosen or pasted, where
// a shop that is not set up or not reached is no concern of the user's, and
// by "Subir Carrito", which tells it.
void PanelImagenSuper::subirCarrito(bool avisar) {
  const QString codigo = codigoArticulo();
  const QString origen = origenImagen();
  // A new article without a code yet has no name to file it under: the
  // picture stays where it is, named by the picture-path field. Asked for,
  // the filing tells why not.
  if (!avisar && (codigo.isEmpty() || origen.isEmpty())) return;
  bool error = false;
  QString mensaje;
  if (!articulos::SubirImagenArticulo(origen, codigo, error, mensaje)) return;
  // The article's files now hold the new picture: "Quitar" has nothing left to delete.
  pendientes_.Limpiar();
  if (error && avisar) ui::MsgBox(mensaje, ui::vbExclamation, QStringLiteral("Aviso al operador..."));
}

void PanelImagenSuper::CmdBuscar_Click() {
  if (!mDialogoArchivo) mDialogoArchivo = std::make_unique<corwprint::DialogoArchivo>();
  corwprint::DialogoArchivo& d = *mDialogoArchivo;
  d.FiltroArchivos = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
  d.TituloDialogo = QStringLiteral("Buscar Archivos");
  d.IndiceFiltro = 1;
  d.OpcionDialogo = true;
  d.NombreArchivo.clear();
  d.MostrarAbrir(this);
  const QString ruta = vb::Trim(d.NombreArchivo);
  if (ruta.isEmpty()) return;
  ponerRuta(ruta);
  AsignarFoto(ruta);
  mImagenModificada = true;
  // A file that is no picture was told by AsignarFoto; it is not filed.
  if (TieneImagen()) subirCarrito(false);
}

void PanelImagenSuper::CmdPegar_Click() {
  mImagenModificada = true;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("CmdPegar_Click")); });
  QImage pegada;
  QString ruta;
  e.run([&] {
    pegada = QApplication::clipboard()->image();
    if (pegada.isNull()) vb::Raise(vb::errInvalidPicture, QStringLiteral("No hay una imagen en el portapapeles"));
  });
  e.run([&] {
    ruta = articulos_super::ArchivoPegado(mRutaImagenes, codigoArticulo());
    if (ruta.isEmpty()) vb::Raise(vb::errPathFileAccess, QStringLiteral("Error de acceso a la ruta o el archivo"));
  });
  e.run([&] {
    if (!articulos_super::GuardarImagen(pegada, ruta)) vb::Raise(vb::errPathFileAccess, QStringLiteral("No se pudo guardar ") + ruta);
  });
  e.run([&] { ponerRuta(ruta); });
  e.run([&] { AsignarFoto(ruta); });
  e.run([&] {
    if (TieneImagen()) subirCarrito(false);
  });
}

void PanelImagenSuper::CmdAbrir_Click() {
  const QString ruta = vb::Trim(panelTexto(campos_.RutaImagen));
  if (ruta.isEmpty()) return;
  // The path is data: a web address is opened as one, anything else only as
  // a file the desktop shows (never a program started); a relative path
  // lies under the program folder.
  QString destino = ruta;
  const QString esquema = QUrl(ruta, QUrl::StrictMode).scheme().toLower();
  if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) {
    QString archivo = articulos::RutaEnDisco(ruta);
    if (QDir::isRelativePath(archivo)) archivo = QDir(vb::App::Path()).filePath(archivo);
    const QFileInfo info(archivo);
    if (!info.isFile()) {
      ui::MsgBox(QStringLiteral("No existe el archivo ") + ruta, ui::vbInformation,
                 QStringLiteral("Aviso al operador..."));
      return;
    }
    destino = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
  }
  if (corwprint::InfoSistema::instancia().EjecutarArchivo(this, QStringLiteral("open"), destino) <= 32)
    ui::MsgBox(QStringLiteral("No se pudo abrir ") + ruta, ui::vbInformation, QStringLiteral("Aviso al operador..."));
}

void PanelImagenSuper::imglogo_DblClick() {
  if (vb::Trim(panelTexto(campos_.RutaImagen)).isEmpty()) return;
  FrmImgNew visor(this);
  visor.pImagen = origenImagen();
  ui::ShowModal(&visor, this);
}

void PanelImagenSuper::cmdQuitar_Click() {
  if (ui::MsgBox(QStringLiteral("Confirma quitar la imagen de este articulo?\nSus archivos se borran al grabar el articulo."),
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Aviso al operador...")) != ui::vbYes)
    return;
  imagen_ = QImage();
  dibujo_ = {};
  imglogo->clear();
  PicLogo->clear();
  if (campos_.RutaImagen) campos_.RutaImagen->clear();
  pendientes_.Quitar(mRutaImagenes, codigoArticulo());
}

void PanelImagenSuper::cmdDescargar_Click() {
  if (grabando && grabando()) return;
  LblMensaje->show();
  LblMensaje->setText(QStringLiteral("Descargando imagen..."));
  QString barra = campos_.CodigoBarra ? campos_.CodigoBarra->text() : txtCodigoBarra->text();
  if (vb::Trim(barra).isEmpty())
    barra = ui::InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
  barra = vb::Trim(barra);
  if (barra.isEmpty()) {
    LblMensaje->setText(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
    return;
  }
  if (campos_.CodigoBarra) articulos::MostrarTexto(campos_.CodigoBarra, barra);
  const QString servidor = articulos_super::ServidorImagenesCodigoBarra();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const articulos_super::DescargaImagen r =
      articulos_super::DescargarImagenCodigoBarra(servidor, mRutaImagenes, codigoArticulo(), barra);
  QApplication::restoreOverrideCursor();
  switch (r.estado) {
    case articulos_super::EstadoDescarga::SinServidor:
      LblMensaje->setText(QStringLiteral("No hay servidor de imágenes configurado (ServidorImagenesCodigoBarra)."));
      return;
    case articulos_super::EstadoDescarga::NoEncontrada:
      LblMensaje->setText(QStringLiteral("No se encontro la imagen para el Codigo ") + barra);
      return;
    case articulos_super::EstadoDescarga::NoGuardada:
      LblMensaje->setText(QStringLiteral("No se pudo guardar la imagen del Codigo ") + barra);
      return;
    case articulos_super::EstadoDescarga::Descargada:
      break;
  }
  LblMensaje->setText(QStringLiteral("Imagen descargada con exito..."));
  imagen_ = r.imagen;
  imglogo->setPixmap(QPixmap::fromImage(imagen_));
  imglogo->setToolTip(r.archivo);
  Escalar_Imagen();
  ponerRuta(r.archivo);
  // The article's files hold the downloaded picture: nothing left to delete.
  pendientes_.Limpiar();
}

void PanelImagenSuper::txtCodigoBarra_KeyPress(int KeyAscii) {
  if (KeyAscii == 13) txtCodigoBarra_LostFocus();
}

void PanelImagenSuper::txtCodigoBarra_LostFocus() {
  if (campos_.CodigoBarra) articulos::MostrarTexto(campos_.CodigoBarra, txtCodigoBarra->text());
  if (!TieneImagen()) cmdDescargar_Click();
}

void PanelImagenSuper::CmdSubirWeb_Click() { subirCarrito(true); }

void PanelImagenSuper::cmdCopiarImagen_Click() {
  articulos::AsignarImagenArticulos(origenImagen(), mRutaImagenes, codigoArticulo(), this);
}

void PanelImagenSuper::CmdGoogle_Click() {
  corwprint::InfoSistema::instancia().EjecutarArchivo(
      this, QStringLiteral("open"), articulos_super::DireccionBusquedaWeb(panelTexto(campos_.Descripcion)), QString(),
      QString(), 0);
}

void PanelImagenSuper::CmdImagenes_Click() {
  if (!consultarArticulo) {
    noDisponible(QStringLiteral("Ver Imagenes"));
    return;
  }
  const QString clave = QStringLiteral("_ConsultaArticuloConImagenAUX") + sesion().gUsuarioLogeado;
  GrabaCfg(clave, vb::Variant(QStringLiteral("SI")));
  consultarArticulo();
  GrabaCfg(clave, vb::Variant(QStringLiteral("NO")));
}
