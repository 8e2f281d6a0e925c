#include "AsideConnection.h"

#include "ConnectionCore.h"
#include "RecordsetBuffer.h"
#include "StatementLog.h"
#include "platform/vb/VbError.h"

#include <optional>
#include <utility>

namespace ado {

AsideConnection::AsideConnection(Login login)
    : login_(std::move(login)), core_(std::make_unique<ConnectionCore>()), worker_([this] { loop(); }) {
  helpers_.setMaxThreadCount(2);
  helpers_.setExpiryTimeout(-1);
}

AsideConnection::~AsideConnection() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

const QString& AsideConnection::name() const { return core_->name(); }

namespace {

using Rows = std::shared_ptr<RecordsetBuffer>;

// Gives `promise` what `make` gives, or what it threw.
template <class Make>
void deliver(std::promise<Rows>& promise, Make&& make) {
  try {
    promise.set_value(make());
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
}

}  // namespace

std::shared_ptr<AsideRead> AsideConnection::send(const QString& text,
                                                  std::function<void(const RecordsetBuffer&)> then,
                                                  AsideFollowUp next, RowsArriving arriving) {
  if (!usable_) return nullptr;
  const StatementLog::Aside logged(core_->name(), text);
  auto first = std::make_shared<std::promise<Rows>>();
  auto read = std::make_shared<AsideRead>(text, first->get_future());
  std::shared_ptr<AsideRead> follow;
  std::shared_ptr<std::promise<Rows>> second;
  if (next.text) {
    second = std::make_shared<std::promise<Rows>>();
    // `follow` is written here only before its rows are given: wait() sees it whole.
    follow = std::make_shared<AsideRead>(QString(), second->get_future());
    read->followUp_ = follow;
  }
  auto job = [this, text, then = std::move(then), next = std::move(next), arriving = std::move(arriving), first,
              follow, second, logged] {
    Rows rows;
    try {
      rows = run(text, arriving, logged);
    } catch (...) {
      first->set_exception(std::current_exception());
      if (second) second->set_value(nullptr);
      return;
    }
    if (!rows || !follow) {
      deliver(*first, [&] {
        if (rows && then) then(*rows);
        return rows;
      });
      if (second) second->set_value(nullptr);
      return;
    }
    // The first read's `then` and the follow-up's `alongside` run on the
    // helpers while the follow-up is made and read here. The first read's
    // rows are given only once the follow-up's text is logged: the log keeps
    // the order whatever the caller sends after having them. SQLite reads
    // here in this process as the window does its own: the cores are busy
    // already, and all of it runs here, one after the other (measured).
    const bool helped = core_->backend() != Backend::Sqlite;
    auto logged = std::make_shared<std::promise<void>>();
    auto own = std::make_shared<std::packaged_task<void()>>(
        [rows, &then, first, made = logged->get_future().share()] {
          deliver(*first, [&] {
            if (then) then(*rows);
            made.wait();
            return rows;
          });
        });
    auto beside = std::make_shared<std::packaged_task<void()>>([rows, &next] {
      if (next.alongside) next.alongside(*rows);
    });
    std::future<void> ownDone = own->get_future();
    std::future<void> besideDone = beside->get_future();
    if (helped) {
      helpers_.start([own] { (*own)(); });
      helpers_.start([beside] { (*beside)(); });
    }
    Rows found;
    std::exception_ptr fault;
    StatementLog::Aside followLogged;
    try {
      follow->text_ = next.text(*rows);
      if (!follow->text_.isEmpty()) followLogged = StatementLog::Aside(core_->name(), follow->text_);
    } catch (...) {
      fault = std::current_exception();
    }
    logged->set_value();
    if (!helped) {
      (*own)();
      (*beside)();
    }
    try {
      if (!fault && !follow->text_.isEmpty()) found = run(follow->text_, {}, followLogged);
    } catch (...) {
      fault = std::current_exception();
    }
    // `alongside` is over before the follow-up is given, `then` before the
    // job ends (both read the job's own copies of them).
    try {
      besideDone.get();
    } catch (...) {
      // The follow-up's caller gets the job's first fault: either one alone
      // means the follow-up is not given.
      if (!fault) fault = std::current_exception();
    }
    if (fault) {
      second->set_exception(fault);
    } else {
      deliver(*second, [&] {
        if (found && next.then) next.then(*found);
        return found;
      });
    }
    ownDone.wait();
  };
  {
    std::lock_guard lock(mutex_);
    // One job: nothing sent meanwhile runs between the two reads.
    jobs_.emplace_back(std::move(job));
  }
  wake_.notify_one();
  return read;
}

void AsideConnection::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) break;  // stopping, nothing left to answer
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
  // Closed on the thread that opened it.
  core_.reset();
}

std::shared_ptr<RecordsetBuffer> AsideConnection::run(const QString& text, const RowsArriving& arriving,
                                                      const StatementLog::Aside& logged) {
  if (!usable_) return nullptr;
  QElapsedTimer clock;
  if (logged.logged()) clock.start();
  // Timed up to its rows in hand, or its failure (the opening of the connection included).
  const struct Ran {
    const StatementLog::Aside& logged;
    const QElapsedTimer& clock;
    ~Ran() { logged.ran(clock); }
  } ran{logged, clock};
  if (!opened_) {
    core_->readsOnly = true;
    core_->commandTimeout = login_.commandTimeout;
    core_->connectionTimeout = login_.connectionTimeout;
    core_->isolationLevel = login_.isolationLevel;
    try {
      core_->open(login_.connectionString, login_.user, login_.password);
    } catch (const vb::VbError&) {
      // No aside connection: every read is answered with none, and the caller reads on its own.
      usable_ = false;
      return nullptr;
    }
    login_.password.clear();
    opened_ = true;
  }
  core_->errors.Clear();
  // SQLite's rows are stepped here: handed over as they are.
  std::optional<ConnectionCore::HandOverScope> handing;
  if (arriving && core_->backend() == Backend::Sqlite) handing.emplace(*core_, kSqliteArrivingRows, arriving);
  const ConnectionCore::Result r = core_->runBatch(text, true, false, arriving);
  if (core_->errors.Count() > 0) {
    if (core_->linkBroken()) usable_ = false;
    return nullptr;
  }
  return r.rows;
}

}  // namespace ado
