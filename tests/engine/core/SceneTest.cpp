// Scenes: single and additive loads, background load with activation held, objects kept across loads.
#include <gtest/gtest.h>

#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

struct SceneTest : ::testing::Test {
  SimWorld sim;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
  void SetUp() override {
    sim->SetSceneProvider([this](World& w, std::string_view name) {
      if (name == "Missing") return false;
      auto& root = w.CreateGameObject(std::string(name) + "Root");
      root.AddComponent<Tracer>(trace, std::string(name));
      auto& child = w.CreateGameObject(std::string(name) + "Child", &root.GetTransform());
      auto& late = child.AddComponent<Tracer>(trace, std::string(name) + "Child");
      // Every object of the scene exists before any creation handler runs.
      late.onAwake = [this, n = std::string(name)](Tracer&) {
        found = sim->FindObjectsOfType<Tracer>().size();
        (void)n;
      };
      return true;
    });
  }
  std::size_t found = 0;
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  auto& keeper = sim->CreateGameObject("keeper");
  keeper.AddComponent<Tracer>(trace, "Keeper");
  sim->DontDestroyOnLoad(keeper);
  ASSERT_TRUE(sim->LoadScene("Boot"));
  trace->clear();
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_EQ(Only(*trace, {"OnDestroy", "Awake"}),
            (Trace{"Boot.OnDestroy", "BootChild.OnDestroy", "Master.Awake", "MasterChild.Awake"}));
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
  EXPECT_NE(sim->GetSceneByName("Master"), nullptr);
  EXPECT_TRUE(keeper.IsAlive());
  EXPECT_EQ(sim->FindObjectsOfType<Tracer>().size(), 3u);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthersAndAllObjectsExistBeforeAwake) {
  ASSERT_TRUE(sim->LoadScene("Master"));
  ASSERT_TRUE(sim->LoadScene("Level", LoadSceneMode::Additive));
  EXPECT_EQ(found, 4u) << "Level's child Awake sees both of Level's objects and Master's";
  EXPECT_EQ(sim->LoadedScenes().size(), 2u);  // Master replaced the start scene; Level came on top
}

TEST_F(SceneTest, MissingSceneIsLoggedAndNothingIsReplaced) {
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_FALSE(sim->LoadScene("Missing"));
  EXPECT_TRUE(sim.Logged(LogType::Error, "Scene 'Missing' couldn't be loaded"));
  EXPECT_NE(sim->GetSceneByName("Master"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadWithActivationHeld) {
  ASSERT_TRUE(sim->LoadScene("Boot"));
  auto op = sim->LoadSceneAsync("Master");
  op->SetAllowSceneActivation(false);
  sim.RunFrames(10);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr);
  op->SetAllowSceneActivation(true);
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
    ++made;
    auto& t = w.CreateTemplate("Level_2");
    t.AddComponent<Tracer>(trace, "Level");
    return &t;
  });
  GameObject* a = sim->LoadResource("Levels/Level_2");
  GameObject* b = sim->LoadResource("Levels/Level_2");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(a->IsTemplate());
  auto req = sim->LoadResourceAsync("Levels/Level_9");
  sim.Step();
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(req->Asset(), nullptr);
  EXPECT_TRUE(trace->empty());
}

}  // namespace
}  // namespace engine::test
