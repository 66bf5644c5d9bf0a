// Deferred destroy: live until the destroy point, none afterwards; handlers only where Awake ran.
#include <gtest/gtest.h>

#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Checks what happens between a destroy request and the destroy point: handles stay live for the
// rest of the frame, then read as none for the object, its children and their components. Some
// cases collect handler calls in a shared trace, step the world and compare the filtered trace.
// Others count coroutine steps and event calls, to show that both end with their owner.
TEST(Destroy, DeferredToTheDestroyPointThenHandlesReadNone) {
  SimWorld sim;
  auto trace = std::make_shared<Trace>();
  auto& parent = sim->CreateGameObject("parent");
  auto& child = sim->CreateGameObject("child", &parent.GetTransform());
  auto& victim = parent.AddComponent<Tracer>(trace, "P");
  child.AddComponent<Tracer>(trace, "C");
  Handle<GameObject> hp = parent;
  Handle<GameObject> hc = child;
  Handle<Tracer> ht = victim;
  bool liveDuringFrame = false;
  auto& killer = sim->CreateGameObject("killer").AddComponent<Tracer>(trace, "K");
  killer.onUpdate = [&](Tracer&) {
    if (hp) {
      sim->Destroy(*hp);
      liveDuringFrame = static_cast<bool>(hp) && static_cast<bool>(ht);
    }
  };
  sim.Step(0.01);
  EXPECT_TRUE(liveDuringFrame);
  EXPECT_EQ(hp, nullptr);
  EXPECT_EQ(hc, nullptr);
  EXPECT_EQ(ht.Get(), nullptr);
  const Trace gone = Only(*trace, {"OnDisable", "OnDestroy"});
  // OnDisable goes through the whole tree before the first OnDestroy, parent ahead of child in
  // both passes.
  EXPECT_EQ(gone, (Trace{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  // Only K remains, because its object lies outside the destroyed tree.
  EXPECT_EQ(sim->FindObjectsOfType<Tracer>().size(), 1u);
}

TEST(Destroy, NeverAwokenComponentGetsNoDestroyHandler) {
  SimWorld sim;
  auto trace = std::make_shared<Trace>();
  auto& go = sim->CreateGameObject("inactive");
  // Must come before AddComponent, so that the tracer is never awoken.
  go.SetActive(false);
  go.AddComponent<Tracer>(trace, "A");
  sim->Destroy(go);
  sim.Step();
  EXPECT_TRUE(trace->empty());
}

TEST(Destroy, ComponentAloneAndDoubleDestroy) {
  SimWorld sim;
  auto trace = std::make_shared<Trace>();
  auto& go = sim->CreateGameObject("a");
  auto& a = go.AddComponent<Tracer>(trace, "A");
  auto& b = go.AddComponent<Tracer>(trace, "B");
  sim.Step();
  trace->clear();
  Handle<Tracer> ha = a;
  b.onUpdate = [&](Tracer&) {
    if (ha) {
      sim->Destroy(*ha);
      // The first request is deferred, so ha still reads live here; the repeat must not produce a
      // second pair of handler calls.
      sim->Destroy(*ha);
    }
  };
  sim.Step();
  EXPECT_EQ(Only(*trace, {"OnDisable", "OnDestroy"}), (Trace{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_EQ(go.Components().size(), 1u);
  EXPECT_EQ(Only(*trace, {"Update"}), (Trace{"A.Update", "B.Update"})) << "A still updates in its last frame";
  trace->clear();
  sim.Step();
  EXPECT_EQ(Only(*trace, {"Update"}), (Trace{"B.Update"}));
}

TEST(Destroy, DestroyEndsComponentRoutines) {
  WorldDef noPhysics;
  noPhysics.fixedDeltaTime = 0;  // the destroy point of a physics step would come before the routines
  SimWorld sim(std::move(noPhysics));
  int steps = 0;
  auto& go = sim->CreateGameObject("a");
  auto& t = go.AddComponent<Tracer>();
  struct R {
    static Routine Count(int* n) {
      for (;;) {
        ++*n;
        co_yield NextFrame();
      }
    }
  };
  t.StartCoroutine(R::Count(&steps));
  sim.RunFrames(3);
  // One step runs in StartCoroutine, up to the first yield, then one in each frame: 1 + 3 = 4.
  EXPECT_EQ(steps, 4);
  sim->Destroy(go);
  sim.RunFrames(3);
  EXPECT_EQ(steps, 5) << "runs in the frame of the destroy, never after";
  EXPECT_EQ(sim->Routines().RunningCount(), 0u);
}

TEST(Destroy, EventHandlersOfDestroyedOwnersAreDropped) {
  SimWorld sim;
  Event<int> changed;
  int calls = 0;
  auto& go = sim->CreateGameObject("listener");
  auto& t = go.AddComponent<Tracer>();
  changed.Add(t, [&](int) { ++calls; });
  changed.Raise(1);
  sim->Destroy(go);
  sim.Step();
  // Nothing removed the handler by hand; the owner's end alone keeps calls at 1.
  changed.Raise(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(changed.HasSubscribers());
}

}  // namespace
}  // namespace engine::test
