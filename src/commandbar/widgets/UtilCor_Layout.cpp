// Layout of the bar in twips, the look of each item state, hover and clicks.
#include "UtilCor.h"

#include "commandbar/EstiloBarra.h"
#include "commandbar/ItemsEstandar.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace commandbar {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

QString sinCortes(QString text) { return text.replace(QLatin1Char(' '), kNoBreakSpace); }

// Trimmed, with its line breaks made blanks.
QString captionEnUnaLinea(const QString& caption) {
  QString s = vb::Trim(caption);
  return s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString badgeText(int count) {
  if (count >= 100) return QStringLiteral("99+");
  if (count >= 1) return QString::number(count);
  return {};
}

}  // namespace

// ---------------------------------------------------------------- layout

void UtilCor::BeginUpdate() { ++updateDepth_; }

void UtilCor::EndUpdate() {
  if (updateDepth_ > 0) --updateDepth_;
  if (updateDepth_ == 0 && layoutPending_) {
    layoutPending_ = false;
    LayoutBar();
  }
}

int UtilCor::CountVisibleItems() const {
  int n = 0;
  for (int i = 0; i < itemCount_; ++i)
    if (items_[size_t(i)].Visible) ++n;
  return n;
}

void UtilCor::HideParts(int slot) {
  PartesItem& p = parts_[size_t(slot)];
  p.PicItem.visible = false;
  p.LblBar.visible = false;
  p.LblText.visible = false;
  p.LblBadge.visible = false;
  p.ImgIcon.visible = false;
}

void UtilCor::LayoutBar() {
  if (updateDepth_ >= 1) {
    layoutPending_ = true;
    return;
  }
  backColor_ = EffectiveNormalBackColor();
  relleno_ = QRectF();
  update();
  if (soloTitulo_) {
    LayoutCaptionsOnly();
    return;
  }

  const QRectF& box0 = parts_[0].PicItem.rect;
  const double W = box0.width() > 0 ? box0.width() : 540;
  double H = itemHeight_ > 0 ? itemHeight_ : box0.height();
  if (H <= 0) H = 480;
  const double innerW = ui::PixelsToTwips(width());
  const double innerH = ui::PixelsToTwips(height());
  const bool horizontal = autoOrientacion_ ? innerW >= innerH : horizontal_;

  if (horizontal && innerH > 975) relleno_ = QRectF(0, 975, innerW, innerH - 975);
  if (!horizontal && innerW > 1020) relleno_ = QRectF(1020, 0, innerW - 1020, innerH);

  double x = 120;
  double y;
  double step;
  if (horizontal) {
    y = topOffset_ - 60;
    step = W + 120 + itemGap_;
  } else {
    y = topOffset_ + 80;
    if (!showCaptions_) {
      step = itemGap_;
    } else {
      const int n = CountVisibleItems();
      double gap = 20;
      if (n > 1) {
        const double room = (innerH - 60 - (topOffset_ + 80) - n * H - n * 400.0) / (n - 1);
        if (room < 20) gap = room;
        if (gap < 0) gap = 0;
      }
      step = gap + 400 + itemGap_;
    }
  }
  const QString G = vb::UCase(vb::Trim(groupBreakAfterTag_));

  for (int i = 0; i <= partsBound_; ++i) {
    if (i >= itemCount_ || !items_[size_t(i)].Visible) {
      HideParts(i);
      continue;
    }
    PartesItem& p = parts_[size_t(i)];
    p.PicItem.rect = QRectF(x, y, W, H);
    p.LblBar.rect = QRectF(x, y, 60, H);
    PaintItemState(i);
    PlaceItemParts(i);
    double advance = horizontal ? step : H + step;
    if (groupGap_ > 0 && !G.isEmpty() && vb::UCase(items_[size_t(i)].Key) == G) advance += groupGap_;
    (horizontal ? x : y) += advance;
  }
}

