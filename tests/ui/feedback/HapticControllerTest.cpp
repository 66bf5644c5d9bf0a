// Haptics: the impact presets, the endless and the counted pulse on game time, and the player's switch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"
#include "tests/support/SimWorld.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/feedback/HapticController.h"

namespace airport {
namespace {

using engine::HapticCallKind;
using engine::HapticPreset;

constexpr double kFrame = 1.0 / 60.0;

class HapticControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world().SetRecordCalls(true);
    world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    world().CreateGameObject("Haptics").AddComponent<HapticController>();
    sim().Step();
  }

  engine::test::SimWorld& sim() { return run.sim(); }
  engine::World& world() { return run.world(); }
  engine::Haptics& haptics() { return engine::Haptics::Of(world()); }

  // Game time of every preset played since the last ClearCalls.
  std::vector<double> PlayTimes(HapticPreset preset) {
    std::vector<double> out;
    for (const engine::HapticCall& c : haptics().Calls())
      if (c.kind == HapticCallKind::Play && c.preset == preset && !c.dropped) out.push_back(c.time);
    return out;
  }
  // Times relative to `start`, expected within two frames of `expected`.
  static void ExpectTimes(const std::vector<double>& times, double start, const std::vector<double>& expected) {
    ASSERT_EQ(times.size(), expected.size()) << ::testing::PrintToString(times);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - start, expected[i], 2 * kFrame) << i;
  }

  test::HudWorld run;
};

TEST_F(HapticControllerTest, EachImpactStopsWhatPlaysMakesItselfTheFallbackAndPlays) {
  struct Case {
    void (*start)();
    HapticPreset preset;
  };
  for (const Case c : {Case{&HapticController::StartSoftHaptic, HapticPreset::SoftImpact},
                       Case{&HapticController::StartLightHaptic, HapticPreset::LightImpact},
                       Case{&HapticController::StartMediumHaptic, HapticPreset::MediumImpact},
                       Case{&HapticController::StartHardHaptic, HapticPreset::HeavyImpact}}) {
    SCOPED_TRACE(engine::HapticPresetName(c.preset));
    haptics().ClearCalls();
    c.start();
    ASSERT_EQ(haptics().Calls().size(), 3u);
    EXPECT_EQ(haptics().Calls()[0].kind, HapticCallKind::Stop);
    EXPECT_EQ(haptics().Calls()[1].kind, HapticCallKind::SetFallback);
    EXPECT_EQ(haptics().Calls()[1].preset, c.preset);
    EXPECT_EQ(haptics().Calls()[2].kind, HapticCallKind::Play);
    EXPECT_EQ(haptics().Calls()[2].preset, c.preset);
    EXPECT_EQ(haptics().FallbackPreset(), c.preset);
  }
  haptics().ClearCalls();
  HapticController::ResetHaptics();
  ASSERT_EQ(haptics().Calls().size(), 1u);
  EXPECT_EQ(haptics().Calls()[0].kind, HapticCallKind::Stop);
}

TEST_F(HapticControllerTest, SwitchedOffEveryStartIsDroppedAndTheFlagAndIntervalStay) {
  PlayerData::Instance().SetHapticEnabled(false);
  EXPECT_FALSE(HapticController::CheckHapticAvailability());
  HapticController::StartMediumHaptic();
  HapticController::StartHardHaptic();
  HapticController::StartCustomEndlessHaptic(HapticPreset::MediumImpact, 0.3f);
  HapticController::StartCustomContiniousHaptic(HapticPreset::MediumImpact, 3, 0.5f);
  EXPECT_FALSE(HapticController::IsEndlessHapticPlaying());
  EXPECT_FLOAT_EQ(HapticController::ContinuousInterval(), 0.8f);
  sim().RunFor(2);
  EXPECT_TRUE(haptics().Calls().empty());
}

TEST_F(HapticControllerTest, SwitchingOffEndsTheRunningPulsesAndAStartThenChangesNothing) {
  HapticController::StartCustomEndlessHaptic(HapticPreset::MediumImpact, 0.3f);
  HapticController::StartCustomContiniousHaptic(HapticPreset::HeavyImpact, 5, 0.5f);
  sim().RunFor(0.1);
  PlayerData::Instance().SetHapticEnabled(false);
  HapticController::StartCustomEndlessHaptic(HapticPreset::LightImpact, 0.2f);
  EXPECT_TRUE(HapticController::IsEndlessHapticPlaying()) << "only a stop clears the flag";
  EXPECT_FLOAT_EQ(HapticController::ContinuousInterval(), 0.3f);
  haptics().ClearCalls();
  sim().RunFor(1);
  PlayerData::Instance().SetHapticEnabled(true);
  sim().RunFor(1);
  EXPECT_TRUE(haptics().Calls().empty()) << "the pulses ended at their next step; switching on does not restart them";
}

