#pragma once
// A second connection with the login of a first one, on a worker thread of
// its own (a Qt SQL connection serves only the thread that opened it): a read
// sent there runs on the server while the first connection serves other
// statements. It opens with the first read; one that cannot be opened, or
// whose link broke, is not tried again, and its reads give nothing.
#include "AsideFollowUp.h"
#include "StatementLog.h"

#include <QString>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace ado {

class ConnectionCore;
class RecordsetBuffer;

// A read under way; wait() gives its rows, or null when it failed (the
// caller then reads on its own connection).
class AsideRead {
 public:
  AsideRead(QString text, std::future<std::shared_ptr<RecordsetBuffer>> rows)
      : text_(std::move(text)), rows_(std::move(rows)) {}
  std::shared_ptr<RecordsetBuffer> wait() { return rows_.valid() ? rows_.get() : nullptr; }
  // The statement read; a follow-up's is known once wait() returned (empty
  // when none was made).
  const QString& text() const { return text_; }
  // The read sent behind this one (AsideFollowUp); null when none was asked for.
  const std::shared_ptr<AsideRead>& followUp() const { return followUp_; }

 private:
  friend class AsideConnection;
  QString text_;
  std::future<std::shared_ptr<RecordsetBuffer>> rows_;
  std::shared_ptr<AsideRead> followUp_;
};

class AsideConnection {
 public:
  // What opens it: the first connection's text, the user and password it
  // was opened with (kept in memory only), its time-outs and isolation.
  struct Login {
    QString connectionString;
    QString user;
    QString password;
    long commandTimeout = 30;
    long connectionTimeout = 15;
    long isolationLevel = 0;
  };
  explicit AsideConnection(Login login);
  ~AsideConnection();
  AsideConnection(const AsideConnection&) = delete;
  AsideConnection& operator=(const AsideConnection&) = delete;

  // The name its statements have in the statement log.
  const QString& name() const;
  // False once it could not be opened or its link broke.
  bool usable() const { return usable_; }
  // Logs the text now (so the log keeps the order the caller sent things
  // in) and runs it on the worker; `then` runs on the rows read, and `next`,
  // when it has a text function, right after (see followUp()). With a
  // follow-up, `then` runs on a helper thread while the follow-up is made and
  // read (it does not hold the follow-up up), as does the follow-up's
  // `alongside` on another (on SQLite all of it runs on the worker, one
  // after the other); the first read's rows are given once `then` is done
  // and the follow-up's text, made and logged.
  // `arriving` is given the first read's rows as they come (see RowsArriving).
  std::shared_ptr<AsideRead> send(const QString& text, std::function<void(const RecordsetBuffer&)> then = {},
                                  AsideFollowUp next = {}, RowsArriving arriving = {});

 private:
  void loop();
  std::shared_ptr<RecordsetBuffer> run(const QString& text, const RowsArriving& arriving = {},
                                       const StatementLog::Aside& logged = {});

  Login login_;
  std::unique_ptr<ConnectionCore> core_;  // used on the worker only, once it runs
  std::atomic<bool> usable_{true};
  bool opened_ = false;  // worker only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  std::thread worker_;
  // Run a first read's `then` and its follow-up's `alongside` beside the
  // follow-up (see send()); the worker waits for them before a job ends.
  QThreadPool helpers_;
};

}  // namespace ado
