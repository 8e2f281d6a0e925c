#include "ImagenDemo.h"

#include "articles/ArchivosImagen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace initdb {

namespace {

// A gourd mate with its alpaca rim, the yerba and a steel straw.
QImage dibujoMate() {
  QImage imagen(300, 360, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath calabaza;
  calabaza.setFillRule(Qt::WindingFill);
  calabaza.addEllipse(QRectF(55, 130, 190, 200));
  calabaza.addEllipse(QRectF(85, 95, 130, 110));
  QLinearGradient marron(55, 0, 245, 0);
  marron.setColorAt(0, QColor(92, 52, 24));
  marron.setColorAt(0.4, QColor(168, 104, 52));
  marron.setColorAt(1, QColor(80, 44, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(marron);
  p.drawPath(calabaza.simplified());
  p.setBrush(QColor(96, 128, 48));
  p.drawEllipse(QRectF(92, 86, 116, 30));
  p.setPen(QPen(QColor(200, 200, 205), 9));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(88, 82, 124, 36));
  p.setPen(QPen(QColor(150, 150, 158), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(175, 100), QPointF(225, 18));
  return imagen;
}

// A round biscuit tin with its lid, a ribbon and a bow.
QImage dibujoLata() {
  QImage imagen(360, 300, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(28, 70, 140));
  p.drawRect(QRectF(50, 120, 260, 120));
  p.drawEllipse(QRectF(50, 200, 260, 80));
  p.setBrush(QColor(48, 98, 180));
  p.drawEllipse(QRectF(40, 80, 280, 90));
  p.setBrush(QColor(190, 30, 40));
  p.drawRect(QRectF(165, 125, 30, 150));
  p.drawEllipse(QRectF(130, 70, 50, 40));
  p.drawEllipse(QRectF(180, 70, 50, 40));
  p.setBrush(QColor(225, 190, 110));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(70 + i * 85, 185, 50, 40));
  return imagen;
}

}  // namespace

QString CarpetaImagenesDemo(const QString& carpetaPrograma) {
  return QDir(carpetaPrograma).filePath(QStringLiteral("Imagenes"));
}

bool EscribirImagenDemo(const QString& carpetaPrograma, QList<QPair<QString, QString>>* rutas, QString* error) {
  QTemporaryDir temporal;
  // Filed as the programs file them: under the demo's folder setting, taken
  // from the program folder, so the row names the file as a save would.
  qputenv("ZKR_HOME", QDir(carpetaPrograma).absolutePath().toLocal8Bit());
  const struct {
    const char* codigo;
    const char* guardado;  // the code as the row keeps it
    bool soloNombre;       // the article program's rows keep the file's name; the supermarket's, the filed path
    QImage (*dibujo)();
  } imagenes[] = {{"393", "                      393", true, dibujoMate}, {"S01", "S01", false, dibujoLata}};
  for (const auto& i : imagenes) {
    const QString codigo = QLatin1String(i.codigo);
    const QString origen = temporal.filePath(codigo + QStringLiteral(".png"));
    if (!temporal.isValid() || !i.dibujo().save(origen, "PNG")) {
      *error = QStringLiteral("No se pudo dibujar la imagen de demostración.");
      return false;
    }
    QString carpeta = QStringLiteral("Imagenes");
    const articulos::ImagenArchivada r = articulos::ArchivarImagen(carpeta, origen, codigo, 0, true);
    if (!r.hecho) {
      *error = r.mensaje;
      return false;
    }
    rutas->append({QLatin1String(i.guardado), i.soloNombre ? QFileInfo(articulos::RutaEnDisco(r.guardado)).fileName() : r.guardado});
  }
  return true;
}

}  // namespace initdb
