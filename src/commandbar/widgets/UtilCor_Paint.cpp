// Painting of the bar from the state the layout left in each slot's parts.
#include "UtilCor.h"

#include "commandbar/EstiloBarra.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace commandbar {

namespace {

constexpr double kTwips = ui::TwipsPerPixel;

QRectF enPixeles(const QRectF& twips) {
  return QRectF(twips.left() / kTwips, twips.top() / kTwips, twips.width() / kTwips, twips.height() / kTwips);
}

QPointF punto(const QRectF& surface, double x, double y) {
  return QPointF((surface.left() + x) / kTwips, (surface.top() + y) / kTwips);
}

QColor color(long c) { return ui::ColorFromVb(c); }

// Where a picture goes inside a box: shrunk to the target when larger (never
// enlarged) and centred in the box.
QRect encajar(QSize picture, QSizeF box, QSizeF target) {
  if (target.width() < 1) target.setWidth(box.width());
  if (target.height() < 1) target.setHeight(box.height());
  int w = picture.width();
  int h = picture.height();
  if (w > target.width() || h > target.height()) {
    double t = target.width() / w;
    if (h * t > target.height()) t = target.height() / h;
    w = std::max(1, int(std::lround(picture.width() * t)));
    h = std::max(1, int(std::lround(picture.height() * t)));
  }
  const int x = std::max(0, (int(box.width()) - w) / 2);
  const int y = std::max(0, (int(box.height()) - h) / 2);
  return QRect(x, y, w, h);
}

}  // namespace

void UtilCor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color(backColor_));
  if (relleno_.isValid()) p.fillRect(enPixeles(relleno_), color(FillerColor()));
  for (int i = 0; i <= partsBound_; ++i) DrawItem(p, i);
}

void UtilCor::DrawItem(QPainter& p, int slot) {
  const PartesItem& pa = parts_[size_t(slot)];
  const bool withIconFile = slot < itemCount_ && items_[size_t(slot)].HasIconFile;

  if (pa.PicItem.visible) {
    const QRectF box = enPixeles(pa.PicItem.rect);
    p.fillRect(box, color(pa.PicItem.backColor));
    if (!pa.picture.isNull()) {
      p.save();
      p.setClipRect(box);
      p.drawImage(box.topLeft(), pa.picture);
      p.restore();
    }
    if (pa.borderSingle) {
      p.setPen(QPen(Qt::black, 0));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box.adjusted(0, 0, -1, -1));
    }
    if (!withIconFile) {
      DrawCheckMark(p, slot, pa.PicItem.rect, pa.PicItem.backColor);
      DrawAttentionDot(p, slot, pa.PicItem.rect, pa.PicItem.backColor);
    }
  }

  if (pa.ImgIcon.visible) {
    p.fillRect(enPixeles(pa.ImgIcon.rect), color(pa.ImgIcon.backColor));
    DrawItemIcon(p, slot);
    if (withIconFile) {
      DrawCheckMark(p, slot, pa.ImgIcon.rect, pa.PicItem.backColor);
      DrawAttentionDot(p, slot, pa.ImgIcon.rect, pa.PicItem.backColor);
    }
  }

  if (pa.LblText.visible) {
    const QRectF r = enPixeles(pa.LblText.rect);
    // Over the tile the caption leaves the tile's marks in view.
    if (!pa.captionWrap) p.fillRect(r, color(pa.LblText.backColor));
    QFont font(captionFontName_);
    font.setPointSizeF(pa.captionPoints);
    p.setFont(font);
    p.setPen(color(pa.LblText.foreColor));
    int flags = pa.captionCentered ? Qt::AlignHCenter : Qt::AlignLeft;
    if (pa.captionWrap)
      flags |= Qt::AlignVCenter | Qt::TextWordWrap;
    else
      flags |= soloTitulo_ ? Qt::AlignVCenter : Qt::AlignTop;
    p.save();
    p.setClipRect(r);
    p.drawText(r, flags, pa.LblText.text);
    p.restore();
  }

  if (pa.LblBadge.visible) {
    const QRectF r = enPixeles(pa.LblBadge.rect);
    p.fillRect(r, color(pa.LblBadge.backColor));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // A wider stand-in for the badge font is narrowed until "99+" fits.
    for (double size = 8.25; size >= 5; size -= 0.25) {
      font.setPointSizeF(size);
      if (QFontMetricsF(font, this).horizontalAdvance(pa.LblBadge.text) <= r.width()) break;
    }
    p.setFont(font);
    p.setPen(color(pa.LblBadge.foreColor));
    p.drawText(r, Qt::AlignCenter, pa.LblBadge.text);
  }

  if (pa.LblBar.visible) p.fillRect(enPixeles(pa.LblBar.rect), color(pa.LblBar.backColor));
}

