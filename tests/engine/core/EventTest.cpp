// Multicast events: snapshot raises, subscription order, duplicates, tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::test {
namespace {

TEST(Event, AddAndRemoveDuringARaise) {
  struct Case {
    const char* name;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
  };
  // Handlers: A removes itself, B adds C, D removes E; E is still called in the raise that removed it.
  Event<> ev;
  std::vector<std::string> calls;
  Connection a, b, d, e;
  bool addedC = false;
  a = ev.Add([&] {
    calls.push_back("A");
    a.Disconnect();
  });
  b = ev.Add([&] {
    calls.push_back("B");
    if (!addedC) {
      addedC = true;
      ev.Add([&] { calls.push_back("C"); });
    }
  });
  d = ev.Add([&] {
    calls.push_back("D");
    e.Disconnect();
  });
  e = ev.Add([&] { calls.push_back("E"); });
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "D", "E"}));
  calls.clear();
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "D", "C"}));
}

TEST(Event, DuplicatesCallTwiceAndTokensRemoveOne) {
  Event<int> ev;
  int sum = 0;
  auto h = [&](int v) { sum += v; };
  auto first = ev.Add(h);
  ev.Add(h);
  ev.Raise(1);
  EXPECT_EQ(sum, 2);
  EXPECT_TRUE(first.Disconnect());
  EXPECT_FALSE(first.Disconnect());
  ev.Raise(1);
  EXPECT_EQ(sum, 3);
  EXPECT_TRUE(ev.HasSubscribers());
  ev.Clear();
  EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Event, ThrowingHandlerEndsTheRaise) {
  Event<> ev;
  int after = 0;
  ev.Add([] { throw std::runtime_error("x"); });
  ev.Add([&] { ++after; });
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Event, ConnectionsOutliveTheirEvent) {
  Connection c;
  ScopedConnection scoped;
  {
    Event<> ev;
    c = ev.Add([] {});
    scoped = ev.Add([] {});
  }
  EXPECT_FALSE(c.Disconnect());
  scoped.Disconnect();
}

TEST(Event, ScopedConnectionUnsubscribesAtScopeEnd) {
  Event<> ev;
  int n = 0;
  {
    ScopedConnection s = ev.Add([&] { ++n; });
    ev.Raise();
  }
  ev.Raise();
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace engine::test
