#include "articles_super/ImagenArticuloSuper.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"
#include "articles/quick/ServicioProductos.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QUrl>

namespace articulos_super {

namespace {

using accesos::util;

// The picture folder made absolute, with its trailing separator; empty when
// the setting names none.
QString imgsupCarpeta(const QString& rutaImagenes) {
  QString ruta = vb::Trim(rutaImagenes);
  const QString carpeta = articulos::RutaCompletaImagenes(ruta);
  return carpeta.isEmpty() ? carpeta : util().ConBarra(carpeta);
}

// A code that names one file of the picture folder, never one outside it.
bool imgsupCodigoUtilizable(const QString& codigo) {
  return !codigo.isEmpty() && articulos::SoloNombreArchivo(codigo) == codigo;
}

bool imgsupExiste(const QString& archivo) { return common::ArchivoExiste(articulos::RutaEnDisco(archivo)); }

QByteArray imgsupFormato(const QString& archivo) {
  const QString e = QFileInfo(articulos::RutaEnDisco(archivo)).suffix().toLower();
  if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) return "JPEG";
  if (e == QLatin1String("bmp") || e == QLatin1String("png") || e == QLatin1String("gif")) return e.toUpper().toLatin1();
  return {};
}

// Whether the stored path names `archivo`: as a name in the picture folder,
// as a path from the program folder, or as a whole path.
bool imgsupNombraA(const QString& guardada, const QString& carpeta, const QString& archivo) {
  const QString g = articulos::RutaEnDisco(vb::Trim(guardada));
  if (g.isEmpty()) return false;
  const QString buscado = QFileInfo(articulos::RutaEnDisco(archivo)).canonicalFilePath();
  QString desdePrograma = vb::Trim(guardada);
  for (const QString& c : {g, QDir(articulos::RutaEnDisco(carpeta)).filePath(g),
                           articulos::RutaEnDisco(articulos::RutaCompletaImagenes(desdePrograma))}) {
    const QFileInfo f(c);
    if (f.isAbsolute() && f.exists() && f.canonicalFilePath() == buscado) return true;
  }
  return false;
}

}  // namespace

ImagenDelArticulo BuscaImagenArticulo(const QString& rutaImagenes, const QString& idArticulo,
                                      const QString& rutaImagen) {
  ImagenDelArticulo r;
  const QString codigo = vb::Trim(idArticulo);
  const QString carpeta = imgsupCarpeta(rutaImagenes);
  if (carpeta.isEmpty() || !imgsupCodigoUtilizable(codigo)) return r;
  const QString separador = carpeta.right(1);
  if (!vb::Trim(rutaImagen).isEmpty()) {
    for (const char* ext : {".bmp", ".jpg"}) {
      const QString archivo = carpeta + QStringLiteral("thumbs4") + separador + codigo + QLatin1String(ext);
      if (imgsupExiste(archivo)) {
        r.archivo = archivo;
        return r;
      }
    }
  }
  for (const char* ext : {".bmp", ".jpg"}) {
    const QString archivo = carpeta + codigo + QLatin1String(ext);
    if (imgsupExiste(archivo)) {
      r.archivo = archivo;
      // A stored path that names this very file stays as it was filed: only
      // a path that names none (or another file) is replaced by the one found.
      r.enCarpeta = !imgsupNombraA(rutaImagen, carpeta, archivo);
      return r;
    }
  }
  return r;
}

AjusteImagen AjustarTamanioImagen(float ancho, float alto, float cajaAncho, float cajaAlto) {
  AjusteImagen a;
  articulos::AjustarMiniatura(ancho, alto, cajaAncho, cajaAlto, a.ancho, a.alto);
  a.x = (cajaAncho - a.ancho) / 2;
  a.y = (cajaAlto - a.alto) / 2;
  return a;
}

QImage DibujoAjustado(const QImage& imagen, int cajaAncho, int cajaAlto, const QColor& fondo) {
  QImage caja(std::max(1, cajaAncho), std::max(1, cajaAlto), QImage::Format_RGB32);
  caja.fill(fondo);
  if (imagen.isNull()) return caja;
  const AjusteImagen a = AjustarTamanioImagen(float(imagen.width()), float(imagen.height()), float(cajaAncho),
                                              float(cajaAlto));
  QPainter p(&caja);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(a.x, a.y, a.ancho, a.alto), imagen);
  return caja;
}