void UtilCor::LayoutCaptionsOnly() {
  double R = itemHeight_ / 2.0;
  if (R <= 0) R = 300;
  R = std::clamp(R, 255.0, 420.0);
  const double D = std::max(15.0, double(itemGap_) + 90);
  const double M = std::max(690.0, double(ui::PixelsToTwips(width())) - 90);
  double x = 90;
  double y = 45;
  for (int i = 0; i <= partsBound_; ++i) {
    PartesItem& p = parts_[size_t(i)];
    if (i < itemCount_ && items_[size_t(i)].Visible) {
      PaintItemState(i);
      double C = CaptionChipWidth(i);
      if (C > M - 90) C = M - 90;
      if (x > 90 && x + C > M) {
        x = 90;
        y += R + 30;
      }
      p.PicItem.rect = QRectF(x, y, C, R);
      p.LblText.rect = QRectF(x, y, C, R);
      p.captionWrap = false;
      p.LblText.text = sinCortes(FitCaption(i, items_[size_t(i)].Caption, C - 30));
      p.LblText.visible = true;
      p.LblBar.visible = false;
      p.LblBadge.visible = false;
      p.PicItem.visible = false;
      x += C + D;
    } else {
      p.PicItem.visible = false;
      p.LblBar.visible = false;
      p.LblText.visible = false;
      p.LblBadge.visible = false;
    }
    p.ImgIcon.visible = false;
  }
}

void UtilCor::RedrawItem(int slot) {
  if (slot < 0 || slot >= itemCount_ || !items_[size_t(slot)].Visible) return;
  PaintItemState(slot);
  PlaceItemParts(slot);
  update();
}

bool UtilCor::ShowsIcon(int slot) const {
  if (soloTitulo_ || slot >= itemCount_) return false;
  const BarItem& it = items_[size_t(slot)];
  return it.HasIconFile || ItemsEstandar::StandardIndex(it.Key) >= 0;
}

void UtilCor::PaintItemState(int slot) {
  const BarItem& it = items_[size_t(slot)];
  PartesItem& p = parts_[size_t(slot)];
  bool active = slot == activeIndex_;
  bool hover = slot == hoverIndex_;
  const bool on = it.Enabled && enabled_;
  const bool iconLook = ShowsIcon(slot);
  const long normal = EffectiveNormalBackColor();
  const long strong = EffectiveActiveBackColor();
  if (CheckableAt(slot)) active = hover = false;

  long back;
  if (!on)
    back = EstiloBarra::ShadeColor(normal, -6);
  else if (estilo_ == 5 && active)
    back = EstiloBarra::ShadeColor(normal, -20);
  else if (estilo_ == 5 && hover)
    back = normal;
  else if (active || hover)
    back = strong;
  else
    back = normal;

  p.PicItem.backColor = back;
  p.LblBar.backColor = activeBarColor_;
  p.LblBar.visible = false;
  p.toolTip = it.ToolTip;

  p.LblText.backColor = back;
  p.captionPoints = baseCaptionSize_;
  p.captionCentered = true;
  if (!on)
    p.LblText.foreColor = soloTitulo_ ? EstiloBarra::kTextoDeshabilitadoSoloTitulo : EstiloBarra::kTextoDeshabilitado;
  else
    p.LblText.foreColor = active ? EstiloBarra::kTextoActivo : EstiloBarra::kTextoNormal;
  if (!iconLook) p.captionPoints = baseCaptionSize_ + 2;

  p.LblBadge.text = badgeText(it.BadgeCount);
  p.LblBadge.rect.setSize(QSizeF(240, 225));
  p.LblBadge.backColor = it.Attention ? it.AttentionColor : EstiloBarra::kBadgeFondo;
  p.LblBadge.foreColor = on ? EstiloBarra::kBadgeTexto : EstiloBarra::kBadgeTextoDeshabilitado;

  p.PicItem.visible = it.Visible;
  p.borderSingle = !iconLook;
  p.ImgIcon.backColor = back;
  p.ImgIcon.visible = it.Visible && it.HasIconFile;
  if (soloTitulo_) {
    p.PicItem.visible = false;
    p.ImgIcon.visible = false;
    p.LblBar.visible = false;
  }
}

