// The live-tune trigger on the passengers: the fifteenth on screen at once starts the quality tuning,
// once per run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/buildings/ManualLiveTuneController.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

/// A stand-in passenger: a renderer and the trigger on one object.
engine::Renderer& AddPassenger(test::GameRun& run) {
  engine::GameObject& go = run.world().CreateGameObject("Passenger");
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  go.AddComponent<ManualLiveTuneController>();
  return renderer;
}

void Show(std::vector<engine::Renderer*>& shown, test::GameRun& run, int count) {
  for (int i = 0; i < count; ++i) {
    shown.push_back(&AddPassenger(run));
    shown.back()->SetVisibilityOverride(true);
  }
  run.Step();  // the camera pass
}

TEST(ManualLiveTuneControllerTest, TheFifteenthPassengerOnScreenStartsTheTuningOnceAndItsEvaluationFollowsInRealTime) {
  test::TempFolder install;
  test::GameRun run(install);
  run.AddGm();
  run.RunFor(0.1);
  std::vector<engine::Renderer*> shown;
  Show(shown, run, 14);
  EXPECT_EQ(ManualLiveTuneController::VisiblePassengerCount(), 14);
  shown[0]->SetVisibilityOverride(false);      // walks off the screen
  shown[1]->GetGameObject().SetActive(false);  // goes back to the pool while on screen
  run.Step();
  EXPECT_EQ(ManualLiveTuneController::VisiblePassengerCount(), 12);
  Show(shown, run, 2);
  EXPECT_FALSE(ManualLiveTuneController::HasTuned()) << "fourteen on screen do nothing";

  run.sim().SetTimeScale(0);  // the evaluation waits in real time
  Show(shown, run, 1);
  EXPECT_TRUE(ManualLiveTuneController::HasTuned()) << "the fifteenth starts the tuning";
  EXPECT_EQ(ManualLiveTuneController::VisiblePassengerCount(), 15);
  run.RunFor(ManualLiveTuneController::ApplyDelay - 0.2);
  EXPECT_EQ(run.LogCount("No Snapshot to Apply"), 0);
  run.RunFor(0.4);
  EXPECT_EQ(run.LogCount("No Snapshot to Apply"), 1) << "the snapshot is evaluated 7.5 s later";

  shown[2]->SetVisibilityOverride(false);
  Show(shown, run, 3);
  EXPECT_EQ(ManualLiveTuneController::VisiblePassengerCount(), 15) << "nothing counts once tuned";
  for (std::size_t i = shown.size() - 3; i < shown.size(); ++i)
    EXPECT_EQ(shown[i]->GetGameObject().GetComponent<ManualLiveTuneController>(), nullptr)
        << "a passenger enabled after the tuning drops the trigger";
  run.RunFor(ManualLiveTuneController::ApplyDelay + 1);
  EXPECT_EQ(run.LogCount("No Snapshot to Apply"), 1) << "once per run";
}

}  // namespace
}  // namespace airport