TEST_F(HapticControllerTest, AnEndlessPulsePlaysAFrameAfterTheStartThenEveryIntervalUntilStopped) {
  struct Case {
    const char* name;
    double stopAt;  // seconds after the start; < 0: never
    std::vector<double> pulses;
  };
  for (const Case& c : {Case{"stopped at 0.5 s", 0.5, {kFrame, 0.3}}, Case{"running", -1, {kFrame, 0.3, 0.6, 0.9}}}) {
    SCOPED_TRACE(c.name);
    HapticController::StopCustomEndlessHaptic();
    haptics().ClearCalls();
    const double start = world().Time().time;
    HapticController::StartCustomEndlessHaptic(HapticPreset::MediumImpact, 0.3f);
    EXPECT_TRUE(HapticController::IsEndlessHapticPlaying());
    EXPECT_FLOAT_EQ(HapticController::ContinuousInterval(), 0.3f);
    if (c.stopAt >= 0) {
      sim().RunFor(c.stopAt);
      HapticController::StopCustomEndlessHaptic();
      EXPECT_FALSE(HapticController::IsEndlessHapticPlaying());
    }
    sim().RunFor(1.0 - (c.stopAt >= 0 ? c.stopAt : 0));
    ExpectTimes(PlayTimes(HapticPreset::MediumImpact), start, c.pulses);
    for (const engine::HapticCall& call : haptics().Calls())
      EXPECT_NE(call.kind, HapticCallKind::SetFallback) << "the endless pulse keeps the fall-back preset";
  }
}

TEST_F(HapticControllerTest, TimeScaleZeroHoldsTheEndlessPulseAndANewIntervalTakesTheNextPulse) {
  const double start = world().Time().time;
  HapticController::StartCustomEndlessHaptic(HapticPreset::MediumImpact, 0.3f);
  sim().RunFor(0.1);
  sim().SetTimeScale(0);
  sim().RunFor(2);
  EXPECT_EQ(PlayTimes(HapticPreset::MediumImpact).size(), 1u) << "no pulse while the game stands still";
  sim().SetTimeScale(1);
  sim().RunFor(0.1);
  HapticController::ChangeInterval(0.5f);
  sim().RunFor(0.7);
  ExpectTimes(PlayTimes(HapticPreset::MediumImpact), start, {kFrame, 0.3, 0.8});
}

TEST_F(HapticControllerTest, ANewEndlessPulseReplacesTheRunningOne) {
  HapticController::StartCustomEndlessHaptic(HapticPreset::MediumImpact, 0.3f);
  sim().RunFor(0.1);
  HapticController::StartCustomEndlessHaptic(HapticPreset::HeavyImpact, 0.3f);
  haptics().ClearCalls();
  sim().RunFor(1);
  EXPECT_TRUE(PlayTimes(HapticPreset::MediumImpact).empty());
  EXPECT_EQ(PlayTimes(HapticPreset::HeavyImpact).size(), 4u);
  HapticController::StopCustomEndlessHaptic();
  haptics().ClearCalls();
  sim().RunFor(1);
  EXPECT_TRUE(haptics().Calls().empty());
}

TEST_F(HapticControllerTest, ACountedPulsePlaysItsAmountAnIntervalApartAndEnds) {
  const double start = world().Time().time;
  HapticController::StartCustomContiniousHaptic(HapticPreset::LightImpact, 3, 0.5f);
  sim().RunFor(3);
  ExpectTimes(PlayTimes(HapticPreset::LightImpact), start, {0.5, 1.0, 1.5});
  EXPECT_EQ(haptics().FallbackPreset(), HapticPreset::LightImpact);
  HapticController::StartCustomContiniousHaptic(HapticPreset::LightImpact, 0, 0.5f);
  haptics().ClearCalls();
  sim().RunFor(1);
  EXPECT_TRUE(haptics().Calls().empty()) << "no pulses counted, none played";
}

}  // namespace
}  // namespace airport
