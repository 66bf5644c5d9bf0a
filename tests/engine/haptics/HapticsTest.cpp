// Recorded haptic calls with their frame and clocks, the fall-back preset, stop and the switch.
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Checks haptics through the log of calls the system keeps: requests go in through Play, Stop and
// the settings, and tests read back what was asked, what was played and whether a pulse is still
// running. The request and the outcome are separate, since a play can be replaced by the fall-back
// or dropped. Recording itself can be turned off for a world without changing playback.
TEST(HapticsTest, CallsAreRecordedWithFrameAndClocks) {
  SimWorld sim;
  Haptics& h = Haptics::Of(sim.world());
  sim.SetTimeScale(0);
  // With the time scale at zero, three frames of 0.1 s move real time to 0.3 and leave game time
  // at 0, so the two clocks in the record can be told apart.
  sim.RunFrames(3, 0.1);
  h.Stop();
  h.SetFallbackPreset(HapticPreset::HeavyImpact);
  h.Play(HapticPreset::HeavyImpact);
  ASSERT_EQ(h.Calls().size(), 3u);
  // Stop and SetFallbackPreset are recorded as well, so the play is the third call, at index 2.
  const HapticCall& play = h.Calls()[2];
  EXPECT_EQ(play.kind, HapticCallKind::Play);
  EXPECT_EQ(play.frame, 3u);
  EXPECT_DOUBLE_EQ(play.time, 0);
  EXPECT_NEAR(play.realTime, 0.3, 1e-9);
  EXPECT_EQ(h.Played(), (std::vector<HapticPreset>{HapticPreset::HeavyImpact}));
  EXPECT_TRUE(h.IsPlaying());
  h.Stop();
  EXPECT_FALSE(h.IsPlaying());
}

TEST(HapticsTest, DevicesWithoutPresetsPlayTheFallback) {
  SimWorld sim;
  Haptics& h = sim->AddSystem<Haptics>(sim.world(), HapticsDef{false, true});
  h.SetFallbackPreset(HapticPreset::LightImpact);
  h.Play(HapticPreset::MediumImpact);
  // The call log keeps the preset that was asked for, while Played lists the one that was really
  // used.
  EXPECT_EQ(h.Calls().back().preset, HapticPreset::MediumImpact);
  EXPECT_EQ(h.Played(), (std::vector<HapticPreset>{HapticPreset::LightImpact}));
}

TEST(HapticsTest, TheSwitchDropsPlaysAndPulsesEnd) {
  SimWorld sim;
  Haptics& h = Haptics::Of(sim.world());
  h.SetEnabled(false);
  h.Play(HapticPreset::MediumImpact);
  // A dropped play still enters the log, marked as dropped, but it does not count as played.
  EXPECT_TRUE(h.Calls().back().dropped);
  EXPECT_EQ(h.PlayCount(HapticPreset::MediumImpact), 0);
  EXPECT_FALSE(h.IsPlaying());
  h.SetEnabled(true);
  h.Play(HapticPreset::MediumImpact);
  // One step of 0.1 s is long enough for this pulse to end without a Stop.
  sim.Step(0.1);
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(h.PlayCount(HapticPreset::MediumImpact), 1);
  EXPECT_EQ(HapticPresetName(HapticPreset::SoftImpact), "SoftImpact");
}

// A game's world keeps no calls; a pulse still plays and ends.
TEST(HapticsTest, AWorldThatRecordsNoCallsKeepsNone) {
  SimWorld sim;
  sim->SetRecordCalls(false);
  Haptics& h = Haptics::Of(sim.world());
  for (int i = 0; i < 1000; ++i) h.Play(HapticPreset::HeavyImpact);
  h.SetFallbackPreset(HapticPreset::LightImpact);
  // Settings calls are left out too, not just plays.
  EXPECT_TRUE(h.Calls().empty());
  EXPECT_TRUE(h.IsPlaying());
  h.Stop();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.Calls().empty());
}

}  // namespace
}  // namespace engine::test
