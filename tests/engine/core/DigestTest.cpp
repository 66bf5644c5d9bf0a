// The world digest: equal for two runs of one seeded scenario (in every build type), changed by one move.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Wanders on the ground: a new random heading every so often, speed and scale from the stream.
class Walker final : public Component {
  ENGINE_COMPONENT(Walker, "Tests.Digest.Walker")
 public:
  float _speed = 1.0f;
  // Counts heading changes. The walker never reads it back, but as a visited field it feeds the
  // digest, which the serialised field case below relies on.
  std::int32_t _turns = 0;
  Vector3 _heading{1, 0, 0};
  Handle<GameObject> _follow;
  void VisitFields(FieldVisitor& v) override {
    Field(v, "_speed", _speed);
    Field(v, "_turns", _turns);
    Field(v, "_heading", _heading);
    Field(v, "_follow", _follow);
  }
  void Update() override {
    Random& rng = GetWorld().Rng();
    // Integer ranges leave out the upper end, so this hits once in 30 frames on average. Each
    // enabled walker draws from the one stream of the world, so an added, dropped or reordered
    // draw shifts the numbers for everything after it and changes the scenario digest.
    if (rng.Range(0, 30) == 0) {
      // Braces fix the order of evaluation from left to right, so x is drawn before z in every
      // build. As arguments of an ordinary function call the two draws could swap.
      _heading = Vector3{rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f)};
      _speed = rng.Range(0.5f, 3.0f);
      ++_turns;
    }
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + _heading * (_speed * GetWorld().Time().deltaTime));
    // Halfway between the followed scale and one: following an object of scale 2 gives 1.5, and a
    // walker following that one gets 1.25. Once the followed object is destroyed the handle reads
    // none and the last scale stays.
    if (GameObject* f = _follow.Get()) t.SetLocalScale(f->GetTransform().LocalScale() * 0.5f + Vector3::One() * 0.5f);
  }
};

// Spawns walkers from a template, retires the oldest, and switches objects and components on and off.
class Spawner final : public Component {
  ENGINE_COMPONENT(Spawner, "Tests.Digest.Spawner")
 public:
  Handle<GameObject> _template;
  // Oldest first: spawns go to the back, retirement takes the front.
  std::vector<Handle<GameObject>> _live;
  void VisitFields(FieldVisitor& v) override {
    Field(v, "_template", _template);
    Field(v, "_live", _live);
  }
  void Update() override {
    World& w = GetWorld();
    Random& rng = w.Rng();
    // Every 20th frame, so three spawns a second at 60 fps and 180 in the whole scenario.
    if (w.Time().frameCount % 20 == 0 && _template.Get() != nullptr) {
      GameObject& go = w.Instantiate(*_template.Get(), &GetTransform());
      go.GetTransform().SetLocalPosition({rng.Range(-10.0f, 10.0f), 0, rng.Range(-10.0f, 10.0f)});
      go.GetTransform().SetLocalScale(Vector3::One() * rng.Range(0.5f, 2.0f));
      // Runs before the new object is appended, so back() is still the previous spawn and no
      // walker follows itself. The template must carry a Walker.
      if (!_live.empty()) go.GetComponent<Walker>()->_follow = _live.back();
      _live.emplace_back(go);
    }
    // The 13th entry pushes out the oldest. One removal a frame is enough, as a frame adds at most
    // one.
    if (_live.size() > 12) {
      if (GameObject* old = _live.front().Get()) w.Destroy(*old);
      _live.erase(_live.begin());
    }
    // An empty list skips the draw altogether, so the use of the stream depends on the state as
    // well as on the frame.
    if (!_live.empty() && rng.Range(0, 50) == 0) {
      // The excluded upper end keeps the index inside the list: with 12 entries it runs from 0 to
      // 11.
      GameObject* pick = _live[static_cast<std::size_t>(rng.Range(0, static_cast<int>(_live.size())))].Get();
      if (pick != nullptr) pick->SetActive(!pick->ActiveSelf());
    }
    if (!_live.empty() && rng.Range(0, 70) == 0) {
      GameObject* pick = _live[static_cast<std::size_t>(rng.Range(0, static_cast<int>(_live.size())))].Get();
      if (Walker* walker = pick != nullptr ? pick->GetComponent<Walker>() : nullptr)
        walker->SetEnabled(!walker->IsEnabled());
    }
  }
};

// 60 s at 60 fps of one seeded scenario; returns the world's digest at the end.
std::uint64_t RunScenario(SimWorld& sim) {
  GameObject& walkerTemplate = sim->CreateTemplate("Walker");
  walkerTemplate.AddComponent<Walker>();
  Spawner& spawner = sim->CreateGameObject("Spawner").AddComponent<Spawner>();
  // Set before the first frame runs; the first spawn is due in frame 20.
  spawner._template = &walkerTemplate;
  sim.RunFor(60.0);
  return sim->Digest();
}

