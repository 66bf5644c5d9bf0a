// The reset of all statics: registration once, in order, and test worlds in a row sharing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Checks that static state is put back between worlds. Two sample classes register a ResetStatics
// hook; each hook appends its class name to this shared list and then restores its fields, so the
// list shows which hooks ran and in what order. The second test fills the statics in one world,
// ends it, and expects a following world to find them empty.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// Two classes with static state, as game code declares them.
class Scores {
 public:
  static inline int best = 0;
  static inline StaticEvent<int> Changed;
  static void ResetStatics() {
    Trace().push_back("Scores");
    best = 0;
    // Drops the subscribers, whose owners belong to a world that is ending or gone.
    Changed.Clear();
  }
  // Registered under the class name. The tests expect this entry ahead of Bindings, which is
  // declared further down.
  ENGINE_STATIC_RESET(Scores, ResetStatics);
};

class Bindings {
 public:
  static inline Handle<GameObject> bound;
  static void ResetStatics() {
    Trace().push_back("Bindings");
    bound = nullptr;
  }
  ENGINE_STATIC_RESET(Bindings, ResetStatics);
};

class ResetListener final : public Component {
  ENGINE_COMPONENT(ResetListener, "Tests.Statics.Listener")
 public:
  int heard = 0;
  void OnChanged(int) { ++heard; }
};

TEST(StaticReset, RegisteredOnceAndRunInRegistrationOrder) {
  // Registering a hook again changes nothing.
  EXPECT_TRUE(RegisterStaticReset("Scores again", &Scores::ResetStatics));
  const std::vector<std::string> names = RegisteredStaticResets();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Scores"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Scores again"), 0);
  const auto scores = std::find(names.begin(), names.end(), "Scores");
  const auto bindings = std::find(names.begin(), names.end(), "Bindings");
  ASSERT_NE(bindings, names.end());
  EXPECT_LT(scores, bindings);

  // Hooks may have run earlier in the same process, and their entries would spoil the exact
  // comparison.
  Trace().clear();
  ResetAllStatics();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Scores", "Bindings"}));
}

TEST(StaticReset, SecondTestWorldIsFreeOfTheFirstsHandlersAndBindings) {
  // Declared outside the block because the handler that refers to it is checked after the first
  // world has ended.
  int ownerlessCalls = 0;
  {
    SimWorld first;
    GameObject& go = first->CreateGameObject("listener");
    ResetListener& listener = go.AddComponent<ResetListener>();
    Scores::Changed.Add(listener, &ResetListener::OnChanged);
    // Subscribed with the world instead of a component, so both kinds of owner are covered.
    Scores::Changed.Add(first.world(), [&ownerlessCalls](int) { ++ownerlessCalls; });
    Bindings::bound = &go;
    Scores::best = 10;
    Scores::Changed.Raise(10);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(ownerlessCalls, 1);
  }
  SimWorld second;
  EXPECT_FALSE(Scores::Changed.HasSubscribers());
  EXPECT_EQ(Scores::best, 0);
  // Looks at the stored pointer itself. Get gives null for an object that is gone, so it would
  // pass here even if the handle had not been reset.
  EXPECT_EQ(Bindings::bound.RawPointer(), nullptr);
  // Raising with no subscribers must do nothing; the count stays at the 1 from the first world.
  Scores::Changed.Raise(1);
  EXPECT_EQ(ownerlessCalls, 1);
}

}  // namespace
}  // namespace engine::test
