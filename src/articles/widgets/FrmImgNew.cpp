#include "articles/widgets/FrmImgNew.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"
#include "data/TratamientoErrores2.h"

#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmImgNew"));
  setWindowTitle(QStringLiteral("Ver imagen"));
  setStyleSheet(QStringLiteral("FrmImgNew { background: white; }"));
  resize(ui::TwipsToPixels(QSize(7590, 7215)));
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setGeometry(QRect(QPoint(0, 0), ui::TwipsToPixels(QSize(7575, 7215))));
}

void FrmImgNew::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Loaded once; showing the window again keeps its size and picture.
  if (!cargada_) Form_Load();
}

void FrmImgNew::Form_Load() {
  cargada_ = true;
  setWindowTitle(pImagen);
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("Load")); });
  e.run([&] {
    QString ruta = pImagen;
    QImageReader lector(articulos::RutaEnDisco(articulos::RutaCompletaImagenes(ruta)));
    lector.setDecideFormatFromContent(true);
    Image1 = lector.read();
    if (Image1.isNull()) throw vb::VbError(vb::errInvalidPicture, QStringLiteral("Imagen no valida: ") + pImagen);
  });
  e.run([&] { Escalar_Imagen(Image1, Picture1); });
}

void FrmImgNew::Escalar_Imagen(const QImage& imagen, QLabel* caja) {
  if (!caja || imagen.isNull()) return;
  const QSizeF lugar = caja->size();
  float w = 0;
  float h = 0;
  articulos::AjustarMiniatura(float(imagen.width()), float(imagen.height()), float(lugar.width()), float(lugar.height()),
                              w, h);
  dibujo_ = QRectF((lugar.width() - w) / 2, (lugar.height() - h) / 2, w, h);
  QPixmap superficie(caja->size());
  superficie.fill(Qt::white);
  QPainter p(&superficie);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(dibujo_, imagen);
  p.end();
  caja->setPixmap(superficie);
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Picture1->setGeometry(rect());
  Escalar_Imagen(Image1, Picture1);
}
