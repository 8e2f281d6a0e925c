#include "ControlData.h"

#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QThread>
#include <QVariant>

namespace ui {

namespace {
// QLineEdit's own default, which stands for no limit.
constexpr int Unlimited = 32767;

// Windows read a control's data field and tag on every keystroke and every
// price they compute, and Qt looks a property name up through the whole class
// chain before it reaches the dynamic ones. The two strings are therefore
// kept beside the control once read, and dropped whenever a dynamic property
// of it changes, however it was set, or the control goes. The change notices
// are watched for the whole application from its start: a filter put on a
// control while it handles an event would make Qt hand that event again to
// the control's other filters.
class Binding : public QObject {
 public:
  static QString read(const QWidget* control, bool tag) {
    Binding* b = watching();
    if (!b) return control->property(tag ? "Tag" : "DataField").toString();
    auto it = b->kept_.find(control);
    if (it == b->kept_.end()) {
      // A class of its own declaring either name is read as it is each time.
      const QMetaObject* clase = control->metaObject();
      if (clase->indexOfProperty("DataField") >= 0 || clase->indexOfProperty("Tag") >= 0)
        return control->property(tag ? "Tag" : "DataField").toString();
      connect(control, &QObject::destroyed, b, [b](QObject* gone) { b->kept_.remove(gone); });
      it = b->kept_.insert(control, Kept{});
    }
    if (!it->current) {
      it->dataField = control->property("DataField").toString();
      it->tag = control->property("Tag").toString();
      it->current = true;
    }
    return tag ? it->tag : it->dataField;
  }

  // Called as each application starts.
  static void watch() {
    auto* app = QCoreApplication::instance();
    Binding*& b = current();
    b = new Binding;
    b->app_ = app;
    // Goes with the application, and with it every control kept.
    b->setParent(app);
    app->installEventFilter(b);
  }

 ~Binding() override {
    if (current() == this) current() = nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DynamicPropertyChange) {
      auto it = kept_.find(watched);
      if (it != kept_.end()) it->current = false;
    }
    return false;
  }

 private:
  struct Kept {
    QString dataField;
    QString tag;
    bool current = false;
  };
  static Binding*& current() {
    static Binding* b = nullptr;
    return b;
  }
  // The watcher of the running application; none without one, or when the
  // application's filters do not reach this thread's controls.
  static Binding* watching() {
    Binding* b = current();
    if (!b || !QCoreApplication::instance() || b->app_ != QCoreApplication::instance() ||
        QThread::currentThread() != b->thread())
      return nullptr;
    return b;
  }
  const QCoreApplication* app_ = nullptr;
  QHash<const QObject*, Kept> kept_;
};

void watchBindings() { Binding::watch(); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchBindings)

QString DataField(const QWidget* control) { return Binding::read(control, false); }

void SetDataField(QWidget* control, const QString& field) { control->setProperty("DataField", field); }

QString Tag(const QWidget* control) { return Binding::read(control, true); }

void SetTag(QWidget* control, const QString& tag) { control->setProperty("Tag", tag); }

int MaxLength(const QLineEdit* box) { return box->maxLength() >= Unlimited ? 0 : box->maxLength(); }

void SetMaxLength(QLineEdit* box, int length) {
  if (length < 0) vb::Raise(vb::errInvalidPropertyValue);
  const int limite = length == 0 || length > Unlimited ? Unlimited : length;
  // Qt puts the text in again for any limit it is given, which drops the
  // selection and sends the caret to the end: a box given the limit it
  // already has is left alone, as its text is.
  if (box->maxLength() == limite) return;
  box->setMaxLength(limite);
}

void SetTextBoxData(QLineEdit* box, const TextBoxData& data) {
  SetDataField(box, data.DataField);
  SetTag(box, data.Tag);
  SetMaxLength(box, data.MaxLength);
}

}  // namespace ui
