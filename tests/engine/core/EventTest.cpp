// Multicast events: snapshot raises, subscription order, duplicates, tokens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Checks that a raise calls the handlers subscribed when it began, in the order they were added,
// while changes made inside it count from the next raise. Handlers leave through their connection,
// by owner together with a method or key, by a clear, or because the owner's life ended. The
// handlers write to a list or counter local to the test, so each check compares that record after
// one or more raises. Connections, events and owners are also given different lifetimes, to see
// each outlast another.
TEST(Event, AddAndRemoveDuringARaise) {
  struct Case {
    const char* name;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
  };
  // Handlers: A removes itself, B adds C, D removes E; E is still called in the raise that removed it.
  Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture them by reference and read them only in a raise,
  // after each Add has returned its connection.
  Connection a, b, d, e;
  bool addedC = false;
  a = ev.Add([&] {
    calls.push_back("A");
    a.Disconnect();
  });
  b = ev.Add([&] {
    calls.push_back("B");
    // Without the flag B would subscribe another C in every raise.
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
  // A and E are gone, and C comes last because it was added last.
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
  // A token is good for one removal. The second call must not take off the other copy of the same
  // handler.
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
  // The exception leaves through Raise, so handlers later in the order are not reached.
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Event, UnsubscribedClearedAndCopiedEvents) {
  // Nothing to call, remove or clear before the first handler; a cleared event takes new ones; a
  // copy starts without the original's handlers and keeps its own apart.
  Event<int> ev;
  const LifeRef owner{std::make_shared<ObjectLife>()};
  EXPECT_FALSE(ev.HasSubscribers());
  EXPECT_EQ(ev.SubscriberCount(), 0u);
  ev.Raise(1);
  EXPECT_FALSE(ev.Remove(owner, HandlerKey::Of(1)));
  ev.Clear();
  int sum = 0;
  Connection first = ev.Add([&](int v) { sum += v; });
  ev.Clear();
  // Clear already took the subscription, so its token finds nothing to remove.
  EXPECT_FALSE(first.Disconnect());
  ev.Raise(1);
  EXPECT_EQ(sum, 0);
  ev.Add([&](int v) { sum += v; });
  Event<int> copy = ev;
  EXPECT_EQ(copy.SubscriberCount(), 0u);
  Connection own = copy.Add([&](int v) { sum += 10 * v; });
  ev.Raise(1);
  copy.Raise(2);
  // The original adds 1 and the copy 10 * 2 = 20. Had the copy taken over the original's handler,
  // its raise would add 2 more and give 23.
  EXPECT_EQ(sum, 21);
  EXPECT_TRUE(own.Disconnect());
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(Event, ConnectionsOutliveTheirEvent) {
  // Both are declared outside the block, so the event is destroyed first.
  Connection c;
  ScopedConnection scoped;
  {
    Event<> ev;
    c = ev.Add([] {});
    scoped = ev.Add([] {});
  }
  EXPECT_FALSE(c.Disconnect());
  // There is no result to compare: this call, and the destructor of scoped after it, must simply
  // cope with the event being gone.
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

// A subscriber that names its handlers by member, as `+= Method` / `-= Method` do.
struct Listener {
  // Setting alive to false in here ends the owner as far as the event is concerned, while the
  // Listener itself stays in memory for the test.
  std::shared_ptr<ObjectLife> life = std::make_shared<ObjectLife>();
  std::vector<std::string>* calls = nullptr;
  std::string name;
  std::function<void(Listener&)> inHandler;
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life; }
  void OnRaise(int v) {
    calls->push_back(name + std::to_string(v));
    // Runs after the call is recorded, so a handler that removes itself still shows up in that
    // raise.
    if (inHandler) inHandler(*this);
  }
  // Never subscribed; it serves as the handler that a removal cannot find.
  void OnOther(int v) { calls->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, RemovalByOwnerAndHandler) {
  struct Case {
    const char* name;
    // Subscribes and removes on `ev` with listeners a and b; returns what Remove answered.
    std::function<std::vector<bool>(Event<int>&, Listener&, Listener&)> script;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
    std::vector<bool> removed;
  };
  const std::vector<Case> cases = {
      {"add twice, remove once: one copy stays",
       [](Event<int>& ev, Listener& a, Listener&) {
         ev.Add(a, &Listener::OnRaise);
         ev.Add(a, &Listener::OnRaise);
         return std::vector<bool>{ev.Remove(a, &Listener::OnRaise)};
       },
       {"a1"},
       {"a2"},
       {true}},
      {"remove absent: another owner's or another handler's subscription stays",
       [](Event<int>& ev, Listener& a, Listener& b) {
         ev.Add(a, &Listener::OnRaise);
         // Three near misses: the right method with another owner, the right owner with another
         // method, and the right owner with a key that was never added.
         return std::vector<bool>{ev.Remove(b, &Listener::OnRaise), ev.Remove(a, &Listener::OnOther),
                                  ev.Remove(a, HandlerKey::Of(1))};
       },
       {"a1"},
       {"a2"},
       {false, false, false}},
      {"remove self during a raise: called by that raise only",
       [](Event<int>& ev, Listener& a, Listener& b) {
         a.inHandler = [&ev](Listener& self) { ev.Remove(self, &Listener::OnRaise); };
         ev.Add(a, &Listener::OnRaise);
         ev.Add(b, &Listener::OnRaise);
         return std::vector<bool>{};
       },
       {"a1", "b1"},
       {"b2"},
       {}},
      {"remove a later one during a raise: still called by that raise",
       [](Event<int>& ev, Listener& a, Listener& b) {
         // The first raise has already fixed its list when a removes b, so b1 still appears. In
         // the second raise the same call finds nothing left to remove.
         a.inHandler = [&ev, &b](Listener&) { ev.Remove(b, &Listener::OnRaise); };
         ev.Add(a, &Listener::OnRaise);
         ev.Add(b, &Listener::OnRaise);
         return std::vector<bool>{};
       },
       {"a1", "b1"},
       {"a2"},
       {}},
      {"owner destroyed: skipped and dropped, the others go on",
       [](Event<int>& ev, Listener& a, Listener& b) {
         ev.Add(a, &Listener::OnRaise);
         ev.Add(b, &Listener::OnRaise);
         // Ends the owner without any Remove, leaving the event to notice it during the raise.
         a.life->alive = false;
         return std::vector<bool>{};
       },
       {"b1"},
       {"b2"},
       {}},
      {"keyed lambdas: the last one added with the key goes",
       [](Event<int>& ev, Listener& a, Listener&) {
         // Lambdas cannot be compared with each other, so the key stands in for the method as the
         // name to remove by.
         const auto key = HandlerKey::Of(7);
         ev.Add(a, key, [&a](int v) { a.calls->push_back("first" + std::to_string(v)); });
         ev.Add(a, key, [&a](int v) { a.calls->push_back("second" + std::to_string(v)); });
         return std::vector<bool>{ev.Remove(a, key)};
       },
       {"first1"},
       {"first2"},
       {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event<int> ev;
    std::vector<std::string> calls;
    // The life member is not named here and takes its default, so each listener has an ObjectLife
    // of its own and ending a's leaves b's alone.
    Listener a{.calls = &calls, .name = "a", .inHandler = {}};
    Listener b{.calls = &calls, .name = "b", .inHandler = {}};
    EXPECT_EQ(c.script(ev, a, b), c.removed);
    ev.Raise(1);
    EXPECT_EQ(calls, c.firstRaise);
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls, c.secondRaise);
    // Each remaining handler writes one entry a raise, so the counts must match. A subscription
    // that was merely skipped but still held would show here.
    EXPECT_EQ(ev.SubscriberCount(), c.secondRaise.size());
  }
}

TEST(Event, EverySubscriptionKeepsItsOwnToken) {
  Event<int> ev;
  std::vector<std::string> calls;
  Listener a{.calls = &calls, .name = "a", .inHandler = {}};
  Connection first = ev.Add(a, &Listener::OnRaise);
  Connection second = ev.Add(a, &Listener::OnRaise);
  // The token of the first takes off the first; removal by handler then finds the second.
  EXPECT_TRUE(first.Disconnect());
  EXPECT_TRUE(second.IsValid());
  EXPECT_TRUE(ev.Remove(a, &Listener::OnRaise));
  // The removal by handler used up the second subscription, so its own token has nothing left to
  // take.
  EXPECT_FALSE(second.Disconnect());
  EXPECT_FALSE(ev.HasSubscribers());
}

class Probe final : public Component {
  ENGINE_COMPONENT(Probe, "Tests.Events.Probe")
 public:
  int calls = 0;
  void OnRaise() { ++calls; }
};

TEST(Event, ComponentAndWorldOwnersEndWithThem) {
  // Lives outside the block so that it outlasts the world and can be raised after it.
  StaticEvent<> ev;
  int worldCalls = 0;
  {
    SimWorld sim;
    Probe& probe = sim->CreateGameObject("probe").AddComponent<Probe>();
    ev.Add(probe, &Probe::OnRaise);
    ev.Add(sim.world(), [&worldCalls] { ++worldCalls; });
    ev.Raise();
    EXPECT_EQ(probe.calls, 1);
    sim->Destroy(probe.GetGameObject());
    sim.Step();
    ev.Raise();
    // The world's handler ran in both raises, the probe's only in the first. The probe reference
    // is not read again after the step that destroyed it.
    EXPECT_EQ(worldCalls, 2);
    EXPECT_EQ(ev.SubscriberCount(), 1u);
  }
  // The world is gone: what it owned is never called again.
  ev.Raise();
  EXPECT_EQ(worldCalls, 2);
  EXPECT_FALSE(ev.HasSubscribers());
}

}  // namespace
}  // namespace engine::test
