#include "clsMW.h"

#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QAbstractScrollArea>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

namespace common {

namespace {
Q_LOGGING_CATEGORY(lcMouseWheel, "kt.common.clsMW")
}

clsMW::clsMW(QObject* parent) : QObject(parent) {}

clsMW::~clsMW() {
  for (auto it = routes_.cbegin(); it != routes_.cend(); ++it) it.key()->removeEventFilter(this);
}

void clsMW::report(const QString& routine, const QString& message) {
  const QString source = QStringLiteral("clsMW.") + routine;
  qCWarning(lcMouseWheel).noquote() << source + QStringLiteral(": ") + message;
  ui::MsgBox(message + u'.', ui::vbExclamation, QStringLiteral("Error in ") + source);
}

void clsMW::watch(QObject* part, QWidget* served) {
  // A control served in its own right keeps its own rule.
  if (routes_.contains(part)) return;
  routes_.insert(part, served);
  part->installEventFilter(this);
  connect(part, &QObject::destroyed, this, [this](QObject* gone) { routes_.remove(gone); });
}

void clsMW::InitMouseWheel(QWidget* lhWnd) {
  if (!lhWnd) {
    report(QStringLiteral("ssc_Subclass"), QStringLiteral("Invalid window handle"));
    return;
  }
  for (const auto& w : served_) {
    if (w == lhWnd) {
      report(QStringLiteral("ssc_Subclass"), QStringLiteral("Window handle is already subclassed"));
      return;
    }
  }
  served_.erase(std::remove(served_.begin(), served_.end(), nullptr), served_.end());
  served_.append(lhWnd);
  routes_.remove(lhWnd);  // it may have been watched as part of another served control
  watch(lhWnd, lhWnd);
  // Wheel events reach a scroll area's viewport and scroll bars, not the area itself.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(lhWnd)) {
    watch(area->viewport(), lhWnd);
    watch(area->verticalScrollBar(), lhWnd);
    watch(area->horizontalScrollBar(), lhWnd);
  }
}

bool clsMW::scrollOneLine(QWidget* served, int angleDeltaY) {
  QScrollBar* bar = nullptr;
  if (auto* grid = qobject_cast<ui::FlexGrid*>(served)) {
    bar = grid->verticalScrollBar();
  } else if (auto* scrollBar = qobject_cast<QScrollBar*>(served)) {
    bar = scrollBar;
  } else if (auto* dataGrid = qobject_cast<QTableView*>(served)) {
    // A data grid scrolls through its vertical scroll bar; one turned off
    // leaves the grid as it was.
    if (dataGrid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) bar = dataGrid->verticalScrollBar();
  }
  if (!bar) return false;
  // Turned toward the user (a negative delta): one line down.
  bar->triggerAction(angleDeltaY < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  return true;
}

bool clsMW::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  QWidget* served = routes_.value(watched);
  if (!served) return false;
  const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
  if (dy == 0) return false;  // a sideways wheel is not served
  // The scroll is done here and the event consumed: Qt's own wheel handling
  // would move the control several more lines.
  return scrollOneLine(served, dy);
}

}  // namespace common
