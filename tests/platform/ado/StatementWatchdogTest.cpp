// The watchdog that cuts the link of a server that stopped answering, on a
// socket pair whose far end never writes (a frozen server).
#include "platform/ado/StatementWatchdog.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ado::StatementWatchdog;

struct SocketPair {
  int near = -1, far = -1;
  SocketPair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
      near = fds[0];
      far = fds[1];
      // A generous bound, so that a watchdog that never cuts fails the test
      // instead of hanging it.
      timeval limit{20, 0};
      ::setsockopt(near, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
  }
  ~SocketPair() {
    if (near >= 0) ::close(near);
    if (far >= 0) ::close(far);
  }
  // What a blocking read of the near end gives: the byte, kCut at the end of
  // the stream, kNothing when nothing came within the bound.
  static constexpr int kCut = -1, kNothing = -2;
  int readOne() const {
    char c = 0;
    const ssize_t n = ::recv(near, &c, 1, 0);
    return n == 1 ? c : n == 0 ? kCut : kNothing;
  }
};

TEST(StatementWatchdog, CutsAReadThatWaitsPastTheLimit) {
  SocketPair s;
  ASSERT_GE(s.near, 0);
  StatementWatchdog w;
  ASSERT_TRUE(w.arm(s.near, 200ms));
  // Without the watchdog this read waits forever: the far end never writes.
  EXPECT_EQ(s.readOne(), SocketPair::kCut);
  EXPECT_TRUE(w.disarm());
}

TEST(StatementWatchdog, LeavesAStatementThatEndsInTimeAlone) {
  SocketPair s;
  ASSERT_GE(s.near, 0);
  StatementWatchdog w;
  // A limit a loaded machine's pauses stay under: the statement ends in time.
  ASSERT_TRUE(w.arm(s.near, 1s));
  ASSERT_EQ(::send(s.far, "a", 1, 0), 1);
  EXPECT_EQ(s.readOne(), 'a');
  EXPECT_FALSE(w.disarm());
  // Past the limit, the link still works.
  std::this_thread::sleep_for(1200ms);
  ASSERT_EQ(::send(s.far, "b", 1, 0), 1);
  EXPECT_EQ(s.readOne(), 'b');
}

TEST(StatementWatchdog, NestedScopesKeepTheOuterLimitAndZeroWatchesNothing) {
  SocketPair s;
  ASSERT_GE(s.near, 0);
  StatementWatchdog w;
  EXPECT_FALSE(w.arm(s.near, 0ms));
  EXPECT_FALSE(w.arm(-1, 100ms));
  {
    StatementWatchdog::Scope outer(&w, s.near, 200ms);
    // An inner statement (a catalogue read while rows are read) ends first:
    // the outer statement stays bounded.
    { StatementWatchdog::Scope inner(&w, s.near, 10s); }
    EXPECT_EQ(s.readOne(), SocketPair::kCut);
  }
}

TEST(StatementWatchdog, KeepsAShorterLimitAndWatchesAgainAfterAnIdleSpell) {
  StatementWatchdog w;
  {
    SocketPair s;
    ASSERT_GE(s.near, 0);
    // Statements that end in time under a limit far beyond the read's own
    // bound, then one under a short limit: it is cut, not left to the far
    // deadline of the ones before (the read would give up first).
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(w.arm(s.near, 60s));
      ASSERT_FALSE(w.disarm());
    }
    ASSERT_TRUE(w.arm(s.near, 200ms));
    EXPECT_EQ(s.readOne(), SocketPair::kCut);
    EXPECT_TRUE(w.disarm());
  }
  SocketPair s;
  ASSERT_GE(s.near, 0);
  ASSERT_TRUE(w.arm(s.near, 1s));
  ASSERT_EQ(::send(s.far, "a", 1, 0), 1);
  EXPECT_EQ(s.readOne(), 'a');
  EXPECT_FALSE(w.disarm());
  // Past every deadline the watcher has nothing to wait for; the next
  // statement is watched all the same.
  std::this_thread::sleep_for(1200ms);
  ASSERT_TRUE(w.arm(s.near, 200ms));
  EXPECT_EQ(s.readOne(), SocketPair::kCut);
  EXPECT_TRUE(w.disarm());
}

}  // namespace
#endif