WorldDef Seeded(std::uint64_t seed) {
  WorldDef def;
  // The other settings keep their defaults, so two runs differ in nothing but the seed.
  def.randomSeed = seed;
  return def;
}

// The same in dev, asan and release: only exact float arithmetic feeds the state.
constexpr std::uint64_t kScenarioDigest = 5142211650754032116ULL;

TEST(WorldDigest, TwoRunsOfOneSeededScenarioAgree) {
  std::uint64_t first = 0;
  {
    SimWorld sim(Seeded(7));
    first = RunScenario(sim);
  }
  SimWorld again(Seeded(7));
  EXPECT_EQ(RunScenario(again), first);
  // Two runs of one build could drift together and still agree; the constant catches that. It has
  // to be renewed whenever the scenario or the digested state changes on purpose. The message
  // prints in hexadecimal, the constant is written in decimal.
  EXPECT_EQ(first, kScenarioDigest) << std::hex << first;
  SimWorld other(Seeded(8));
  EXPECT_NE(RunScenario(other), first);
}

TEST(WorldDigest, OneChangeChangesIt) {
  SimWorld sim(Seeded(7));
  const std::uint64_t digest = RunScenario(sim);
  Walker* walker = sim->FindObjectOfType<Walker>();
  ASSERT_NE(walker, nullptr);
  Transform& t = walker->GetTransform();
  // Position and reference are put back from these copies, which is why the cases that change them
  // have no undo. A copy restores the exact bits, which subtracting the offset again need not do.
  const Vector3 at = t.LocalPosition();
  const Handle<GameObject> follow = walker->_follow;
  struct Case {
    const char* name;
    void (*change)(Walker&);
    void (*undo)(Walker&);
  };
  const Case cases[] = {
      {"one object moves by a hair",
       [](Walker& w) {
         w.GetTransform().SetLocalPosition(w.GetTransform().LocalPosition() + Vector3{0, 0.001f, 0});
       },
       nullptr},
      {"one component disabled", [](Walker& w) { w.SetEnabled(!w.IsEnabled()); },
       [](Walker& w) { w.SetEnabled(!w.IsEnabled()); }},
      {"one serialised field", [](Walker& w) { ++w._turns; }, [](Walker& w) { --w._turns; }},
      {"one object deactivated", [](Walker& w) { w.GetGameObject().SetActive(!w.GetGameObject().ActiveSelf()); },
       [](Walker& w) { w.GetGameObject().SetActive(!w.GetGameObject().ActiveSelf()); }},
      {"one reference retargeted", [](Walker& w) { w._follow = &w.GetGameObject(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*walker);
    EXPECT_NE(sim->Digest(), digest);
    if (c.undo != nullptr) c.undo(*walker);
    t.SetLocalPosition(at);
    walker->_follow = follow;
    // Back to the starting value: the digest depends on the present state and not on the changes
    // that led there, and each case begins from the same world.
    EXPECT_EQ(sim->Digest(), digest);
  }
}

// A tree with a reference inside it and one to a template; `before` unrelated templates are made first.
GameObject& BuildTree(World& w, int before) {
  for (int i = 0; i < before; ++i) w.CreateTemplate("Filler").AddComponent<Walker>();
  GameObject& shared = w.CreateTemplate("Shared");
  shared.AddComponent<Walker>();
  GameObject& root = w.CreateGameObject("Root");
  GameObject& child = w.CreateGameObject("Child", &root.GetTransform());
  root.AddComponent<Walker>()._follow = &child;
  child.AddComponent<Spawner>()._template = &shared;
  return root;
}

TEST(WorldDigest, EqualTreesDigestAlikeHoweverManyObjectsCameBefore) {
  SimWorld one;
  SimWorld two;
  BuildTree(one.world(), 0);
  // The 25 filler templates exist in the second world only, so neither they nor the number of
  // objects made earlier may enter the digest.
  GameObject& root = BuildTree(two.world(), 25);
  EXPECT_EQ(one->Digest(), two->Digest());
  root.GetComponent<Walker>()->_follow = &root;
  EXPECT_NE(one->Digest(), two->Digest()) << "a reference to another object of the tree";
}

TEST(WorldDigest, ATemplateDigestsAsItsPlacedCopy) {
  SimWorld sim;
  GameObject& shared = sim->CreateTemplate("Shared");
  GameObject& tree = sim->CreateTemplate("Tree");
  GameObject& child = sim->CreateTemplate("Child", &tree.GetTransform());
  child.GetTransform().SetLocalPosition({1, 2, 3});
  tree.AddComponent<Walker>()._follow = &child;
  child.AddComponent<Spawner>()._template = &shared;
  sim->Instantiate(tree);
  // The copy is the only placed root, so the digest of the whole world covers just that copy,
  // while the call with &tree covers the template.
  EXPECT_EQ(sim->Digest({&tree}), sim->Digest());
  // The child alone lacks the root and its Walker. This fails if the digest ignores which roots it
  // was given.
  EXPECT_NE(sim->Digest({&child}), sim->Digest());
}

}  // namespace
}  // namespace engine::test
