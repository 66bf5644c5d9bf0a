// Callbacks and routine waits that hold their object weakly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/WeakSelf.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Checks two helpers for code that may outlive its object: WhileAlive wraps a callback around a
// weak pointer, and Unheld gives up a routine's strong reference for the length of a wait. The
// routines take weak pointers and shared result vectors as parameters, so a test can drop the
// owner during a wait and still read what was recorded. They are started through the static
// CoroutineController and advance as the simulated world runs frames.
struct Owner {
  std::vector<std::string> heard;
  int resumed = 0;
};

// Two overloads that differ only by the callback's parameters, like the services' start gates.
std::string Register(const std::function<void()>&) { return "no arguments"; }
// std::function converts only from a callable that accepts its arguments. A wrapper that took any
// argument list would fit both overloads and make the calls to Register ambiguous.
std::string Register(const std::function<void(int, const std::string&)>&) { return "two arguments"; }

TEST(WhileAliveTest, RunsWhileTheObjectLivesHoldsItWeaklyAndPicksTheOverloadOfItsParameters) {
  auto owner = std::make_shared<Owner>();
  auto callback = WhileAlive(std::weak_ptr<Owner>(owner),
                             [](Owner& o, int n, const std::string& s) { o.heard.push_back(s + std::to_string(n)); });
  // The wrapper already exists here, so a strong reference captured in it would make the count 2.
  EXPECT_EQ(owner.use_count(), 1);
  EXPECT_EQ(Register(callback), "two arguments");
  EXPECT_EQ(Register(WhileAlive(std::weak_ptr<Owner>(owner), [](Owner& o) { o.heard.push_back("bare"); })),
            "no arguments");
  callback(1, "a");
  callback(2, "b");
  EXPECT_EQ(owner->heard, (std::vector<std::string>{"a1", "b2"}));
  owner.reset();
  callback(3, "c");  // nothing to run on, nothing happens
}

engine::Routine Waiting(std::weak_ptr<Owner> weak, engine::Wait wait, std::shared_ptr<std::vector<long>> seen) {
  std::shared_ptr<Owner> self = weak.lock();
  if (!self) co_return;
  // self lives in the coroutine frame and would otherwise keep the owner alive while suspended.
  // After the wait it is null if the owner died, so it has to be tested again before use.
  co_yield Unheld(self, std::move(wait));
  // Recorded before the early return, so a lost owner shows up as 0 and not as an empty vector.
  seen->push_back(self ? 1 : 0);
  if (!self) co_return;
  ++self->resumed;
}

engine::Routine Plain(engine::Wait wait, std::shared_ptr<std::vector<long>> frames, engine::World* world) {
  co_yield std::move(wait);
  frames->push_back(static_cast<long>(world->Time().frameCount));
}

engine::Routine UnheldFrames(std::weak_ptr<Owner> weak, engine::Wait wait, std::shared_ptr<std::vector<long>> frames,
                             engine::World* world) {
  std::shared_ptr<Owner> self = weak.lock();
  co_yield Unheld(self, std::move(wait));
  frames->push_back(static_cast<long>(world->Time().frameCount));
}

class UnheldTest : public ::testing::Test {
 protected:
  // Members are built before the constructor body and destroyed after the destructor body, so both
  // resets run while sim exists.
  UnheldTest() { CoroutineController::Reset(); }
  ~UnheldTest() override { CoroutineController::Reset(); }
  engine::test::SimWorld sim;
};

TEST_F(UnheldTest, LetsGoWhileWaitingAndTakesTheObjectAgainOnlyIfItLives) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "gone");
    auto owner = std::make_shared<Owner>();
    bool open = false;
    auto seen = std::make_shared<std::vector<long>>();
    CoroutineController::StartCoroutine(Waiting(owner, engine::WaitUntil([&] { return open; }), seen));
    sim.RunFrames(3);
    EXPECT_EQ(owner.use_count(), 1) << "the waiting routine holds no strong reference";
    std::weak_ptr<Owner> watch = owner;
    if (!keep) owner.reset();
    EXPECT_EQ(watch.expired(), !keep);
    open = true;
    sim.RunFrames(2);
    EXPECT_EQ(*seen, std::vector<long>{keep ? 1 : 0});
    if (keep) {
      EXPECT_EQ(owner->resumed, 1);
    }
  }
}

TEST_F(UnheldTest, EndsInTheSameFrameAsTheWaitItHolds) {
  struct Case {
    const char* name;
    // The flag is passed by reference so that the predicates see it change after the wait was
    // made; a copy would stay false.
    std::function<engine::Wait(const bool& flag)> make;
  };
  const std::vector<Case> cases = {
      {"next frame", [](const bool&) { return engine::Wait(engine::NextFrame()); }},
      {"until", [](const bool& flag) { return engine::WaitUntil([&flag] { return flag; }); }},
      {"while", [](const bool& flag) { return engine::WaitWhile([&flag] { return !flag; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool flag = false;
    auto owner = std::make_shared<Owner>();
    auto unheld = std::make_shared<std::vector<long>>();
    auto plain = std::make_shared<std::vector<long>>();
    engine::World* world = &sim.world();
    CoroutineController::StartCoroutine(UnheldFrames(owner, c.make(flag), unheld, world), "unheld");
    CoroutineController::StartCoroutine(Plain(c.make(flag), plain, world), "plain");
    sim.RunFrames(2);
    flag = true;
    sim.RunFrames(2);
    ASSERT_EQ(plain->size(), 1u);
    // The two routines are compared with each other, not with a fixed frame number, so Unheld may
    // neither add nor save a frame.
    EXPECT_EQ(*unheld, *plain);
  }
}

TEST(UnheldWaitTest, WaitsOnTimeOrNestedRoutinesAreRefused) {
  auto owner = std::make_shared<Owner>();
  EXPECT_THROW((void)Unheld(owner, engine::WaitForSeconds(1)), std::invalid_argument);
  EXPECT_THROW((void)Unheld(owner, engine::WaitForSecondsRealtime(1)), std::invalid_argument);
  EXPECT_NE(owner, nullptr) << "a refused wait lets go of nothing";
}

}  // namespace
}  // namespace airport
