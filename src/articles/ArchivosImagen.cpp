#include "articles/ArchivosImagen.h"

#include "platform/net/HttpClient.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <array>

namespace articulos {

namespace {

// The longest side of each thumbnail size, thumbs0 the smallest.
constexpr std::array<int, 5> kLadoMiniaturaArchivo{48, 96, 160, 320, 640};
const std::array<QString, 5> kExtensionesImagenArchivo{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                          QStringLiteral("gif"), QStringLiteral("png")};

QString carpetaConSeparador(const QString& carpeta) {
  if (carpeta.isEmpty() || carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) return carpeta;
  return carpeta + u'/';
}

QString nombreImagenArchivo(const QString& codigo, int indice) {
  QString n = vb::Trim(codigo);
  if (indice != 0) n += u'_' + QString::number(indice);
  return n;
}

QString carpetaMiniaturasArchivo(const QString& carpeta, int i) { return carpeta + QStringLiteral("thumbs") + QString::number(i); }

}  // namespace

bool GenerarMiniaturas(QString& carpeta, const QString& origen, const QString& codigo, int indice, QString& guardado,
                       bool jpg) {
  carpeta = carpetaConSeparador(carpeta);
  // The picture is read first: a file that is no picture is never filed
  // as the article's.
  QImageReader lector(origen);
  lector.setDecideFormatFromContent(true);
  const QImage imagen = lector.read();
  if (imagen.isNull()) return false;
  const QString extension = jpg ? QStringLiteral("jpg") : QFileInfo(origen).suffix().toLower();
  if (extension.isEmpty()) return false;
  const QString nombre = nombreImagenArchivo(codigo, indice) + u'.' + extension;
  const QString destino = carpeta + nombre;
  if (!QDir().mkpath(carpeta)) return false;
  if (QFileInfo(origen).absoluteFilePath() != QFileInfo(destino).absoluteFilePath()) {
    // Written in the format its name says, whatever the source's was.
    if (!imagen.save(destino, extension.toLatin1().constData())) return false;
  }
  for (int i = 0; i < int(kLadoMiniaturaArchivo.size()); ++i) {
    const QString c = carpetaMiniaturasArchivo(carpeta, i);
    if (!QDir().mkpath(c)) return false;
    const int lado = kLadoMiniaturaArchivo[std::size_t(i)];
    const QImage chica = imagen.width() > lado || imagen.height() > lado
                             ? imagen.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : imagen;
    if (!chica.save(c + u'/' + nombre, extension.toLatin1().constData())) return false;
  }
  guardado = destino;
  return true;
}

bool BorrarImagenesArticulo(const QString& carpeta, const QString& codigo, int indice) {
  const QString base = carpetaConSeparador(carpeta);
  const QString nombre = nombreImagenArchivo(codigo, indice);
  if (nombre.isEmpty()) return true;
  bool todo = true;
  for (const QString& ext : kExtensionesImagenArchivo) {
    QStringList archivos{base + nombre + u'.' + ext};
    for (int i = 4; i >= 0; --i) archivos << carpetaMiniaturasArchivo(base, i) + u'/' + nombre + u'.' + ext;
    for (const QString& a : archivos)
      if (QFile::exists(a) && !QFile::remove(a)) todo = false;
  }
  return todo;
}

QString QuitarExtensionImagen(QString& nombre) {
  QString final;
  if (nombre.endsWith(QLatin1String(".jpeg"))) {
    nombre.chop(5);
  } else {
    for (const QLatin1String e : {QLatin1String(".bmp"), QLatin1String(".jpg"), QLatin1String(".png"),
                                QLatin1String("jpeg"), QLatin1String(".gif")}) {
    if (nombre.endsWith(e)) {
      final = nombre.right(e.size());
      nombre.chop(e.size());
      break;
    }
    }
  }
  nombre.replace(u'.', u'_');
  nombre += final;
  return nombre;
}

QImage DescargaImagenCodigoBarra(const QString& servidor, const QString& codigoBarra) {
  QString base = vb::Trim(servidor);
  if (base.isEmpty() || vb::Trim(codigoBarra).isEmpty()) return {};
  if (!base.endsWith(u'/')) base += u'/';
  // The barcode is typed text: encoded, it can only name a file of the
  // server's picture folder.
  const QString direccion = base + QStringLiteral("UPC/") +
                            QString::fromLatin1(QUrl::toPercentEncoding(vb::Trim(codigoBarra))) + QStringLiteral(".png");
  net::HttpClient cliente;
  const net::HttpResponse r = cliente.get(direccion);
  QImage imagen;
  if (r.ok && r.status == 200) imagen.loadFromData(r.body);
  return imagen;
}

}  // namespace articulos
