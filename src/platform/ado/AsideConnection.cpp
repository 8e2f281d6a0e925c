#include "AsideConnection.h"

#include "ConnectionCore.h"
#include "RecordsetBuffer.h"
#include "StatementLog.h"
#include "platform/vb/VbError.h"

#include <utility>

namespace ado {

AsideConnection::AsideConnection(Login login)
    : login_(std::move(login)), core_(std::make_unique<ConnectionCore>()), worker_([this] { loop(); }) {}

AsideConnection::~AsideConnection() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

const QString& AsideConnection::name() const { return core_->name(); }

std::shared_ptr<AsideRead> AsideConnection::send(const QString& text,
                                                  std::function<void(const RecordsetBuffer&)> then,
                                                  AsideFollowUp next) {
  if (!usable_) return nullptr;
  StatementLog::record(core_->name(), text);
  // The first read's rows, kept for the follow-up's text.
  auto first = std::make_shared<std::shared_ptr<RecordsetBuffer>>();
  auto job = std::make_shared<std::packaged_task<std::shared_ptr<RecordsetBuffer>()>>(
      [this, text, then = std::move(then), first] {
        std::shared_ptr<RecordsetBuffer> rows = run(text);
        if (rows && then) then(*rows);
        *first = rows;
        return rows;
      });
  auto read = std::make_shared<AsideRead>(text, job->get_future());
  std::shared_ptr<std::packaged_task<std::shared_ptr<RecordsetBuffer>()>> second;
  if (next.text) {
    auto follow = std::make_shared<AsideRead>(QString(), std::future<std::shared_ptr<RecordsetBuffer>>());
    // `follow` is written here only before its rows are given: wait() sees it whole.
    second = std::make_shared<std::packaged_task<std::shared_ptr<RecordsetBuffer>()>>(
        [this, next = std::move(next), first, follow]() -> std::shared_ptr<RecordsetBuffer> {
          const std::shared_ptr<RecordsetBuffer> before = std::exchange(*first, nullptr);
          if (!before) return nullptr;
          follow->text_ = next.text(*before);
          if (follow->text_.isEmpty()) return nullptr;
          StatementLog::record(core_->name(), follow->text_);
          std::shared_ptr<RecordsetBuffer> rows = run(follow->text_);
          if (rows && next.then) next.then(*rows);
          return rows;
        });
    follow->rows_ = second->get_future();
    read->followUp_ = std::move(follow);
  }
  {
    std::lock_guard lock(mutex_);
    // One job: nothing sent meanwhile runs between the two reads.
    jobs_.emplace_back([job, second] {
      (*job)();
      if (second) (*second)();
    });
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

std::shared_ptr<RecordsetBuffer> AsideConnection::run(const QString& text) {
  if (!usable_) return nullptr;
  if (!opened_) {
    core_->readsOnly = true;
    core_->commandTimeout = login_.commandTimeout;
    core_->connectionTimeout = login_.connectionTimeout;
    core_->isolationLevel = login_.isolationLevel;
    try {
      core_->open(login_.connectionString, login_.user, login_.password);
    } catch (const vb::VbError&) {
      usable_ = false;
      return nullptr;
    }
    login_.password.clear();
    opened_ = true;
  }
  core_->errors.Clear();
  const ConnectionCore::Result r = core_->runBatch(text, true, false);
  if (core_->errors.Count() > 0) {
    if (core_->linkBroken()) usable_ = false;
    return nullptr;
  }
  return r.rows;
}

}  // namespace ado
