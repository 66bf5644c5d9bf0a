// The application's start-up component: settings at start, memory collection timing, exit date at pause and quit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/ExitDateStore.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::LogType;
using engine::Ticks;
namespace dt = engine::DateTime;

// The saved exit date as the player data would keep it, with the order of writes and save passes.
struct FakeExitDate {
  Ticks stored = dt::kMinTicks;
  std::vector<std::string> events;
  // The store's functions capture this, so the FakeExitDate must stay where it is for as long as
  // the world may call them.
  void Bind(engine::World& world) {
    auto& store = world.AddSystem<ExitDateStore>();
    store.read = [this] { return stored; };
    store.write = [this](Ticks t) {
      stored = t;
      events.push_back("write");
    };
  }
};

struct ApplicationManagerTest : ::testing::Test {
  engine::test::SimWorld sim;
  FakeExitDate exitDate;
  ApplicationManager* manager = nullptr;

  // Called by each test and not by the fixture, so that a store or a clock offset can be set up
  // before the component exists.
  void Make() { manager = &sim->CreateGameObject("Application").AddComponent<ApplicationManager>(); }
  [[nodiscard]] std::int64_t Collections() {
    auto* device = sim->GetSystem<engine::Device>();
    // A world without a Device system counts as zero collections, so tests can ask before one has
    // been added.
    return device ? device->MemoryCollections() : 0;
  }
};

TEST_F(ApplicationManagerTest, StartSetsFrameRateTweenCapacityAndLogsTheSavedExitDate) {
  exitDate.Bind(sim.world());
  // Set before the step below, because the component reads and logs the saved date when it starts.
  exitDate.stored = *dt::FromFields({2025, 12, 31, 23, 59, 58});
  Make();
  sim.Step();
  EXPECT_EQ(sim->Time().targetFrameRate, 60);
  auto* tweens = sim->GetSystem<engine::TweenSystem>();
  ASSERT_NE(tweens, nullptr);
  EXPECT_EQ(tweens->TweenCapacity(), 3750);
  EXPECT_EQ(tweens->SequenceCapacity(), 500);
  EXPECT_EQ(sim.Logs(LogType::Info), (std::vector<std::string>{"Exit Date: 12/31/2025 23:59:58"}));
}

TEST_F(ApplicationManagerTest, FirstStartLogsNoExitDate) {
  Make();  // no saved date yet: the stat's default
  sim.Step();
  EXPECT_TRUE(sim.Logged(LogType::Info, "Exit Date: none"));
}

TEST_F(ApplicationManagerTest, RoutineKeyIsTheFixedTextAndAGuid) {
  Make();
  const std::string prefix = "_gCollectorPlannerRoutine";
  const std::string& key = manager->CollectorRoutineKey();
  // An assertion that ends the test, since the prefix and the GUID are cut out by position below.
  ASSERT_EQ(key.size(), prefix.size() + 36);
  EXPECT_EQ(key.substr(0, prefix.size()), prefix);
  const std::string guid = key.substr(prefix.size());
  for (std::size_t i = 0; i < guid.size(); ++i) {
    // The 36 characters are 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12, which puts
    // the dashes at indexes 8, 13, 18 and 23.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = guid[i];
    EXPECT_TRUE(dash ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) << key;
  }
  ApplicationManager& other = sim->CreateGameObject("Other").AddComponent<ApplicationManager>();
  EXPECT_NE(other.CollectorRoutineKey(), manager->CollectorRoutineKey());
}

TEST_F(ApplicationManagerTest, CollectsEverySixtySecondsOfScaledTimeAndNotWhileTimeStands) {
  Make();
  sim.Step();
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(manager->CollectorRoutineKey()));
  sim.RunForScaled(59.5);
  EXPECT_EQ(Collections(), 0);
  // Brings the scaled time to 60.5 s, just past the first collection. The 61 s added at the end
  // make about 121.5 s, past the second at about 120 s but short of a third.
  sim.RunForScaled(1.0);
  EXPECT_EQ(Collections(), 1) << "the first collection 60 s after start";
  sim.SetTimeScale(0);
  sim.RunFor(300);
  EXPECT_EQ(Collections(), 1) << "the wait stands still at time scale 0";
  sim.SetTimeScale(2);
  sim.RunFor(30.5);  // 61 s of scaled time
  EXPECT_EQ(Collections(), 2);
}

