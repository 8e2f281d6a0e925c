#include "DibujaPorcentaje.h"

#include "platform/ui/VbColor.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace common {

void DibujaPorcentaje(QLabel* Picture, const vb::Variant& Porcentaje, std::int32_t Color, const QString& Texto) {
  if (!Picture) vb::Raise(vb::errObjectVarNotSet);
  const double porcentaje = Porcentaje.toDouble();
  const QString leyenda = Texto + u' ' + vb::Format(Porcentaje, QStringLiteral("###")) + u'%';
  const QSize tamano = Picture->size().expandedTo(QSize(1, 1));
  QPixmap dibujo(tamano);
  dibujo.fill(Picture->palette().color(Picture->backgroundRole()));
  QPainter p(&dibujo);
  p.setFont(Picture->font());
  p.setPen(Picture->palette().color(Picture->foregroundRole()));
  // The scale is 100 units across: the caption centred, then the bar drawn
  // with the not-xor pen so the caption stays readable where it is covered.
  const QFontMetrics fm(Picture->font());
  const int x = (tamano.width() - fm.horizontalAdvance(leyenda)) / 2;
  const int y = (tamano.height() - fm.height()) / 2 + fm.ascent();
  p.drawText(x, y, leyenda);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  const int ancho = static_cast<int>(tamano.width() * porcentaje / 100.0 + 0.5);
  p.fillRect(QRect(0, 0, ancho, tamano.height()), ui::ColorFromVb(Color));
  p.end();
  Picture->setPixmap(dibujo);
  Picture->repaint();
}

}  // namespace common
