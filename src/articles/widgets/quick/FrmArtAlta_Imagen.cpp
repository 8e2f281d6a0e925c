// The quick creation window's picture: chosen, pasted, downloaded by
// barcode, removed, and fitted into its box.
#include "articles/widgets/quick/FrmArtAlta.h"

#include "articles/ArchivosImagen.h"
#include "config/Cfg.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

QString FrmArtAlta::carpetaTemporal() const {
  const QString temp = qEnvironmentVariable("Temp");
  if (!temp.isEmpty()) return temp;
  return QDir::tempPath();
}

// A picture of the article's own, in the picture folder: "TMP_" and the name.
QString FrmArtAlta::archivoTemporal(const QString& nombre) const {
  QString carpeta = CarpetaImagenes;
  if (QDir::isRelativePath(carpeta)) carpeta = QDir(qEnvironmentVariable("ZKR_HOME", QApplication::applicationDirPath())).filePath(carpeta);
  QDir().mkpath(carpeta);
  return QDir(carpeta).filePath(QStringLiteral("TMP_") + articulos::SoloNombreArchivo(nombre) + QStringLiteral(".jpg"));
}

void FrmArtAlta::Escalar_Imagen() {
  const QPixmap foto = imglogo->pixmap();
  if (foto.isNull()) return;
  PicLogo->clear();
  // Fitted into the box, never enlarged.
  const QSize caja = PicLogo->size();
  PicLogo->setPixmap(foto.width() <= caja.width() && foto.height() <= caja.height()
                         ? foto
                         : foto.scaled(caja, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmArtAlta::AsignarFoto(const QString& ruta) {
  const QPixmap foto(ruta);
  if (!QFileInfo::exists(ruta) || foto.isNull()) {
    imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
    imglogo->clear();
    PicLogo->clear();
    return;
  }
  imglogo->setPixmap(foto);
  imglogo->setToolTip(ruta);
  Escalar_Imagen();
}

void FrmArtAlta::CmdBuscar1_Click() {
  const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Buscar Archivos"), CarpetaImagenes,
                                                    QStringLiteral("Archivos de Imagenes (*.bmp *.wmf *.jpg *.gif *.ico *.png)"));
  if (ruta.isEmpty()) return;
  campo(QStringLiteral("RutaImagen"))->setText(vb::Trim(ruta));
  AsignarFoto(vb::Trim(ruta));
}

void FrmArtAlta::CmdPegar_Click() {
  const QImage imagen = QApplication::clipboard()->image();
  if (imagen.isNull()) return;
  QString nombre = vb::Trim(txtFields[0]->text());
  const QString archivo = archivoTemporal(articulos::QuitarExtensionImagen(nombre));
  // Written in the format its name says.
  if (!imagen.save(archivo, "JPG")) return;
  campo(QStringLiteral("Rutaimagen"))->setText(archivo);
  AsignarFoto(archivo);
}

QUrl FrmArtAlta::UrlBusquedaWeb(const QString& descripcion) {
  QUrl url(QStringLiteral("https://www.google.com/search"));
  // Blanks as "+", every other character that is not plain text encoded, so
  // that "A&B 50%" is searched whole.
  const QString texto = QString::fromLatin1(QUrl::toPercentEncoding(vb::Trim(descripcion), " ")).replace(u' ', u'+');
  url.setQuery(QStringLiteral("q=") + texto, QUrl::StrictMode);
  return url;
}

void FrmArtAlta::CmdGoogle_Click() { QDesktopServices::openUrl(UrlBusquedaWeb(txtFields[1]->text())); }

void FrmArtAlta::CmdQuitar1_Click() {
  imglogo->clear();
  PicLogo->clear();
  campo(QStringLiteral("RutaImagen"))->clear();
}

void FrmArtAlta::DescargarImagen() {
  lblMensaje->setText(QStringLiteral("Descargando imagen..."));
  QLineEdit* barra = campo(QStringLiteral("Codigo"));
  QString codigo = barra->text();
  if (vb::Trim(codigo).isEmpty()) codigo = ui::InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
  codigo = vb::Trim(codigo);
  if (codigo.isEmpty()) {
    lblMensaje->setText(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
    return;
  }
  barra->setText(codigo);
  const QImage imagen =
      articulos::DescargaImagenCodigoBarra(Cfg(QStringLiteral("ServidorImagenesCodigoBarra")), codigo);
  if (imagen.isNull()) {
    lblMensaje->setText(QStringLiteral("No se encontro la imagen para el Codigo ") + codigo);
    return;
  }
  // Only shown: the article's picture stays as it was.
  lblMensaje->setText(QStringLiteral("Imagen descargada con exito..."));
  PicLogo->setPixmap(QPixmap::fromImage(imagen));
}