TEST_F(ApplicationManagerTest, DisablingStopsTheCollectionForGood) {
  Make();
  sim.Step();
  // A copy, so the checks below keep asking about the routine that was running before the
  // component was disabled.
  const std::string key = manager->CollectorRoutineKey();
  manager->SetEnabled(false);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(key));
  manager->SetEnabled(true);
  // Long enough for two collections if enabling had started the routine again.
  sim.RunForScaled(130);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(key)) << "it starts only at the first start";
  EXPECT_EQ(Collections(), 0);
}

TEST_F(ApplicationManagerTest, ApproximateFpsIsOneOverTheRealFrameTimeAtAnyTimeScale) {
  Make();
  // At time scale 0 the scaled frame time is 0, so a rate above zero can come only from the real
  // one: 1 / (1/30) = 30, then 1 / 0.02 = 50. The second value follows at once, without averaging
  // over frames.
  sim.SetTimeScale(0);
  sim.Step(1.0 / 30.0);
  EXPECT_NEAR(ApplicationManager::ApproximateFPS, 30.0f, 1e-3f);
  sim.Step(0.02);
  EXPECT_NEAR(ApplicationManager::ApproximateFPS, 50.0f, 1e-3f);
}

TEST_F(ApplicationManagerTest, QuitStoresLocalTimeBeforeTheLastSavePass) {
  exitDate.Bind(sim.world());
  // Two hours, in ticks. With no offset, local time and UTC would be equal and the check below
  // could not tell which one was stored.
  sim.Clock().SetLocalOffset(2 * 3600 * dt::kTicksPerSecond);
  Make();
  sim.RunFor(1.0);
  // The statistics store's quit pass listens after every quit handler.
  std::optional<Ticks> seenBySavePass;
  sim->LateQuit.Add([&] {
    seenBySavePass = exitDate.stored;
    exitDate.events.push_back("save pass");
  });
  // Taken right before the quit with no frame in between, so the stored value can be compared
  // exactly.
  const Ticks localNow = sim->Clock().LocalNow();
  sim.Quit();
  ASSERT_TRUE(seenBySavePass.has_value());
  EXPECT_EQ(*seenBySavePass, localNow) << "local time, not UTC";
  EXPECT_EQ(exitDate.events, (std::vector<std::string>{"write", "save pass"}));
}

TEST_F(ApplicationManagerTest, PauseStampsTheExitDateResumeDoesNot) {
  exitDate.Bind(sim.world());
  Make();
  sim.RunFor(1.0);
  const Ticks atPause = sim->Clock().LocalNow();
  sim.Pause();
  EXPECT_EQ(exitDate.stored, atPause);
  // Moves the clock on, so that a write at resume would store a later time as well as add a second
  // event.
  sim.RunFor(5.0);
  sim.Resume();
  EXPECT_EQ(exitDate.stored, atPause);
  EXPECT_EQ(exitDate.events.size(), 1u);
}

TEST_F(ApplicationManagerTest, WithoutPlayerDataPauseAndQuitKeepNothingAndGoOn) {
  // Bind is left out, so no functions for reading or writing the date are supplied; the handlers
  // must still let the quit finish and log neither a warning nor an error.
  Make();
  sim.Step();
  sim.Pause();
  sim.Quit();
  EXPECT_TRUE(sim->HasQuit());
  EXPECT_TRUE(sim.Logs(LogType::Warning).empty());
  EXPECT_TRUE(sim.Logs(LogType::Error).empty());
}

}  // namespace
}  // namespace airport
