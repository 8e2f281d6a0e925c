#include "articles/ArchivosImagen.h"

#include "articles/CargaArticulo.h"
#include "common/Formato.h"
#include "common/Proporcion.h"
#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/net/HttpClient.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QUrl>
#include <array>

namespace articulos {

namespace {

using accesos::util;

struct Caja {
  int ancho, alto;
};
// thumbs0 to thumbs4.
constexpr std::array<Caja, 5> kCajasMiniatura{{{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}}};
const std::array<QString, 5> kExtensionesImagen{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                                QStringLiteral("gif"), QStringLiteral("png")};

QString carpetaMiniaturas(int i) { return QStringLiteral("thumbs") + QString::number(i); }

// The code and, for a numbered picture, "_" and the number as Str writes it
// (a blank where a minus would go).
QString nombreBase(const QString& codigo, int indice) {
  QString n = vb::Trim(codigo);
  if (indice != 0) n += u'_' + (indice > 0 ? QStringLiteral(" ") : QString()) + QString::number(indice);
  return n;
}

// A code that would reach outside the picture folder names no file of it.
bool codigoUtilizable(const QString& codigo) {
  const QString c = vb::Trim(codigo);
  return !c.isEmpty() && !c.contains(u'/') && !c.contains(u'\\') && c != QLatin1String(".") &&
         c != QLatin1String("..");
}

// The reader's name of the format a file of that extension holds.
QByteArray formatoDeExtension(const QString& extension) {
  const QString e = extension.toLower();
  return e == QLatin1String("jpg") ? QByteArray("jpeg") : e.toLatin1();
}

QImage sobreBlanco(const QImage& imagen) {
  if (!imagen.hasAlphaChannel()) return imagen.convertToFormat(QImage::Format_RGB32);
  QImage fondo(imagen.size(), QImage::Format_RGB32);
  fondo.fill(Qt::white);
  QPainter p(&fondo);
  p.drawImage(0, 0, imagen);
  return fondo;
}

int pixeles(float lado) { return std::max(1, static_cast<int>(vb::Round(lado))); }

}  // namespace

QString RutaEnDisco(const QString& ruta) {
  QString r = ruta;
  return r.replace(u'\\', u'/');
}

QString OrigenImagen(const QString& ruta, const QString& rutaImagenes) {
  if (ruta.isEmpty() || QFileInfo(RutaEnDisco(ruta)).isAbsolute()) return ruta;
  QString configurada = rutaImagenes;
  QString enPrograma = ruta;
  const QString enCarpeta = QDir(RutaEnDisco(RutaCompletaImagenes(configurada))).filePath(ruta);
  return QFileInfo::exists(enCarpeta) ? enCarpeta : RutaCompletaImagenes(enPrograma);
}

void AjustarMiniatura(float ancho, float alto, float cajaAncho, float cajaAlto, float& anchoFinal, float& altoFinal) {
  float w = ancho;
  float h = alto;
  // Each step brings one side to its box; two steps at most, the guard is
  // for sizes that are no numbers.
  for (int paso = 0; paso < 8 && (w > cajaAncho || h > cajaAlto); ++paso) {
    const bool anchoExcede = w > cajaAncho;
    const bool altoExcede = h > cajaAlto;
    if (anchoExcede && (!altoExcede || w >= h))
      common::ReduceProporcional(w, h, w - cajaAncho);
    else
      common::ReduceProporcional(h, w, h - cajaAlto);
  }
  anchoFinal = w;
  altoFinal = h;
}

ImagenArchivada ArchivarImagen(QString& carpeta, const QString& origen, const QString& codigo, int indice, bool jpg) {
  ImagenArchivada r;
  const QString extension = jpg ? QStringLiteral("jpg") : QFileInfo(RutaEnDisco(origen)).suffix();
  carpeta = util().ConBarra(carpeta);
  const QString nombre = carpeta + nombreBase(codigo, indice) + u'.' + extension;
  const QString noCargada = QStringLiteral("No se pudo cargar la imagen ") + origen;
  if (!codigoUtilizable(codigo) || extension.isEmpty() || vb::Trim(carpeta).isEmpty()) {
    r.mensaje = noCargada + QStringLiteral("\nen ") + nombre;
    return r;
  }
  QString copiaCarpeta = carpeta;
  const QString carpetaDisco = RutaEnDisco(util().ConBarra(RutaCompletaImagenes(copiaCarpeta)));
  QString copiaNombre = nombre;
  const QString destino = RutaEnDisco(RutaCompletaImagenes(copiaNombre));
  const QString fuente = RutaEnDisco(vb::Trim(origen));

  // Decoded once, before anything is written: the thumbnails come from it,
  // and a file that is no picture is never filed as the article's.
  QImageReader lector(fuente);
  lector.setDecideFormatFromContent(true);
  const QByteArray formatoOrigen = lector.format();
  const QImage imagen = lector.read();
  if (imagen.isNull() || imagen.width() <= 0 || imagen.height() <= 0) {
    r.mensaje = noCargada;
    return r;
  }

  const QFileInfo infoFuente(fuente);
  const QFileInfo infoDestino(destino);
  const bool enSuLugar = origen == nombre ||
                         QDir::cleanPath(infoFuente.absoluteFilePath()) == QDir::cleanPath(infoDestino.absoluteFilePath()) ||
                         (infoFuente.exists() && infoDestino.exists() &&
                          infoFuente.canonicalFilePath() == infoDestino.canonicalFilePath());

  QDir().mkpath(carpetaDisco);
  for (int i = 0; i < int(kCajasMiniatura.size()); ++i) QDir().mkpath(carpetaDisco + carpetaMiniaturas(i));

  bool copiado = false;
  if (!enSuLugar) {
    // Byte for byte when the source already holds what its new name says;
    // otherwise written in that format, so the name never lies about it.
    const QByteArray formato = formatoDeExtension(extension);
    const bool mismoFormato = formatoOrigen == formato;
    const bool escrito = mismoFormato ? common::CopiaArchivo(fuente, destino)
                                      : sobreBlanco(imagen).save(destino, formato.constData());
    if (!escrito) {
      QFile::remove(destino);
      r.mensaje = noCargada + QStringLiteral("\nen ") + nombre;
      return r;
    }
    copiado = true;
  }

  const QString archivoMiniatura = nombreBase(codigo, 0) + QStringLiteral(".bmp");
  const QImage base = sobreBlanco(imagen);
  for (int i = 0; i < int(kCajasMiniatura.size()); ++i) {
    float w = 0;
    float h = 0;
    AjustarMiniatura(float(imagen.width()), float(imagen.height()), float(kCajasMiniatura[std::size_t(i)].ancho),
                     float(kCajasMiniatura[std::size_t(i)].alto), w, h);
    const QImage chica = base.scaled(pixeles(w), pixeles(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString archivo = carpetaDisco + carpetaMiniaturas(i) + u'/' + archivoMiniatura;
    if (!chica.save(archivo, "BMP")) {
      if (copiado) QFile::remove(destino);
      r.mensaje = noCargada + QStringLiteral("\nen ") + archivo;
      return r;
    }
  }
  r.hecho = true;
  r.guardado = nombre;
  return r;
}

bool GenerarMiniaturas(QString& carpeta, const QString& origen, const QString& codigo, int indice, QString& guardado,
                       bool jpg) {
  const ImagenArchivada r = ArchivarImagen(carpeta, origen, codigo, indice, jpg);
  if (!r.hecho) {
    ui::MsgBox(r.mensaje, ui::vbOKOnly);
    return false;
  }
  guardado = r.guardado;
  return true;
}

bool BorrarImagenesArticulo(const QString& carpeta, const QString& codigo, int indice) {
  if (!codigoUtilizable(codigo)) return false;
  QString copia = carpeta;
  const QString base = RutaEnDisco(util().ConBarra(RutaCompletaImagenes(copia)));
  if (vb::Trim(base).isEmpty()) return false;
  QStringList archivos;
  for (const QString& ext : kExtensionesImagen) archivos << base + nombreBase(codigo, indice) + u'.' + ext;
  for (int i = int(kCajasMiniatura.size()) - 1; i >= 0; --i)
    archivos << base + carpetaMiniaturas(i) + u'/' + nombreBase(codigo, 0) + QStringLiteral(".bmp");
  bool borrado = false;
  for (const QString& a : archivos)
    if (common::ExisteArchivo(a) && QFile::remove(a)) borrado = true;
  return borrado;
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