void UtilCor::PlaceItemParts(int slot) {
  if (soloTitulo_) {
    ShowCaptionOnly(slot);
    return;
  }
  const BarItem& it = items_[size_t(slot)];
  PartesItem& p = parts_[size_t(slot)];
  const QRectF box = p.PicItem.rect;
  QFont font(captionFontName_);
  font.setPointSizeF(p.captionPoints);
  const double CH = std::max(400.0, QFontMetricsF(font, this).height() * ui::TwipsPerPixel + 45);

  if (it.HasIconFile) {
    p.LblText.rect = QRectF(box.left(), box.top() + box.height() + 10, box.width(), CH);
    p.captionWrap = false;
    p.LblText.visible = showCaptions_;
  } else {
    p.LblText.rect = box;
    p.captionWrap = true;
    p.captionCentered = true;
    p.LblText.visible = true;
  }
  p.LblText.text = p.captionWrap ? FitWrappedCaption(slot, it.Caption, p.LblText.rect.width() - 20, box.height())
                                 : sinCortes(FitCaption(slot, it.Caption, p.LblText.rect.width() - 20));
  p.LblBar.rect = QRectF(box.left() - 80, box.top(), 60, p.LblText.rect.bottom() - box.top());
  if (it.Attention && it.BadgeCount < 1)
    p.LblBadge.rect = QRectF(box.left() + box.width() - 210, box.top() + 60, 180, 180);
  else
    p.LblBadge.rect = QRectF(box.left() + box.width() - 315, box.top() + 75, 240, 225);
  p.LblBadge.visible = it.BadgeCount > 0;
  p.ImgIcon.rect = box;
}

void UtilCor::ShowCaptionOnly(int slot) {
  PartesItem& p = parts_[size_t(slot)];
  if (slot < itemCount_) {
    p.captionWrap = false;
    p.LblText.text = sinCortes(FitCaption(slot, items_[size_t(slot)].Caption, p.LblText.rect.width() - 30));
    p.LblText.visible = items_[size_t(slot)].Visible;
  }
  p.LblBar.visible = false;
  p.LblBadge.visible = false;
  p.PicItem.visible = false;
  p.ImgIcon.visible = false;
}

// ---------------------------------------------------------------- captions

double UtilCor::TextWidth(int slot, const QString& text) const {
  QFont font(captionFontName_);
  font.setPointSizeF(parts_[size_t(slot)].captionPoints);
  return QFontMetricsF(font, this).horizontalAdvance(text) * ui::TwipsPerPixel;
}

QString UtilCor::FitCaption(int slot, const QString& caption, double width) const {
  const QString s = captionEnUnaLinea(caption);
  if (s.isEmpty()) return {};
  if (TextWidth(slot, s) <= width) return s;
  const QString dots = QStringLiteral("...");
  for (qsizetype n = s.size(); n >= 1; --n) {
    const QString candidate = s.left(n) + dots;
    if (TextWidth(slot, candidate) <= width) return candidate;
  }
  return dots;
}

