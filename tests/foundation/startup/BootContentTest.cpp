// The real content: the boot scene loads "Master" behind its slider; "Master" holds the start-up components and a full
// pool.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/airport/App.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/AsyncLoader.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport {
namespace {

using engine::LogType;

// "Master" holds the game, which reads the player's statistics: they come from a store of the test's own.
struct BootContentTest : ::testing::Test {
  // Members are destroyed in reverse order: the loader, the world, the store, and last the folder
  // that holds the store's file. Keep this order when adding a member.
  engine::test::TempFolder folder;
  std::unique_ptr<engine::PreferenceStore> store;
  engine::test::SimWorld sim;
  // Optional because the loader can be built only in SetUp, once the registry has been filled.
  std::optional<engine::ContentLoader> loader;
  void SetUp() override {
    // The player's folder is the owner's alone, as the program makes it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    engine::PreferenceStoreDef storeDef;
    storeDef.path = folder.File("preferences.db");
    store = engine::PreferenceStore::Open(storeDef, nullptr);
    ASSERT_NE(store, nullptr);
    // PlayerStats is reached through static calls and not through the fixture, so it is reset and
    // pointed at this test's store before the content is installed.
    PlayerStats::Reset();
    PlayerStats::UseStore(store.get());
    engine::ComponentRegistry registry;
    airport_app::RegisterContentComponents(registry);
    engine::ContentDef def;
    def.root = AIRPORT_CONTENT_DIR;
    loader.emplace(std::move(registry), def);
    // Must come before a test's LoadScene, which asks for scenes by name.
    loader->Install(sim.world());
    engine::CameraRig::Of(sim.world());  // as the game does: before the first frame
  }
  void TearDown() override {
    // The world quits while the store is still set. The pointer is cleared here because the
    // fixture's destructor, which frees the store, runs after TearDown.
    sim->Quit();
    PlayerStats::Reset();
    PlayerStats::UseStore(nullptr);
  }
};

TEST_F(BootContentTest, BootSceneShowsItsSliderAndActivatesMasterOnceTheBarIsFull) {
  ASSERT_TRUE(sim->LoadScene("Boot"));
  auto* loaderComponent = sim->FindObjectOfType<AsyncLoader>();
  ASSERT_NE(loaderComponent, nullptr);
  // The handle is kept apart from the loader component, which goes away with the boot scene.
  engine::Handle<engine::Slider> slider = loaderComponent->_slider;
  ASSERT_TRUE(slider) << "the loader's slider comes from the scene's reference";

  // 0.9 s is still inside the first second, during which the bar stands at 0.1.
  sim.RunFor(0.9);
  EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
  // The handle is tested before it is read, because the slider may vanish while the predicate is
  // still being polled.
  ASSERT_TRUE(sim.RunUntil([&] { return slider && slider->Value() >= 1.0f; }, 1.0));
  EXPECT_NEAR(sim->Time().unscaledTime, 1.3, 0.05);
  // On the first frame with a full bar "Master" must not be there yet; it then has 0.2 s to
  // appear.
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr);
  ASSERT_TRUE(sim.RunUntil([&] { return sim->GetSceneByName("Master") != nullptr; }, 0.2));
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
  EXPECT_EQ(sim->GetScene(sim->ActiveScene())->name, "Master");

  // One more frame runs in "Master" before the effects of its start-up components are read.
  sim.Step();
  EXPECT_NE(sim->FindObjectOfType<ApplicationManager>(), nullptr);
  EXPECT_NE(sim->FindObjectOfType<GeneralEngineDataUtility>(), nullptr);
  EXPECT_EQ(sim->Time().targetFrameRate, 60);
  EXPECT_TRUE(sim.Logged(LogType::Info, "Exit Date: none"));
  EXPECT_EQ(loader->Report().problems, 0u);
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an entry, so an empty list is not read.
  EXPECT_TRUE(sim.Logs(LogType::Error).empty()) << sim.Logs(LogType::Error).front();
  EXPECT_TRUE(sim.Logs(LogType::Warning).empty()) << sim.Logs(LogType::Warning).front();
}

TEST_F(BootContentTest, MasterPoolHasATemplateForEveryKind) {
  ASSERT_TRUE(sim->LoadScene("Master"));
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->MissingKinds().empty());
  // Walks the kinds as the numbers from 0 to kObjectNameCount - 1, so the enum's values must stay
  // contiguous from zero.
  for (std::int32_t n = 0; n < kObjectNameCount; ++n) {
    const auto kind = static_cast<ObjectName>(n);
    const engine::GameObject* copy = pool->SpawnObject(kind);
    ASSERT_NE(copy, nullptr) << ToString(kind);
    EXPECT_NE(copy->Name().find(ToString(kind)), std::string::npos) << "a copy of the kind's own template";
  }
  EXPECT_TRUE(sim.Logs(LogType::Error).empty()) << sim.Logs(LogType::Error).front();
}

}  // namespace
}  // namespace airport
