// The article's picture on save: filed in the picture folder under the
// article's code as a jpg, with five thumbnail sizes the lists and the shop
// read (thumbs0, the largest, to thumbs4, the one the window shows).
#include "articles/frmMA_Articulos.h"

#include "articles/CargaArticulo.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

#include <array>

namespace {

constexpr std::array<int, 5> kLadoMiniatura = {400, 300, 200, 150, 100};

QString archivoEn(const QString& carpeta, const QString& nombre) { return QDir(carpeta).filePath(nombre); }

}  // namespace

QString frmMA_Articulos::ArchivaImagen(const QString& ruta) {
  QString configurada = mRutaImagenes;
  const QString carpeta = articulos::RutaCompletaImagenes(configurada);
  // Without a picture folder there is nowhere to file a picture, nor any to remove.
  if (carpeta.isEmpty()) return {};
  const QString codigo = vb::Trim(campoPorDato(QStringLiteral("IdArticulo"))->text());
  if (codigo.isEmpty() || codigo.contains(u'/') || codigo.contains(u'\\')) return {};

  if (ruta.isEmpty()) {
    for (int i = 4; i >= -1; --i) {
      const QString dir = i < 0 ? carpeta : archivoEn(carpeta, QStringLiteral("thumbs%1").arg(i));
      for (const char* ext : {"jpg", "jpeg", "bmp", "gif", "png"})
        QFile::remove(archivoEn(dir, codigo + u'.' + QLatin1String(ext)));
    }
    return {};
  }

  // A stored name is relative to the picture folder.
  const QString origen = QFileInfo(ruta).isAbsolute() ? ruta : archivoEn(carpeta, ruta);
  QImage imagen(origen);
  if (imagen.isNull()) return {};
  const QString nombre = codigo + QStringLiteral(".jpg");
  if (!QDir().mkpath(carpeta) || !imagen.save(archivoEn(carpeta, nombre), "JPG")) return {};
  for (int i = 0; i < static_cast<int>(kLadoMiniatura.size()); ++i) {
    const QString dir = archivoEn(carpeta, QStringLiteral("thumbs%1").arg(i));
    QDir().mkpath(dir);
    const int lado = kLadoMiniatura[i];
    const QImage chica = imagen.width() > lado || imagen.height() > lado
                             ? imagen.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : imagen;
    chica.save(archivoEn(dir, nombre), "JPG");
  }
  return nombre;
}