// A caption over its tile takes as many lines as the tile's height holds,
// broken between words, so that a two-word caption such as "Carga Rapida"
// reads whole where one line would cut it; only what still does not fit ends
// in "...". Each line keeps its blanks unbreakable so that it is drawn as
// laid out here.
QString UtilCor::FitWrappedCaption(int slot, const QString& caption, double width, double height) const {
  const QString oneLine = FitCaption(slot, caption, width);
  QFont font(captionFontName_);
  font.setPointSizeF(parts_[size_t(slot)].captionPoints);
  const double lineHeight = QFontMetricsF(font, this).lineSpacing() * ui::TwipsPerPixel;
  const int maxLines = lineHeight > 0 ? int(height / lineHeight) : 1;
  if (!oneLine.endsWith(QStringLiteral("...")) || maxLines < 2) return sinCortes(oneLine);

  const QString s = captionEnUnaLinea(caption);
  const QStringList words = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList lines;
  qsizetype w = 0;
  while (w < words.size()) {
    if (lines.size() == maxLines - 1) {
      // The last line takes the rest, shortened when it must be.
      lines << FitCaption(slot, words.mid(w).join(QLatin1Char(' ')), width);
      break;
    }
    QString line = words[w++];
    while (w < words.size() && TextWidth(slot, line + QLatin1Char(' ') + words[w]) <= width)
      line += QLatin1Char(' ') + words[w++];
    lines << FitCaption(slot, line, width);
  }
  for (QString& line : lines) line = sinCortes(line);
  return lines.join(QLatin1Char('\n'));
}

double UtilCor::CaptionChipWidth(int slot) const {
  const double w = TextWidth(slot, items_[size_t(slot)].Caption) + 420;
  return std::max(780.0, w);
}

// ---------------------------------------------------------------- mouse and focus

int UtilCor::SlotAt(const QPointF& pixel) const {
  const QPointF t = pixel * ui::TwipsPerPixel;
  for (int i = partsBound_; i >= 0; --i) {
    const PartesItem& p = parts_[size_t(i)];
    for (const ParteItem* part : {&p.LblBar, &p.LblBadge, &p.LblText, &p.ImgIcon, &p.PicItem})
      if (part->visible && part->rect.contains(t)) return i;
  }
  return -1;
}

void UtilCor::SetHoverIndex(int slot) {
  if (!enabled_ || slot < -1 || slot >= itemCount_) slot = -1;
  if (slot == hoverIndex_) return;
  const int old = hoverIndex_;
  hoverIndex_ = slot;
  RedrawItem(old);
  RedrawItem(slot);
}

void UtilCor::ClickItem(int slot) {
  if (!enabled_ || slot < 0 || slot >= itemCount_) return;
  const BarItem& it = items_[size_t(slot)];
  if (!it.Visible || !it.Enabled) return;
  QString key = vb::UCase(it.Key);
  // An error a host's handler left untrapped must not escape into the event
  // loop: the user is shown it and the click ends there.
  vb::ErrorProtocol e([](const vb::VbError& err) {
    ui::MsgBox(err.Description, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador"));
    return 0;
  });
  if (CheckableAt(slot)) {
    bool state = !CheckedAt(slot);
    SetCheckedAt(slot, state);
    QString checkKey = key;
    e.run([&] { emit CheckClick(checkKey, state); });
  }
  const int previous = activeIndex_;
  activeIndex_ = slot;
  if (previous != slot) RedrawItem(previous);
  RedrawItem(slot);
  e.run([&] { emit click(key); });
}

void UtilCor::mouseMoveEvent(QMouseEvent* event) {
  const int slot = SlotAt(event->position());
  if (slot >= 0 && items_[size_t(slot)].Visible && items_[size_t(slot)].Enabled)
    SetHoverIndex(slot);
  else
    SetHoverIndex(-1);
}

void UtilCor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedSlot_ = SlotAt(event->position());
  event->accept();
}

void UtilCor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int slot = SlotAt(event->position());
  const int pressed = pressedSlot_;
  pressedSlot_ = -1;
  if (slot >= 0 && slot == pressed) ClickItem(slot);
}

void UtilCor::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Switching to another application or opening a menu is no loss of focus
  // within the window.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  activeIndex_ = -1;
  hoverIndex_ = -1;
  LayoutBar();
}

void UtilCor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutBar();
}

bool UtilCor::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int slot = SlotAt(help->pos());
    const QString tip = slot >= 0 ? parts_[size_t(slot)].toolTip : QString();
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

}  // namespace commandbar
