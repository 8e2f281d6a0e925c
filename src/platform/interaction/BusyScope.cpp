#include "BusyScope.h"
#include "PressDelivery.h"
#include "platform/vb/OpenTransactions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace ui {

struct BusyScope::Holder {
  QPointer<QObject> window;  // null: work without a window
  bool withWindow = false;
  int loopLevel = 0;  // the event loop the work runs in
  int yieldDepth = 0;  // the letEventsRun calls it runs in
  int depth = 0;      // nested scopes of the same work
};

namespace {

// The scopes' shared state; the window's thread only.
struct BusyState {
  BusyNotice notice;
  BusyWindows windows;
  int yieldDepth = 0;  // letEventsRun calls under way
  int pressDepth = 0;  // mouse presses being delivered
  QStringList titles;  // the notice titles of the open scopes, innermost last
};

BusyState& state() {
  static BusyState s;
  return s;
}

std::vector<std::unique_ptr<BusyScope::Holder>>& holders() {
  static std::vector<std::unique_ptr<BusyScope::Holder>> h;
  return h;
}

BusyScope::Holder* holderFor(const QObject* window) {
  for (const auto& h : holders())
    if (h->withWindow ? (h->window && h->window == window) : window == nullptr) return h.get();
  return nullptr;
}

QObject* windowOf(QObject* o) {
  const BusyWindows& w = state().windows;
  return w.windowOf ? w.windowOf(o) : o;
}

int currentLoopLevel() { return QThread::currentThread()->loopLevel(); }

bool onUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
  }
}

// Holds back the user's input (spontaneous events only: what the program
// sends itself still arrives) to the windows that work holds.
class InputHold : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!e->spontaneous() || !isInput(e->type()) || !o->isWidgetType()) return false;
    const QObject* top = windowOf(o);
    for (const auto& h : holders())
      if (h->withWindow && h->window == top) {
        e->ignore();
        return true;
      }
    return false;
  }
};

QPointer<InputHold>& inputHold() {
  static QPointer<InputHold> f;
  return f;
}

void updateInputHold() {
  bool any = false;
  for (const auto& h : holders()) any = any || (h->withWindow && h->window);
  if (any && !inputHold() && QCoreApplication::instance()) {
    inputHold() = new InputHold;
    QCoreApplication::instance()->installEventFilter(inputHold());
  } else if (!any && inputHold()) {
    delete inputHold().data();
  }
}

}  // namespace

void setBusyNotice(BusyNotice notice) { state().notice = std::move(notice); }

void setBusyWindows(BusyWindows windows) { state().windows = std::move(windows); }

BusyScope::BusyScope(QObject* window, const QString& notice) {
  // Off the window's thread there is no window to hold: the work just runs.
  if (!onUiThread()) {
    acquired_ = true;
    return;
  }
  QObject* top = window ? windowOf(window) : (state().windows.active ? state().windows.active() : nullptr);
  const int level = currentLoopLevel();
  if (Holder* h = holderFor(top)) {
    // An event served while the work waits: other work, refused.
    if (level > h->loopLevel || state().yieldDepth > h->yieldDepth) return;
    ++h->depth;
    holder_ = h;
  } else {
    auto nuevo = std::make_unique<Holder>();
    nuevo->window = top;
    nuevo->withWindow = top != nullptr;
    nuevo->loopLevel = level;
    nuevo->yieldDepth = state().yieldDepth;
    nuevo->depth = 1;
    holder_ = nuevo.get();
    holders().push_back(std::move(nuevo));
    updateInputHold();
  }
  acquired_ = true;
  BusyState& s = state();
  if (!notice.isEmpty() && s.notice.show) {
    s.notice.show(notice);
    s.titles << notice;
    noticeShown_ = true;
  }
}

BusyScope::~BusyScope() {
  if (!acquired_) return;
  BusyState& s = state();
  if (noticeShown_) {
    s.titles.removeLast();
    // An outer scope's notice comes back; the last one closes.
    if (!s.titles.isEmpty()) {
      if (s.notice.show) s.notice.show(s.titles.last());
    } else if (s.notice.close) {
      s.notice.close();
    }
  }
  if (holder_ && --holder_->depth == 0)
    std::erase_if(holders(), [&](const std::unique_ptr<Holder>& h) { return h.get() == holder_; });
  updateInputHold();
}

