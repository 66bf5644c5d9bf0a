// Cost of the UI hit test and of a full tap through the event system on a screen of many elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

WorldDef Quiet() {
  WorldDef d;
  d.echoLog = false;
  return d;
}

// `panels` panels of 9 buttons each over one overlay canvas (a HUD and its popups), plus a
// full-screen catcher under them.
struct Screen {
  explicit Screen(int panels) {
    DisplayDef d;
    d.width = 1080;
    d.height = 2340;
    world.AddSystem<RenderSystem>(world, d);
    events = &EventSystem::Of(world);
    GameObject& canvasGo = world.CreateGameObject("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    GameObject& catcher = world.CreateGameObject("Catcher", &canvasGo.GetTransform());
    RectTransform& crt = catcher.AddComponent<RectTransform>();
    crt.SetAnchors({0, 0}, {1, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    catcher.AddComponent<Image>();
    for (int p = 0; p < panels; ++p) {
      GameObject& panel = world.CreateGameObject("Panel" + std::to_string(p), &canvasGo.GetTransform());
      RectTransform& prt = panel.AddComponent<RectTransform>();
      prt.SetSizeDelta({900, 900});
      prt.SetAnchoredPosition({static_cast<float>(p % 5) * 20 - 40, static_cast<float>(p % 7) * 30 - 90});
      panel.AddComponent<Image>();
      for (int b = 0; b < 9; ++b) {
        GameObject& button = world.CreateGameObject("Button", &panel.GetTransform());
        RectTransform& brt = button.AddComponent<RectTransform>();
        brt.SetSizeDelta({250, 120});
        brt.SetAnchoredPosition({static_cast<float>(b % 3) * 300 - 300, static_cast<float>(b / 3) * 300 - 300});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
      }
    }
  }
  World world{Quiet()};
  EventSystem* events = nullptr;
};

void BM_RaycastAll(benchmark::State& state) {
  Screen s(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(s.events->RaycastAll({540, 1170}));
  state.counters["graphics"] = static_cast<double>(s.events->GraphicCount());
}
BENCHMARK(BM_RaycastAll)->Arg(10)->Arg(50)->Arg(100);

void BM_TapThroughTheEventSystem(benchmark::State& state) {
  Screen s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.events->Tap(Vector2{540, 1170});
    s.world.Step(1.0 / 60.0);
    s.world.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_TapThroughTheEventSystem)->Arg(10)->Arg(100);

}  // namespace
