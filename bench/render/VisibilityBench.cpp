// Cost of the camera phase: the virtual-camera rig plus the visibility pass over many renderers.
#include <benchmark/benchmark.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

// Times RenderSystem::OnCamera alone, for 100, 1000 and 5000 renderers. The scene has an
// orthographic main camera with a brain and a virtual camera following the player at a fixed
// offset. The player moves before each call, so the followed target differs from one iteration to
// the next.
WorldDef Quiet() {
  WorldDef d;
  d.echoLog = false;
  return d;
}

void BM_CameraPhase(benchmark::State& state) {
  World world(Quiet());
  RenderSystem& render = RenderSystem::Of(world);
  CameraRig::Of(world);
  GameObject& camGo = world.CreateGameObject("Main Camera");
  Camera& cam = camGo.AddComponent<Camera>();
  cam.SetMainCamera(true);
  cam.SetOrthographic(true);
  cam.SetOrthographicSize(15);
  camGo.AddComponent<CameraBrain>();
  GameObject& player = world.CreateGameObject("Player");
  GameObject& vcamGo = world.CreateGameObject("Follow");
  vcamGo.GetTransform().SetEulerAngles({60, 45, 0});
  VirtualCamera& follow = vcamGo.AddComponent<VirtualCamera>();
  follow.SetFollow(&player.GetTransform());
  vcamGo.AddComponent<FollowOffset>().SetOffset({-20, 30, -20});
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& go = world.CreateGameObject("Passenger");
    // Rows of 50 at a spacing of 2: i = 120 is column 20, row 2, so x = -10 and z = -46. More
    // renderers add rows along z, up to 148 for 5000.
    go.GetTransform().SetPosition({static_cast<float>(i % 50) * 2 - 50, 0, static_cast<float>(i / 50) * 2 - 50});
    go.AddComponent<MeshRenderer>();
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    // Wraps x into a run from -20 to 20 that then jumps back: x = 45 gives 45 - 40 - 20 = 5.
    player.GetTransform().SetPosition({x - static_cast<float>(static_cast<int>(x / 40)) * 40 - 20, 0, 0});
    render.OnCamera(world);
  }
  state.counters["renderers"] = static_cast<double>(render.RendererCount());
}
BENCHMARK(BM_CameraPhase)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
