// Scenes: single and additive loads, background load with activation held, objects kept across loads;
// resources cached, freed when unused and built again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Holds a template through a serialised field, as content holds its prefabs.
class PrefabHolder final : public Component {
  ENGINE_COMPONENT(PrefabHolder, "Tests.Scene.PrefabHolder")
 public:
  Handle<GameObject> _prefab;
  std::function<void(PrefabHolder&)> onUpdate;
  // Offers _prefab to code that walks fields without knowing this class. The name given here is
  // the field's key for such visitors.
  void VisitFields(FieldVisitor& v) override { Field(v, "_prefab", _prefab); }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Fixture whose provider builds a scene for any name except "Missing": an object "<name>Root" with
// a Tracer called <name>, and below it "<name>Child" with a second one. Counts in the tests rest
// on these two Tracers per scene.
struct SceneTest : ::testing::Test {
  SimWorld sim;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
  void SetUp() override {
    sim->SetSceneProvider([this](World& w, std::string_view name) {
      // False tells the world that the scene doesn't exist; nothing has been created by then.
      if (name == "Missing") return false;
      auto& root = w.CreateGameObject(std::string(name) + "Root");
      root.AddComponent<Tracer>(trace, std::string(name));
      auto& child = w.CreateGameObject(std::string(name) + "Child", &root.GetTransform());
      auto& late = child.AddComponent<Tracer>(trace, std::string(name) + "Child");
      // Every object of the scene exists before any creation handler runs.
      late.onAwake = [this, n = std::string(name)](Tracer&) {
        // Counted inside the child's Awake, so the number shows which objects existed at that
        // moment, not after the load.
        found = sim->FindObjectsOfType<Tracer>().size();
        (void)n;
      };
      return true;
    });
  }
  // Tracers seen by the child of the scene loaded last; each load overwrites it.
  std::size_t found = 0;
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  auto& keeper = sim->CreateGameObject("keeper");
  keeper.AddComponent<Tracer>(trace, "Keeper");
  sim->DontDestroyOnLoad(keeper);
  ASSERT_TRUE(sim->LoadScene("Boot"));
  // Removes what the Boot load wrote, leaving only the effects of the replacement.
  trace->clear();
  ASSERT_TRUE(sim->LoadScene("Master"));
  // The old scene is destroyed completely before the first Awake of the new one. Keeper has a
  // Tracer too, so its absence here proves that it wasn't destroyed.
  EXPECT_EQ(Only(*trace, {"OnDestroy", "Awake"}),
            (Trace{"Boot.OnDestroy", "BootChild.OnDestroy", "Master.Awake", "MasterChild.Awake"}));
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
  EXPECT_NE(sim->GetSceneByName("Master"), nullptr);
  EXPECT_TRUE(keeper.IsAlive());
  // Keeper's Tracer plus the two of Master.
  EXPECT_EQ(sim->FindObjectsOfType<Tracer>().size(), 3u);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthersAndAllObjectsExistBeforeAwake) {
  ASSERT_TRUE(sim->LoadScene("Master"));
  ASSERT_TRUE(sim->LoadScene("Level", LoadSceneMode::Additive));
  // Two Tracers from Master and two from Level. Had Awake run as soon as each object was built, or
  // had Master been unloaded, the count would differ.
  EXPECT_EQ(found, 4u) << "Level's child Awake sees both of Level's objects and Master's";
  EXPECT_EQ(sim->LoadedScenes().size(), 2u);  // Master replaced the start scene; Level came on top
}

TEST_F(SceneTest, MissingSceneIsLoggedAndNothingIsReplaced) {
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_FALSE(sim->LoadScene("Missing"));
  EXPECT_TRUE(sim.Logged(LogType::Error, "Scene 'Missing' couldn't be loaded"));
  // The failed load must leave Master in place, so the old scene can't be dropped before the
  // provider has answered.
  EXPECT_NE(sim->GetSceneByName("Master"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadWithActivationHeld) {
  ASSERT_TRUE(sim->LoadScene("Boot"));
  auto op = sim->LoadSceneAsync("Master");
  // Set before any frame runs; otherwise the load could activate on its own before the hold
  // applies.
  op->SetAllowSceneActivation(false);
  sim.RunFrames(10);
  EXPECT_FALSE(op->IsDone());
  // Progress stays at 0.9 for as long as activation is held, however many frames pass. Code that
  // waits for IsDone before allowing activation would wait forever.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr);
  op->SetAllowSceneActivation(true);
  // Allowing activation only lifts the hold. The switch of scenes, with its destroys and Awakes,
  // is left to the next Step.
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr) << "activation happens in a later frame";
  sim.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(sim->GetSceneByName("Master"), nullptr);
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
}

TEST_F(SceneTest, ResourcesLoadOnceAsTemplates) {
  int made = 0;
  sim->SetResourceProvider([&](World& w, std::string_view path) -> GameObject* {
    if (path != "Levels/Level_2") return nullptr;
    // Counts real builds. It is held by reference, so nothing may call this provider after the
    // test body returns.
    ++made;
    auto& t = w.CreateTemplate("Level_2");
    t.AddComponent<Tracer>(trace, "Level");
    return &t;
  });
  GameObject* a = sim->LoadResource("Levels/Level_2");
  GameObject* b = sim->LoadResource("Levels/Level_2");
  ASSERT_NE(a, nullptr);
  // The second load returns the same template and doesn't reach the provider again.
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(a->IsTemplate());
  auto req = sim->LoadResourceAsync("Levels/Level_9");
  sim.Step();
  EXPECT_TRUE(req->IsDone());
  // An unknown path still completes the request; callers have to check the asset for null.
  EXPECT_EQ(req->Asset(), nullptr);
  // The template carries a Tracer, yet neither loading it nor the frame since then ran a handler.
  EXPECT_TRUE(trace->empty());
}

// Three resources: a level whose field holds a desk template, the desk, and a spare nothing holds.
struct ResourceUnloadTest : ::testing::Test {
  SimWorld sim;
  // Times the provider was asked for each path. A path served from the cache adds nothing.
  std::map<std::string, int, std::less<>> made;
  void SetUp() override {
    sim->SetResourceProvider([this](World& w, std::string_view path) -> GameObject* {
      ++made[std::string(path)];
      if (path == "Templates/Desk" || path == "Templates/Spare") {
        auto& t = w.CreateTemplate(std::string(path));
        // A child under the template, so that a rebuilt resource can be checked for its hierarchy
        // as well as its root.
        w.CreateTemplate("Top", &t.GetTransform());
        return &t;
      }
      if (path != "Levels/Level_2") return nullptr;
      auto& t = w.CreateTemplate("Level_2");
      // Loads the desk from inside the level's own load. The provider must therefore cope with
      // being entered again, and loading the level alone brings both resources in.
      t.AddComponent<PrefabHolder>()._prefab = w.LoadResource("Templates/Desk");
      return &t;
    });
  }
  // Puts a live object in the world whose field refers to the prefab, which is what keeps a
  // resource in use during a sweep.
  GameObject& Holder(GameObject* prefab) {
    auto& go = sim->CreateGameObject("holder");
    go.AddComponent<PrefabHolder>()._prefab = prefab;
    return go;
  }
};

TEST_F(ResourceUnloadTest, FreesWhatNoObjectUsesAndLoadsItAgain) {
  GameObject* level = sim->LoadResource("Levels/Level_2");
  ASSERT_NE(level, nullptr);
  // Already loaded through the level, so this only fetches a handle. Local handles like this one
  // don't keep a resource loaded; they read null once it is freed.
  Handle<GameObject> desk = sim->LoadResource("Templates/Desk");
  Handle<GameObject> spare = sim->LoadResource("Templates/Spare");
  GameObject& holder = Holder(level);

  // Outside a frame the sweep is finished when the call returns, so the results can be read at
  // once.
  sim->UnloadUnusedAssets();
  EXPECT_TRUE(level->IsAlive()) << "a live object holds the level";
  EXPECT_NE(desk.Get(), nullptr) << "the level in use holds the desk";
  EXPECT_EQ(spare.Get(), nullptr) << "nothing holds the spare";

  GameObject& copy = sim->Instantiate(*level);
  // The copy is made first, so the desk still has a holder when this object goes. Destroy takes
  // effect during the following Step.
  sim->Destroy(holder);
  sim.Step();
  sim->UnloadUnusedAssets();
  EXPECT_EQ(made["Levels/Level_2"], 1);
  EXPECT_NE(desk.Get(), nullptr) << "the level's live copy holds the desk";
  // The instance refers to the same desk template, not to a copy of it.
  EXPECT_EQ(copy.GetComponent<PrefabHolder>()->_prefab.Get(), desk.Get());

  sim->Destroy(copy);
  sim.Step();
  sim->UnloadUnusedAssets();
  EXPECT_EQ(desk.Get(), nullptr) << "released and unloaded";

  // The pointer in level is stale from here on; the new load gives a new template.
  GameObject* again = sim->LoadResource("Levels/Level_2");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(made["Levels/Level_2"], 2) << "a freed resource is built anew";
  // Loading the level built the desk again through the nested load, without a direct request for
  // it.
  EXPECT_EQ(made["Templates/Desk"], 2);
  GameObject* desk2 = again->GetComponent<PrefabHolder>()->_prefab.Get();
  ASSERT_NE(desk2, nullptr);
  EXPECT_EQ(desk2, sim->LoadResource("Templates/Desk")) << "cached again";
  GameObject& fresh = sim->Instantiate(*again);
  EXPECT_EQ(fresh.GetComponent<PrefabHolder>()->_prefab.Get(), desk2);
  // Exactly one child shows that the spare was rebuilt whole, with nothing left over from its
  // first build.
  EXPECT_EQ(sim->LoadResource("Templates/Spare")->GetTransform().ChildCount(), 1u);
}

TEST_F(ResourceUnloadTest, DuringAFrameTheSweepFollowsThatFramesDestroys) {
  Handle<GameObject> desk = sim->LoadResource("Templates/Desk");
  GameObject& holder = Holder(desk.Get());
  sim.Step();
  // Both requests are made in mid-frame and carried out later, destroys first. If the sweep ran
  // first, the holder's field would still be keeping the desk loaded.
  holder.GetComponent<PrefabHolder>()->onUpdate = [&](PrefabHolder& self) {
    self.GetWorld().Destroy(self.GetGameObject());
    self.GetWorld().UnloadUnusedAssets();
    EXPECT_NE(desk.Get(), nullptr) << "nothing is freed inside the handler";
  };
  sim.Step();
  EXPECT_EQ(desk.Get(), nullptr) << "the holder went at the destroy point, then the desk";
}

}  // namespace
}  // namespace engine::test