QString ArchivoDescarga(const QString& rutaImagenes, const QString& idArticulo) {
  const QString codigo = vb::Trim(idArticulo);
  const QString carpeta = imgsupCarpeta(rutaImagenes);
  if (carpeta.isEmpty() || !imgsupCodigoUtilizable(codigo)) return {};
  return carpeta + codigo + QStringLiteral(".jpg");
}

QString ArchivoPegado(const QString& rutaImagenes, const QString& idArticulo) {
  QString codigo = vb::Trim(idArticulo);
  const QString carpeta = imgsupCarpeta(rutaImagenes);
  if (carpeta.isEmpty() || !imgsupCodigoUtilizable(codigo)) return {};
  return carpeta + QStringLiteral("TMP_") + articulos::QuitarExtensionImagen(codigo) + QStringLiteral(".jpg");
}

QString DireccionBusquedaWeb(const QString& descripcion) {
  // Blanks kept apart from the encoding, then each one a "+".
  QString q = QString::fromLatin1(QUrl::toPercentEncoding(vb::Trim(descripcion), " "));
  q.replace(u' ', u'+');
  return QStringLiteral("https://www.google.com/search?q=") + q;
}

bool GuardarImagen(const QImage& imagen, const QString& archivo) {
  const QByteArray formato = imgsupFormato(archivo);
  if (imagen.isNull() || formato.isEmpty()) return false;
  QImage escrita = imagen;
  if (formato == "JPEG" || formato == "BMP") {
    // No transparency in these: what is see-through lies on white.
    escrita = QImage(imagen.size(), QImage::Format_RGB32);
    escrita.fill(Qt::white);
    QPainter(&escrita).drawImage(0, 0, imagen);
  }
  const QString ruta = articulos::RutaEnDisco(archivo);
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QSaveFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (!escrita.save(&f, formato.constData())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

QString ServidorImagenesCodigoBarra() { return vb::Trim(Cfg(QStringLiteral("ServidorImagenesCodigoBarra"))); }

DescargaImagen DescargarImagenCodigoBarra(const QString& servidor, const QString& rutaImagenes,
                                          const QString& idArticulo, const QString& codigoBarra) {
  DescargaImagen r;
  if (vb::Trim(servidor).isEmpty()) {
    r.estado = EstadoDescarga::SinServidor;
    return r;
  }
  r.imagen = articulos::DescargaImagenCodigoBarra(servidor, codigoBarra);
  if (r.imagen.isNull()) return r;
  r.estado = EstadoDescarga::NoGuardada;
  const QString codigo = vb::Trim(idArticulo);
  const QString kept = ArchivoDescarga(rutaImagenes, codigo);
  if (kept.isEmpty()) return r;
  const QString temporal = imgsupCarpeta(rutaImagenes) + QStringLiteral("TMP_") + codigo + QStringLiteral(".jpg");
  if (!GuardarImagen(r.imagen, temporal)) return r;
  // Filed as every article picture is: under the code, with its thumbnails.
  QString carpeta = vb::Trim(rutaImagenes);
  const articulos::ImagenArchivada archivada = articulos::ArchivarImagen(carpeta, temporal, codigo, 0, true);
  QFile::remove(articulos::RutaEnDisco(temporal));
  if (!archivada.hecho) return r;
  r.estado = EstadoDescarga::Descargada;
  r.archivo = kept;
  return r;
}

void ImagenesPendientesSuper::Quitar(const QString& rutaImagenes, const QString& idArticulo) {
  carpeta_ = rutaImagenes;
  codigo_ = vb::Trim(idArticulo);
}

void ImagenesPendientesSuper::Limpiar() {
  carpeta_.clear();
  codigo_.clear();
}

bool ImagenesPendientesSuper::Aplicar() {
  const bool borrado = !codigo_.isEmpty() && articulos::BorrarImagenesArticulo(carpeta_, codigo_, 0);
  Limpiar();
  return borrado;
}

}  // namespace articulos_super
