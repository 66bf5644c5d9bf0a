// The boot loader on the simulated clock: the bar's trace, when "Master" activates, slow loads, no bar.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "foundation/startup/AsyncLoader.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::LogType;
using engine::World;

// Boots a simulated world through a scene provider, records one sample per frame and judges the
// recording afterwards. SetUp installs the provider, Boot loads "Boot" and fills the trace, and
// FirstFull and FirstWithMaster then search it, so they find nothing before Boot has run. The load
// length and the withSlider flag choose the case: a load that is ready early, one slower than the
// bar, or a loader without a slider.
struct Sample {
  double time;  // real time at the end of the frame
  float bar;    // the bar's value then; -1 once the boot scene is gone
  bool masterLoaded;
};

struct BootTest : ::testing::Test {
  // The load length is a constructor argument because the world takes its definition when sim is
  // constructed, before SetUp or a test body can set anything.
  explicit BootTest(int loadFrames = 2) : sim(Def(loadFrames)) {}
  static engine::WorldDef Def(int loadFrames) {
    engine::WorldDef def;
    def.backgroundLoadFrames = loadFrames;
    return def;
  }

  engine::test::SimWorld sim;
  // Read when the provider builds the boot scene, so a test must change it before it calls Boot.
  bool withSlider = true;
  // A handle, not a pointer: it tests false once the slider is destroyed with its scene, and Boot
  // then records -1.
  engine::Handle<engine::Slider> slider;
  std::vector<Sample> trace;

  void SetUp() override {
    sim->SetSceneProvider([this](World& w, std::string_view name) {
      if (name == "Boot") {
        auto& canvas = w.CreateGameObject("Boot Canvas");
        engine::Slider* s = nullptr;
        if (withSlider) s = &w.CreateGameObject("Slider", &canvas.GetTransform()).AddComponent<engine::Slider>();
        slider = s;
        w.CreateGameObject("Async Loader").AddComponent<AsyncLoader>()._slider = s;
        return true;
      }
      if (name == "Master") {
        w.CreateGameObject("Application");
        return true;
      }
      return false;
    });
  }

  void Boot(double seconds) {
    ASSERT_TRUE(sim->LoadScene("Boot"));
    // Counts frames at 60 per second and drops a fraction: Boot(2.0) records 120 samples.
    const auto frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      sim.Step();
      trace.push_back(
          {sim->Time().unscaledTime, slider ? slider->Value() : -1.0f, sim->GetSceneByName("Master") != nullptr});
    }
  }
  [[nodiscard]] const Sample* FirstFull() const {
    for (const Sample& s : trace)
      if (s.bar >= 1.0f) return &s;
    return nullptr;
  }
  [[nodiscard]] const Sample* FirstWithMaster() const {
    for (const Sample& s : trace)
      if (s.masterLoaded) return &s;
    return nullptr;
  }
};

TEST_F(BootTest, BarShowsATenthForASecondFillsByAboutOnePointThreeAndOnlyThenMasterComes) {
  Boot(2.0);
  for (const Sample& s : trace) {
    if (s.time <= 1.0) {
      EXPECT_FLOAT_EQ(s.bar, 0.1f) << "at " << s.time;
    }
    if (s.masterLoaded) break;
    // The small margin lets an exactly full bar pass and catches only an overshoot.
    EXPECT_LT(s.bar, 1.0f + 1e-6f);
  }
  const Sample* full = FirstFull();
  ASSERT_NE(full, nullptr);
  EXPECT_NEAR(full->time, 1.3, 0.05);
  const Sample* master = FirstWithMaster();
  ASSERT_NE(master, nullptr);
  EXPECT_GT(master->time, full->time) << "activation is allowed only once the bar is full";
  // 0.05 s is three frames at 60 per second.
  EXPECT_LT(master->time, full->time + 0.05);
  for (const Sample& s : trace) {
    if (s.time < full->time) {
      EXPECT_FALSE(s.masterLoaded) << "at " << s.time;
    }
  }

  // Master replaced the boot scene, loader and bar with it.
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
  EXPECT_EQ(sim->FindObjectOfType<AsyncLoader>(true), nullptr);
  EXPECT_FALSE(slider);
  EXPECT_EQ(sim->GetScene(sim->ActiveScene())->name, "Master");
  EXPECT_TRUE(sim.Logs(LogType::Error).empty());
}

TEST_F(BootTest, BarFillsFromWhereItStandsEvenWhenTheLoadIsReadyAtOnce) {
  // 1.2 s ends the trace inside the fill, which runs from 1 s to about 1.3 s. The last sample must
  // therefore lie strictly between 0.1 and 1, with "Master" still absent.
  Boot(1.2);
  // Between 1 s and the end of the fill the bar rises monotonically from 0.1.
  float last = 0.1f;
  for (const Sample& s : trace) {
    if (s.time <= 1.0) continue;
    EXPECT_GE(s.bar, last);
    last = s.bar;
  }
  EXPECT_GT(last, 0.1f);
  EXPECT_LT(last, 1.0f);
  EXPECT_FALSE(trace.back().masterLoaded);
}

struct SlowBootTest : BootTest {
  SlowBootTest() : BootTest(150) {}  // the load needs 2.5 s
};

TEST_F(SlowBootTest, BarFillsAgainWhileTheActivationIsStillInProgress) {
  Boot(3.5);
  int fills = 0;
  float previous = 0;
  for (const Sample& s : trace) {
    if (s.masterLoaded) break;
    // Counts only the frame on which the bar becomes full: 0.9, 1, 1, 0.1, 1 gives two fills, not
    // three.
    if (s.bar >= 1.0f && previous < 1.0f) ++fills;
    previous = s.bar;
  }
  EXPECT_GE(fills, 2) << "the bar starts again from 0.1 each time the activation is not done";
  const Sample* master = FirstWithMaster();
  ASSERT_NE(master, nullptr);
  EXPECT_GT(master->time, 2.5);
}

TEST_F(BootTest, MissingSliderIsAContentErrorButTheBootGoesOn) {
  withSlider = false;
  // Without a slider each sample's bar is -1 and FirstFull would find nothing, so only the arrival
  // of "Master" is checked.
  Boot(1.6);
  EXPECT_TRUE(sim.Logged(LogType::Error, "AsyncLoader: the boot scene's slider is missing"));
  const Sample* master = FirstWithMaster();
  ASSERT_NE(master, nullptr);
  EXPECT_GT(master->time, 1.0) << "the minimum time still holds";
}

}  // namespace
}  // namespace airport
