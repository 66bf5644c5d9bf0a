// Particle lifetime, stop behaviours and stop actions, including the pooled effect freeing itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Follows particle effects from activation to their end and checks what the stop action then does
// to the object. MakePoof returns a non-looping effect that emits for 1 s with particles living
// 0.5 s, so it is over 1.5 s after it starts. The object is handed over inactive because the
// effect plays on awake: its settings have to be in place before a test activates it.
ParticleSystem& MakePoof(SimWorld& sim, ParticleStopAction action) {
  GameObject& go = sim->CreateGameObject("Poof");
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.SetDuration(1);
  ps.SetStartLifetime(0.5f);
  ps.SetLoop(false);
  ps.SetStopAction(action);
  return ps;
}

TEST(ParticleSystemTest, ANonLoopingEffectLivesForDurationPlusLifetime) {
  SimWorld sim;
  ParticleSystem& ps = MakePoof(sim, ParticleStopAction::None);
  int stopped = 0;
  ps.Stopped.Add([&] { ++stopped; });
  ps.GetGameObject().SetActive(true);  // plays on awake
  EXPECT_TRUE(ps.IsPlaying());
  // Emission ends at 1.0 s, but particles from its last moments live until 1.5 s: at 1.2 s the
  // effect is alive without emitting.
  sim.RunFor(1.2, 10);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsAlive());
  sim.RunFor(0.3, 10);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_EQ(stopped, 1);
}

// A pooled effect that nothing returns frees itself, so the next spawn reuses the same copy.
TEST(ParticleSystemTest, APooledEffectWithTheDisableActionIsReused) {
  SimWorld sim;
  ParticleSystem& first = MakePoof(sim, ParticleStopAction::Disable);
  std::vector<GameObject*> pool{&first.GetGameObject()};
  // Takes the first inactive object and activates it, which also plays its effect again; a copy is
  // made when none is free. The pool holds pointers, so its growth does not move the objects
  // handed out.
  auto spawn = [&]() -> GameObject& {
    for (GameObject* go : pool)
      if (!go->ActiveSelf()) {
        go->SetActive(true);
        return *go;
      }
    GameObject& copy = sim->Instantiate(*pool.front());
    pool.push_back(&copy);
    return copy;
  };
  GameObject& a = spawn();
  sim.RunFor(2, 10);
  EXPECT_FALSE(a.ActiveSelf());
  GameObject& b = spawn();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(pool.size(), 1u);
  EXPECT_EQ(first.PlayCount(), 2);
  sim.RunFor(2, 10);
  EXPECT_FALSE(b.ActiveSelf());
}

TEST(ParticleSystemTest, StopBehavioursAndLooping) {
  SimWorld sim;
  auto& ps = sim->CreateGameObject("Exhaust").AddComponent<ParticleSystem>();
  ps.SetStartLifetime(0.5f);
  sim.RunFor(10, 10);
  EXPECT_TRUE(ps.IsEmitting());  // looping: for ever
  // Plain Stop ends emission and lets the particles live out their 0.5 s, so 0.6 s is enough.
  ps.Stop();
  EXPECT_TRUE(ps.IsAlive());
  sim.RunFor(0.6, 10);
  EXPECT_FALSE(ps.IsAlive());
  ps.Play();
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps.IsAlive());
  ps.Play();
  ps.Play();  // already playing: goes on
  // One play on awake and the two that follow a stop; a Play while playing is not counted.
  EXPECT_EQ(ps.PlayCount(), 3);
}

TEST(ParticleSystemTest, ClocksAndPause) {
  SimWorld sim;
  ParticleSystem& ps = MakePoof(sim, ParticleStopAction::None);
  ps.GetGameObject().SetActive(true);
  sim.SetTimeScale(0);
  sim.RunFor(5, 10);
  EXPECT_TRUE(ps.IsEmitting());
  ps.SetUseUnscaledTime(true);
  // Without the pause the unscaled clock would run through the whole 1.5 s effect within the next
  // 5 s.
  ps.Pause();
  sim.RunFor(5, 10);
  EXPECT_TRUE(ps.IsAlive());
  ps.Play();  // resumes
  sim.RunFor(1.6, 10);
  EXPECT_FALSE(ps.IsAlive());
}

struct Receiver : Component, ParticleStoppedReceiver {
  ENGINE_COMPONENT(Receiver, "Tests.ParticleReceiver")
  void OnParticleSystemStopped() override { ++calls; }
  int calls = 0;
};

TEST(ParticleSystemTest, DestroyAndCallbackStopActions) {
  SimWorld sim;
  ParticleSystem& doomed = MakePoof(sim, ParticleStopAction::Destroy);
  // The handle is taken before the effect ends because the reference to doomed dangles once the
  // object is destroyed.
  Handle<GameObject> handle(&doomed.GetGameObject());
  doomed.GetGameObject().SetActive(true);
  sim.RunFor(2, 10);
  EXPECT_EQ(handle, nullptr);

  ParticleSystem& confetti = MakePoof(sim, ParticleStopAction::Callback);
  auto& r = confetti.GetGameObject().AddComponent<Receiver>();
  confetti.GetGameObject().SetActive(true);
  sim.RunFor(2, 10);
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(confetti.GetGameObject().ActiveSelf());
}

TEST(ParticleSystemTest, PlayWithChildrenStartsTheWholeEffect) {
  SimWorld sim;
  GameObject& root = sim->CreateGameObject("Effect");
  auto& parent = root.AddComponent<ParticleSystem>();
  parent.SetPlayOnAwake(false);
  GameObject& child = sim->CreateGameObject("Sparks", &root.GetTransform());
  auto& sparks = child.AddComponent<ParticleSystem>();
  sparks.SetPlayOnAwake(false);
  parent.Play();
  EXPECT_TRUE(sparks.IsPlaying());
  // The false keeps the stop to the parent, whereas Play reached the child by default.
  parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsAlive());
  EXPECT_TRUE(sparks.IsPlaying());
}

}  // namespace
}  // namespace engine::test
