// The main scene's feedback objects as the content sets them: the black screen fade, hidden until
// the first fade, the confetti's three bursts and the haptics.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "tests/airport/game/GameRun.h"
#include "ui/feedback/ConfettiBehaviour.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/feedback/HapticController.h"

namespace airport {
namespace {

// Boots the game into a temporary install before each test, waits until a level is in play, then
// drives the fade and the confetti through simulated time. Callbacks note the simulated clock as
// they fire, and the tests compare those readings with the expected lengths. The fade is timed on
// the unscaled clock, the confetti on the scaled one.
struct MainSceneFeedback : ::testing::Test {
  void SetUp() override {
    run.emplace(install);
    run->Boot();
    ASSERT_TRUE(run->RunUntilLevelInPlay());
  }
  test::TempFolder install;
  std::optional<test::LevelRun> run;
};

TEST_F(MainSceneFeedback, TheFadeCoversBlackInAndOutInFourTenthsOfASecond) {
  CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->IsShown()) << "hidden until the first fade";
  ASSERT_NE(fade->Image(), nullptr);
  const engine::Color cover = fade->Image()->GetColor();
  EXPECT_EQ(cover.r + cover.g + cover.b, 0.0f);
  EXPECT_EQ(cover.a, 1.0f);
  std::vector<double> at;
  const double start = run->sim()->Time().unscaledTime;
  fade->BeginTransition([&] { at.push_back(run->sim()->Time().unscaledTime - start); });
  run->sim().RunFor(0.5);
  fade->EndTransition([&] { at.push_back(run->sim()->Time().unscaledTime - start); });
  run->sim().RunFor(0.5);
  ASSERT_EQ(at.size(), 2u);
  // Both readings count from the same start. The fade-in ends 0.4 s after it; the fade-out begins
  // after 0.5 s of running and takes another 0.4 s, hence 0.9. The tolerance is one and a half
  // frames at 60 a second, 0.025 s.
  EXPECT_NEAR(at[0], 0.4, 1.5 / 60);
  EXPECT_NEAR(at[1], 0.9, 1.5 / 60);
  EXPECT_FALSE(fade->IsShown());
  EXPECT_NE(HapticController::Instance(), nullptr);
}

TEST_F(MainSceneFeedback, TheConfettiPlaysThreeBurstsAndEndsHalfASecondAfterTheLast) {
  ASSERT_TRUE(ConfettiBehaviour::SceneHasConfetti());
  const auto* confetti = run->world().FindObjectOfType<ConfettiBehaviour>();
  ASSERT_NE(confetti, nullptr);
  ASSERT_EQ(confetti->_batches.size(), 3u);
  std::vector<double> ends;
  // Declared after `ends`, so it is destroyed first: the handler holds a reference to that vector.
  engine::ScopedConnection end =
      ConfettiBehaviour::LaunchEnd.Add(engine::World::CurrentOwner(), [&] { ends.push_back(run->sim()->Time().time); });
  const double start = run->sim()->Time().time;
  ConfettiBehaviour::Launch();
  run->sim().RunFor(1.5);
  for (const ConfettiBatch& batch : confetti->_batches) {
    EXPECT_FALSE(batch.Confettis.empty());
    for (const auto& effect : batch.Confettis) {
      ASSERT_NE(effect.Get(), nullptr);
      EXPECT_EQ(effect->PlayCount(), 1);
    }
  }
  ASSERT_EQ(ends.size(), 1u);
  // Two gaps of 0.3 s between three bursts, then 0.5 s, put the end 1.1 s after the launch, well
  // inside the 1.5 s already run.
  EXPECT_NEAR(ends[0] - start, 0.3 + 0.3 + 0.5, 2.0 / 60);
}

}  // namespace
}  // namespace airport