bool BusyScope::busy(const QObject* window) {
  if (!onUiThread()) return false;
  const Holder* h = holderFor(window ? windowOf(const_cast<QObject*>(window)) : nullptr);
  return h && h->depth > 0;
}

PressDelivery::PressDelivery(const QEvent* event)
    : active_(event && event->spontaneous() &&
              (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
              onUiThread()) {
  if (active_) ++state().pressDepth;
}

PressDelivery::~PressDelivery() {
  if (active_) --state().pressDepth;
}

bool PressDelivery::inputWaits() { return onUiThread() && state().pressDepth > 0; }

UserInputRuns::UserInputRuns() {
  if (!onUiThread()) return;
  saved_ = state().pressDepth;
  state().pressDepth = 0;
}

UserInputRuns::~UserInputRuns() {
  if (onUiThread()) state().pressDepth += saved_;
}

namespace {
QEventLoop::ProcessEventsFlags allowed(QEventLoop::ProcessEventsFlags flags) {
  return PressDelivery::inputWaits() ? flags | QEventLoop::ExcludeUserInputEvents : flags;
}
}  // namespace

void letEventsRun(QEventLoop::ProcessEventsFlags flags) {
  // Inside a transaction nothing runs: an event served now would start the
  // user's next action inside it, with its locks held.
  if (vb::OpenTransactions::onThisThread()) return;
  if (!onUiThread()) {
    QCoreApplication::processEvents(flags);
    return;
  }
  struct Paso {
    int& n;
    explicit Paso(int& c) : n(c) { ++n; }
    ~Paso() { --n; }
  } paso(state().yieldDepth);
  QCoreApplication::processEvents(allowed(flags));
}

// ---- jobs ----------------------------------------------------------------------

Worker::Worker() = default;

Worker::~Worker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Worker::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void Worker::run(std::function<void()> job) {
  // A job of this worker that asks for another: it runs in place.
  if (onThread()) {
    job();
    return;
  }
  struct Estado {
    std::mutex mutex;
    std::condition_variable hecho;
    bool terminado = false;
    std::exception_ptr error;
  };
  auto estado = std::make_shared<Estado>();
  const QCoreApplication* app = QCoreApplication::instance();
  const bool sirveEventos = app && QThread::currentThread() == app->thread() && !QCoreApplication::closingDown();
  std::unique_ptr<QEventLoop> espera = sirveEventos ? std::make_unique<QEventLoop>() : nullptr;
  QEventLoop* bucle = espera.get();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back([estado, bucle, job = std::move(job)] {
      try {
        job();
      } catch (...) {
        estado->error = std::current_exception();
      }
      // The waiting loop is told first: it lives until the job is marked done.
      if (bucle) QMetaObject::invokeMethod(bucle, [bucle] { bucle->quit(); }, Qt::QueuedConnection);
      {
        std::lock_guard<std::mutex> l(estado->mutex);
        estado->terminado = true;
      }
      estado->hecho.notify_all();
    });
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_all();
  auto terminado = [&] {
    std::lock_guard<std::mutex> l(estado->mutex);
    return estado->terminado;
  };
  if (bucle) {
    bucle->exec(allowed(QEventLoop::AllEvents));
    // The loop returns at once while the program ends: the job's calls to
    // this thread are still served.
    while (!terminado()) {
      QCoreApplication::processEvents(allowed(QEventLoop::AllEvents), 10);
      std::unique_lock<std::mutex> l(estado->mutex);
      estado->hecho.wait_for(l, std::chrono::milliseconds(10), [&] { return estado->terminado; });
    }
  } else {
    std::unique_lock<std::mutex> l(estado->mutex);
    estado->hecho.wait(l, [&] { return estado->terminado; });
  }
  if (estado->error) std::rethrow_exception(estado->error);
}

void runJob(std::function<void()> work) {
  Worker worker;
  worker.run(std::move(work));
}

void runOnUi(const std::function<void()>& fn) {
  if (!QCoreApplication::instance() || onUiThread()) {
    fn();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        try {
          fn();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void postToUi(std::function<void()> fn) {
  if (!QCoreApplication::instance() || onUiThread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

}  // namespace ui
