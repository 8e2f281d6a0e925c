#pragma once
// Mouse-wheel scrolling for controls that the windows expect to move one
// line per wheel turn: flex grids, data grids (table views) and scroll
// bars. The owner creates one clsMW, serves each control with
// InitMouseWheel and keeps the object as long as the controls should
// scroll; destroying it ends the service. A served control that is
// destroyed first simply leaves the service.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace common {

class clsMW : public QObject {
  Q_OBJECT

 public:
  explicit clsMW(QObject* parent = nullptr);
  ~clsMW() override;

  // Serves lhWnd. A null control or one served already is reported (a
  // message box and a log line) and changes nothing. Controls of any other
  // kind are accepted and keep behaving as before.
  void InitMouseWheel(QWidget* lhWnd);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Turns one wheel event on a served control into one line of scrolling;
  // false when the control has nothing to scroll this way.
  bool scrollOneLine(QWidget* served, int angleDeltaY);
  void watch(QObject* part, QWidget* served);
  void report(const QString& routine, const QString& message);

  QHash<QObject*, QWidget*> routes_;  // an object receiving wheel events -> the served control
  QVector<QPointer<QWidget>> served_;
};

}  // namespace common
