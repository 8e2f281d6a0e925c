#pragma once
// Whether the server a connection string names takes a login, found out
// without blocking the calling thread: the login is started and then driven
// in short steps, with the caller's events served between them. A window that
// waits for a server to come back keeps painting and answering its buttons,
// however long the server stays silent.
#include <QString>
#include <chrono>
#include <functional>

namespace ado {

class ServerProbe {
 public:
  enum class Result {
    Answers,  // the login went through: a blocking opening will not hang now
    Silent,   // refused, failed or no answer within the limit (or given up)
    Unknown,  // not a server this can ask (a file, or a driver of its own)
  };
  // `serve` runs between the steps (every few hundredths of a second);
  // `giveUp` ends the wait early when it answers true.
  static Result wait(const QString& connectionString, std::chrono::milliseconds limit,
                     const std::function<void()>& serve, const std::function<bool()>& giveUp);
};

}  // namespace ado
