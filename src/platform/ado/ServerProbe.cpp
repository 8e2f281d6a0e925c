#include "ServerProbe.h"

#include "BackendChoice.h"
#include "ConnectionString.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace ado {

namespace {

// Waits up to `ms` for the socket to be ready for what libpq asked.
bool ready(int socket, bool reading, int ms) {
#ifdef _WIN32
  WSAPOLLFD p{static_cast<SOCKET>(socket), static_cast<SHORT>(reading ? POLLRDNORM : POLLWRNORM), 0};
  return WSAPoll(&p, 1, ms) > 0;
#else
  pollfd p{socket, static_cast<short>(reading ? POLLIN : POLLOUT), 0};
  return ::poll(&p, 1, ms) > 0;
#endif
}

}  // namespace

ServerProbe::Result ServerProbe::wait(const QString& connectionString, std::chrono::milliseconds limit,
                                      const std::function<void()>& serve, const std::function<bool()>& giveUp) {
  const BackendChoice c = BackendChoice::choose(ConnectionString::parse(connectionString));
  if (c.kind != BackendChoice::Kind::Postgres || !c.ok()) return Result::Unknown;

  std::vector<QByteArray> texts;
  std::vector<const char*> keys, values;
  const auto add = [&](const char* key, const QString& value) {
    if (value.isEmpty()) return;
    texts.push_back(value.toUtf8());
    keys.push_back(key);
    values.push_back(texts.back().constData());
  };
  texts.reserve(5);
  add("host", c.host);
  if (c.port > 0) add("port", QString::number(c.port));
  add("dbname", c.database);
  add("user", c.user);
  add("password", c.password);
  keys.push_back(nullptr);
  values.push_back(nullptr);

  const auto deadline = std::chrono::steady_clock::now() + limit;
  PGconn* pg = PQconnectStartParams(keys.data(), values.data(), 0);
  if (!pg) return Result::Silent;
  Result result = Result::Silent;
  PostgresPollingStatusType step = PQstatus(pg) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
  while (step != PGRES_POLLING_FAILED) {
    if (step == PGRES_POLLING_OK) {
      result = Result::Answers;
      break;
    }
    const bool go = ready(PQsocket(pg), step == PGRES_POLLING_READING, 20);
    if (serve) serve();
    if ((giveUp && giveUp()) || std::chrono::steady_clock::now() >= deadline) break;
    if (go) step = PQconnectPoll(pg);
  }
  PQfinish(pg);
  return result;
}

}  // namespace ado
