#pragma once
// Long work and waits on the window's thread.
//
// BusyScope: while it lives, input to its window is held back (clicks, keys,
// wheel, shortcuts and closing; the window still repaints), the program's
// notice is shown when a title is given, and a second piece of work on the
// same window is refused:
//
//   ui::BusyScope ocupado(this, QStringLiteral("Procesando Datos"));
//   if (!ocupado) return;  // the window is busy with other work
//   ui::runJob([&] { ... });   // on a worker; timers and paint go on here
//
// Scopes opened further down the same work (the routine calls another that
// opens its own) are nested and accepted; one opened from an event served
// while the work waits (a timer, a queued call, in a job's wait or in
// letEventsRun) is refused.
//
// Worker: a thread of its own that keeps what its jobs open (connections that
// serve only the thread that opened them) from one job to the next. A job
// reaches the window's thread with runOnUi (and waits) or postToUi (queued).
#include <QEventLoop>
#include <QPointer>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ui {

// How the program's notice is shown: the layer that owns the notice window
// sets it; without it a scope shows nothing.
struct BusyNotice {
  std::function<void(const QString& title)> show;
  std::function<void()> close;
};
void setBusyNotice(BusyNotice notice);

// How a scope finds windows: the window an object sits in, and the active
// window (for work given none). The window layer sets them; without them an
// object stands for itself and there is no active window.
struct BusyWindows {
  std::function<QObject*(QObject*)> windowOf;
  std::function<QObject*()> active;
};
void setBusyWindows(BusyWindows windows);

class BusyScope {
 public:
  struct Holder;
  // `window`: the window whose input is held (any of its widgets will do;
  // null: the active window, or none). `notice`: the notice's title (empty:
  // no notice of its own).
  explicit BusyScope(QObject* window = nullptr, const QString& notice = {});
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // False when other work holds the window: the caller does nothing.
  bool acquired() const { return acquired_; }
  explicit operator bool() const { return acquired_; }

  // Work holds `window` (or, with null, work without a window runs).
  static bool busy(const QObject* window);

 private:
  Holder* holder_ = nullptr;
  bool acquired_ = false;
  bool noticeShown_ = false;
};

// Lets pending events run, as QCoreApplication::processEvents does; work
// they start on a window that other work holds is refused. Used only where
// the user must be able to act meanwhile (a "Cancelar" button, a reconnect
// window). While this thread has a database transaction open it lets
// nothing run, whoever asks: what an event started then would run inside
// the transaction, with its locks held while the user acts. Work that holds
// a transaction open and must stay cancellable runs as a job, with the
// transaction on the worker's connection (runJob).
void letEventsRun(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Runs `work` on a worker thread while the calling thread, when it is the
// window's, keeps serving events (timers, paint, queued calls); what `work`
// throws is thrown here. Called elsewhere it waits without serving events.
void runJob(std::function<void()> work);

// Runs `fn` on the window's thread and waits for it; what it throws is
// thrown here. On the window's thread (or without an application) it runs at once.
void runOnUi(const std::function<void()>& fn);
// Queues `fn` for the window's thread and goes on.
void postToUi(std::function<void()> fn);

class Worker {
 public:
  Worker();
  // Runs the jobs still queued, then ends the thread.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `job` on this worker's thread and waits for it, as runJob does.
  void run(std::function<void()> job);
  bool onThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ui
