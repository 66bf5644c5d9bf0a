// The unlocked-area sprite over a bought building keeps facing the main camera, upside up for it.
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "tests/support/SimWorld.h"
#include "ui/hud/UnlockedSpriteBehaviour.h"

namespace airport {
namespace {

// The camera sits high and behind at (0, 40, -30), so the sprite has to tilt as well as turn; a
// level camera would leave the sign of its up vector untested.
TEST(UnlockedSpriteBehaviourTest, EachFrameTheSpriteFacesTheMainCameraWithDownAsItsUpHint) {
  engine::test::SimWorld sim;
  engine::GameObject& cameraObject = sim.world().CreateGameObject("Main Camera");
  cameraObject.GetTransform().SetPosition(engine::Vector3{0, 40, -30});
  cameraObject.AddComponent<engine::Camera>().SetMainCamera(true);
  engine::GameObject& sprite = sim.world().CreateGameObject("Unlocked sprite");
  sprite.GetTransform().SetPosition(engine::Vector3{3, 1, 2});
  sprite.AddComponent<UnlockedSpriteBehaviour>();

  // Two places, so a rotation set once at the start fails on the second pass. Before normalizing,
  // the direction to the camera is (-3, 39, -32) from the first and (5, 38, -40) from the second.
  for (const engine::Vector3 at : {engine::Vector3{3, 1, 2}, engine::Vector3{-5, 2, 10}}) {
    sprite.GetTransform().SetPosition(at);
    sim.Step();
    const engine::Vector3 toCamera = (cameraObject.GetTransform().Position() - at).Normalized();
    EXPECT_NEAR((sprite.GetTransform().Forward() - toCamera).Magnitude(), 0, 1e-4);
    // Facing alone leaves the roll free; this check and the level right axis pin it down.
    EXPECT_LT(sprite.GetTransform().Up().y, 0) << "its up leans to the world's down";
    EXPECT_NEAR(sprite.GetTransform().Right().y, 0, 1e-4) << "level across";
  }
}

}  // namespace
}  // namespace airport