QImage UtilCor::PngImage(const QString& file) {
  if (!QFileInfo(file).isFile()) {
    pngCache_.remove(file);
    return {};
  }
  auto it = pngCache_.find(file);
  if (it == pngCache_.end()) it = pngCache_.insert(file, QImage(file));
  return it.value();
}

void UtilCor::DrawItemIcon(QPainter& p, int slot) {
  if (slot >= itemCount_ || !items_[size_t(slot)].HasIconFile) return;
  const BarItem& it = items_[size_t(slot)];
  QString file = IconFileForState(slot);
  if (file.isEmpty()) file = it.IconFile;
  if (file.isEmpty()) return;

  QImage picture;
  if (file.trimmed().endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) picture = PngImage(file);
  if (picture.isNull() && QFileInfo(file).isFile()) picture = QImage(file);
  if (picture.isNull()) picture = it.IconPicture;
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return;

  const QRectF surface = enPixeles(parts_[size_t(slot)].ImgIcon.rect);
  const QRect place = encajar(picture.size(), surface.size(), QSizeF(iconPx_, iconPx_));
  p.save();
  p.setClipRect(surface);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawImage(QRectF(surface.topLeft() + QPointF(place.topLeft()), QSizeF(place.size())), picture);
  p.restore();
}

void UtilCor::DrawCheckMark(QPainter& p, int slot, const QRectF& surface, long back) {
  if (slot >= itemCount_ || !CheckableAt(slot)) return;
  const double x0 = std::max(0.0, surface.width() - 244);
  const double y0 = 14;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRectF(punto(surface, x0 - 4, y0 - 4), punto(surface, x0 + 234, y0 + 234)), color(back));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(color(EstiloBarra::kCheckContorno), 0));
  p.drawRect(QRectF(punto(surface, x0, y0), punto(surface, x0 + 230, y0 + 230)));
  auto line = [&](long c, double ax, double ay, double bx, double by) {
    p.setPen(QPen(color(c), 0));
    p.drawLine(punto(surface, x0 + ax, y0 + ay), punto(surface, x0 + bx, y0 + by));
  };
  if (CheckedAt(slot)) {
    const long shadow = EstiloBarra::ShadeColor(back, -55);
    line(shadow, 45, 127, 85, 167);
    line(shadow, 85, 167, 179, 61);
    line(EstiloBarra::kCheckTrazo, 44, 126, 84, 166);
    line(EstiloBarra::kCheckTrazo, 84, 166, 178, 60);
    line(EstiloBarra::kCheckTrazo, 46, 128, 86, 168);
    line(EstiloBarra::kCheckTrazo, 86, 168, 180, 62);
  } else {
    const long faint = EstiloBarra::ShadeColor(back, 34);
    line(faint, 44, 126, 84, 166);
    line(faint, 84, 166, 178, 60);
  }
  p.restore();
}

void UtilCor::DrawAttentionDot(QPainter& p, int slot, const QRectF& surface, long back) {
  if (slot >= itemCount_) return;
  const BarItem& it = items_[size_t(slot)];
  if (!it.Attention || it.BadgeCount >= 1) return;
  const double cx = std::max(70.0, surface.width() - 98);
  const double cy = 98;
  const double r = 70 / kTwips;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor shadow = color(EstiloBarra::ShadeColor(back, -45));
  p.setPen(shadow);
  p.setBrush(shadow);
  p.drawEllipse(punto(surface, cx + 10, cy + 10), r, r);
  const QColor dot = color(it.AttentionColor);
  p.setPen(dot);
  p.setBrush(dot);
  p.drawEllipse(punto(surface, cx, cy), r, r);
  p.restore();
}

}  // namespace commandbar
