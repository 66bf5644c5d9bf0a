// Walls between the camera and the player fade while the player stays behind them, then come back.
#include <gtest/gtest.h>

#include "airport/walls/FadeTriggerBehaviour.h"
#include "airport/walls/FadeWallBehaviour.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Puts walls between a camera and a player in a bare test world and reads from each wall's
// material whether it has faded or is solid again. The number is a layer's index: the player's
// trigger looks for walls on that layer, and AddWall puts a wall on it or on another. Time moves
// only through the world's steps, so the waits are built from the fade's own constants.
constexpr int kWalls = 12;

/// A camera looking north from the south, a player at the origin and walls across the view.
class FadeWallsTest : public ::testing::Test {
 protected:
  FadeWallsTest() {
    engine::GameObject& camera = sim->CreateGameObject("Camera");
    camera.GetTransform().SetPosition(engine::Vector3{0, 5, -20});
    camera.AddComponent<engine::Camera>().SetMainCamera(true);
    engine::GameObject& p = sim->CreateGameObject("Player");
    // Inactive until the layer mask is set, so that the trigger does not start with an unset one.
    p.SetActive(false);
    // The mask has one bit per layer, so layer 12 becomes 1 << 12 = 4096; the plain index would
    // select other layers.
    p.AddComponent<FadeTriggerBehaviour>()._targetLayer.value = 1 << kWalls;
    p.SetActive(true);
    player = &p;
  }

  // The object is active from the start, so layer, place, collider and renderer are set before the
  // fade component is added last.
  FadeWallBehaviour& AddWall(float x, float z, int layer) {
    engine::GameObject& go = sim->CreateGameObject("Wall");
    go.SetLayer(layer);
    go.GetTransform().SetPosition(engine::Vector3{x, 5, z});
    go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{2, 4, 0.5f});
    go.AddComponent<engine::MeshRenderer>();
    return go.AddComponent<FadeWallBehaviour>();
  }
  static float Alpha(FadeWallBehaviour& wall) {
    return wall.GetGameObject().GetComponent<engine::Renderer>()->GetMaterial().GetColor().a;
  }
  // The -1 is what a material without the property gives, so a missing mode cannot pass for 0
  // (solid) or 1 (faded).
  static float Mode(FadeWallBehaviour& wall) {
    return wall.GetGameObject().GetComponent<engine::Renderer>()->GetMaterial().GetFloat(
        FadeWallBehaviour::RenderingMode, -1);
  }

  engine::test::SimWorld sim;
  engine::GameObject* player = nullptr;
};

TEST_F(FadeWallsTest, AWallInFrontFadesWithItsNeighboursStaysDownWhileThePlayerIsBehindAndComesBack) {
  FadeWallBehaviour& front = AddWall(0, -4, kWalls);
  FadeWallBehaviour& beside = AddWall(2, -4, kWalls);  // within 3 units of the hit wall
  FadeWallBehaviour& far = AddWall(8, -4, kWalls);     // too far from it
  // About 2.06 units from the hit wall, so by distance it would fade too: only its layer keeps it
  // solid.
  FadeWallBehaviour& plain = AddWall(-2, -4.5f, 0);    // no wall layer
  sim.Step();
  // The mode changes with the first step, ahead of the alpha, which has yet to move.
  EXPECT_EQ(Mode(front), 1.0f);
  EXPECT_TRUE(beside.IsFade());
  EXPECT_FALSE(far.IsFade());
  EXPECT_FALSE(plain.IsFade());
  EXPECT_EQ(Alpha(front), 1.0f) << "the fade-out waits 0.1 s";

  sim.RunFor(FadeWallBehaviour::FadeDelay + FadeWallBehaviour::FadeOutSeconds + 0.05);
  EXPECT_NEAR(Alpha(front), FadeWallBehaviour::FadedAlpha, 1e-4);
  EXPECT_NEAR(Alpha(beside), FadeWallBehaviour::FadedAlpha, 1e-4);
  sim.RunFor(3);
  EXPECT_LT(Alpha(front), 0.5f) << "the wall stays down while the player is behind it";
  EXPECT_EQ(Mode(front), 1.0f);

  player->GetTransform().SetPosition(engine::Vector3{0, 0, -10});  // in front of the walls
  // Adds up all the phases with 0.1 s to spare, so the wall has come back even if a fade-out had
  // just begun when the player moved.
  sim.RunFor(FadeWallBehaviour::FadeDelay + FadeWallBehaviour::FadeOutSeconds + FadeWallBehaviour::RestoreDelay +
             FadeWallBehaviour::FadeInSeconds + 0.1);
  EXPECT_NEAR(Alpha(front), 1.0f, 1e-4);
  EXPECT_EQ(Mode(front), 0.0f);
  EXPECT_FALSE(front.IsFade());
  EXPECT_EQ(Alpha(plain), 1.0f);
}

}  // namespace
}  // namespace airport
