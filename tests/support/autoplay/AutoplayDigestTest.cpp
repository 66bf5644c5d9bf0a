// Ten minutes of the scripted player on a new game with seed 1, run twice: both runs end in the
// same world (its digest), and throughout, every object's world pose as the transforms keep it is
// the pose its hierarchy composes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

constexpr std::uint64_t kFrames = 600 * 60;

// The world point of `local` through every level up to the root, from the local poses alone.
engine::Vector3 Composed(const engine::Transform& t, engine::Vector3 local) {
  const engine::Vector3 inParent =
      t.LocalPosition() + t.LocalRotation() * engine::Vector3::Scale(t.LocalScale(), local);
  return t.Parent() != nullptr ? Composed(*t.Parent(), inParent) : inParent;
}

engine::Quaternion ComposedRotation(const engine::Transform& t) {
  return t.Parent() != nullptr ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

bool Near(engine::Vector3 a, engine::Vector3 b) {
  const float scale = 1.0f + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z);
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) <= 1e-4f * scale;
}

// Counts the objects whose kept position, rotation or point differs from the composed one.
int StalePoses(const engine::World& world, std::string& first) {
  int stale = 0;
  std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& t) {
    const engine::Quaternion q = ComposedRotation(t);
    const engine::Quaternion r = t.Rotation();
    const bool sameTurn = std::fabs(engine::Quaternion::Dot(q, r)) > 1.0f - 1e-5f;
    const engine::Vector3 probe{0.5f, -1.0f, 2.0f};
    if (!Near(t.Position(), Composed(t, {})) || !sameTurn || !Near(t.TransformPoint(probe), Composed(t, probe))) {
      if (stale++ == 0) first = t.GetGameObject().Name();
    }
    for (const engine::Transform* child : t.Children()) visit(*child);
  };
  for (const engine::SceneId id : world.LoadedScenes())
    if (const engine::SceneInfo* scene = world.GetScene(id))
      for (const engine::GameObject* root : scene->roots) visit(root->GetTransform());
  return stale;
}

struct Outcome {
  std::uint64_t digest = 0;
  int staleChecks = 0;
  std::string firstStale;
};

Outcome PlayTenMinutes() {
  engine::ResetAllStatics();  // each run starts as a fresh process would
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 601;  // the run is stopped once the ten minutes are played
  o.seed = 1;
  o.autoplay = true;
  std::ostringstream out, err;
  Outcome outcome;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  hooks.stop = [&outcome] {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return false;
    const std::uint64_t frame = world->Time().frameCount;
    if (frame % 600 == 0) {
      std::string first;
      if (StalePoses(*world, first) > 0) {
        if (outcome.staleChecks++ == 0) outcome.firstStale = first + " at frame " + std::to_string(frame);
      }
    }
    if (frame < kFrames) return false;
    outcome.digest = world->Digest();
    return true;
  };
  EXPECT_EQ(RunApp(o, hooks), 0) << err.str();
  engine::ResetAllStatics();
  return outcome;
}

TEST(AutoplayDigestTest, TenSeededMinutesEndInOneWorldWithEveryWorldPoseAsItsHierarchyComposesIt) {
  const Outcome first = PlayTenMinutes();
  const Outcome second = PlayTenMinutes();
  std::cout << "world digest after 600 s of seed 1: " << std::hex << first.digest << std::dec << "\n";
  EXPECT_NE(first.digest, 0u);
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.staleChecks, 0) << "first stale pose: " << first.firstStale;
}

}  // namespace
}  // namespace airport_app
