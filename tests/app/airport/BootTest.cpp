// The boot sequence from the real content folder, and the program's exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/airport/App.h"
#include "app/airport/StandIn.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/startup/AsyncLoader.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

using engine::LogType;

// Tests the program's start at two levels: the first test steps the boot scene in a simulated
// world and watches it hand over to the main scene, while the others run the whole program through
// RunApp and judge its exit status and captured text. A clean run gives status 0; broken content
// or an unusable folder gives 1 with a message. In the first test the order of set-up matters: the
// store is opened, the world made, the store bound, the content installed, and only then is a
// scene loaded. The RunAppTest cases share a scratch folder and two string streams, which a test
// clears itself between runs.
TEST(BootTest, BootSceneLoadsMasterAfterOneSecondAndGoes) {
  // "Master" holds the game, which reads the player's statistics from a store of the test's own.
  engine::test::TempFolder folder;
  engine::PreferenceStoreDef storeDef;
  storeDef.path = folder.File("preferences.db");
  const std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(storeDef, nullptr);
  ASSERT_NE(store, nullptr);
  airport::PlayerStats::Reset();
  // Declared after the store and before the world, so that on any way out, a failed assertion
  // included, the world goes first, then the statistics let go of the store, and the store closes
  // last.
  struct Unbind {
    ~Unbind() {
      airport::PlayerStats::Reset();
      airport::PlayerStats::UseStore(nullptr);
    }
  } unbind;
  // The test world resets every static when made: the store is bound after it.
  engine::test::SimWorld sim;
  airport::PlayerStats::UseStore(store.get());
  engine::ComponentRegistry registry;
  RegisterContentComponents(registry);
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  engine::ContentLoader(std::move(registry), def).Install(sim.world());
  engine::CameraRig::Of(sim.world());  // as the game does: before the first frame

  ASSERT_TRUE(sim->LoadScene("Boot"));
  auto* loader = sim->FindObjectOfType<airport::AsyncLoader>();
  ASSERT_NE(loader, nullptr);
  // Copied while the loader exists, and checked at once, because the lines below read the slider
  // through it.
  engine::Handle<engine::Slider> bar = loader->_slider;
  ASSERT_TRUE(bar) << "the loader's slider comes from the boot scene's reference";
  sim.RunFor(0.5);
  EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr) << "activation is held for the first second";

  // Half a second has passed, so the 2 s limit reaches to about 2.5 s. That is well past the
  // expected moment, and a late change then fails on the time bounds below with its number.
  ASSERT_TRUE(sim.RunUntil([&] { return sim->GetSceneByName("Master") != nullptr; }, 2.0));
  const double activatedAt = sim->Time().unscaledTime;
  // The one-second hold plus the rest of the bar's filling puts the change between 1.3 and 1.4 s.
  // Unscaled time is used so that a change of the game's time scale could not shift the result.
  EXPECT_GT(activatedAt, 1.3) << "after the bar has filled";
  EXPECT_LT(activatedAt, 1.4);
  EXPECT_EQ(sim->GetSceneByName("Boot"), nullptr);
  EXPECT_EQ(sim->FindObjectOfType<airport::AsyncLoader>(true), nullptr);
  EXPECT_EQ(sim->GetScene(sim->ActiveScene())->name, "Master");

  // The main scene has only just been activated; one more step lets its objects start and write
  // their log lines.
  sim.Step();
  EXPECT_TRUE(sim.Logged(LogType::Info, "Exit Date: "));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(sim.Logs(LogType::Error).empty()) << sim.Logs(LogType::Error).front();
  EXPECT_TRUE(sim.Logs(LogType::Warning).empty());
}

// A scratch folder per test, removed afterwards.
struct RunAppTest : ::testing::Test {
  engine::test::TempFolder folder;
  // Initialised from `folder`, which therefore has to stay declared above it.
  std::filesystem::path dir = folder.Path();
  std::ostringstream out, err;

  // Takes the options by value and fills in a data folder inside the scratch folder when none is
  // given, so a run does not write to the user's own. The streams are not cleared here: text from
  // an earlier run in the same test stays in them.
  int Run(AppOptions o) {
    if (o.dataDir.empty()) o.dataDir = (dir / "data").string();
    RunHooks hooks;
    hooks.out = &out;
    hooks.err = &err;
    return RunApp(o, hooks);
  }
  // Writes the given scene texts and returns the content folder. An empty text writes no file,
  // which is how a missing scene is made; each temporary stream closes at the end of its
  // statement, so the files are complete on return.
  std::string Content(const std::string& boot, const std::string& master) {
    const auto root = dir / "content";
    std::filesystem::create_directories(root / "Scenes");
    if (!boot.empty()) std::ofstream(root / "Scenes" / "Boot.json") << boot;
    if (!master.empty()) std::ofstream(root / "Scenes" / "Master.json") << master;
    return root.string();
  }
};

TEST_F(RunAppTest, RealContentRunsAndQuitsCleanly) {
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  // Two levels deep with neither folder present, so the program has to make the whole path.
  o.dataDir = (dir / "nested" / "data").string();
  o.seconds = 2;
  o.seed = 7;
  EXPECT_EQ(Run(o), 0) << err.str();
  EXPECT_NE(out.str().find("seed 7, no game-management server"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Exit Date: "), std::string::npos) << out.str();
  // 2 s at 60 frames a second make 120 frames.
  EXPECT_NE(out.str().find("quit after 120 frames"), std::string::npos) << out.str();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "data")) << "the data folder is made";
  EXPECT_EQ(err.str(), "");
}

// Holds plain pointers, so a std::string whose c_str() is stored here must live as long as the
// case. `message` is only a part of the expected error text.
struct FailureCase {
  const char* name;
  const char* boot;    // empty: no file
  const char* master;  // empty: no file
  const char* message;
};

TEST_F(RunAppTest, ContentErrorsEndWithAClearMessageAndStatusOne) {
  // The smallest boot scene that goes on to the main scene, so that the later cases fail on the
  // main scene and not before it.
  const std::string boot = R"({"objects": [{"name": "L", "components": [{"type": "BootLoader"}]}]})";
  for (const FailureCase& c : {
           FailureCase{"no boot scene", "", "", "airport: content error: the boot scene 'Boot' couldn't be loaded"},
           FailureCase{"malformed boot scene", "{\"objects\": [", "", "malformed JSON"},
           FailureCase{"no main scene", boot.c_str(), "", "airport: content error: scene 'Master' couldn't be loaded"},
           FailureCase{"malformed main scene", boot.c_str(), "[1,", "airport: content error: scene 'Master'"},
       }) {
    SCOPED_TRACE(c.name);
    // Removes the scenes and data of the case before; a leftover Boot.json would turn the missing
    // scene into a present one.
    std::filesystem::remove_all(dir);
    err.str("");
    AppOptions o;
    o.contentDir = Content(c.boot, c.master);
    // Long enough for the boot scene to pass its first second and ask for the main scene.
    o.seconds = 3;
    EXPECT_EQ(Run(o), 1);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// The game's own rules over its levels fail the program too, with the level played on safe values
// meanwhile: the first airport carrying the second's id, or a walkable grid of 2^32 nodes.
TEST_F(RunAppTest, ALevelThatBreaksTheGamesRulesEndsWithStatusOne) {
  if (!engine::ContentDef::kRunChecksByDefault) GTEST_SKIP() << "the optimised build runs no content checks";
  // Each case swaps one piece of the real level's text for another and names the rule that must
  // fail. For the grid, 160 × 160 = 25600 nodes are allowed, while 65536 × 65536 = 2^32 are far
  // above 1048575 and would wrap to 0 in 32 bits.
  const struct {
    const char* from;
    const char* to;
    const char* line;
  } cases[] = {
      {"d4c7b1bd-9373-497b-a693-5b873451b1aa", "2a7b5655-8b46-4b2d-a8d3-baa158a26df6",
       "Content 'Levels/Level_2.json': object 'Level_Zone1/Env': rule 'the airport's fixed id' failed"},
      {"\"_width\": 160,\n                  \"_depth\": 160,",
       "\"_width\": 65536,\n                  \"_depth\": 65536,",
       "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Graph': rule 'the walkable grid has 1 to 1048575 "
       "nodes' failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::filesystem::remove_all(dir);
    err.str("");
    const auto content = dir / "content";
    // The recursive copy makes the target folder but not its parents, and the line above the
    // copy's path has just removed the parent.
    std::filesystem::create_directories(dir);
    std::filesystem::copy(AIRPORT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto level = content / "Levels" / "Level_2.json";
    std::stringstream text;
    text << std::ifstream(level).rdbuf();
    std::string json = text.str();
    const std::size_t at = json.find(c.from);
    // The search text must match the file to the letter, line breaks and indentation included.
    // Stopping here tells a changed layout apart from a rule that no longer fires.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string(c.from).size(), c.to);
    // The temporary stream is closed at the end of this statement, so the changed level is on disk
    // before the program reads it.
    std::ofstream(level, std::ios::trunc) << json;
    AppOptions o;
    o.contentDir = content.string();
    o.seconds = 3;  // the main scene, and the level in it, load after the boot scene's first second
    EXPECT_EQ(Run(o), 1);
    EXPECT_NE(err.str().find(c.line), std::string::npos) << err.str();
  }
}

TEST_F(RunAppTest, FailedContentChecksAndRefusedNestingEndWithStatusOne) {
  // A loader without its slider is valid JSON and loads, so only the check after loading can
  // refuse it.
  const std::string bootWithoutBar = R"({"objects": [{"name": "Loader", "components": [{"type": "AsyncLoader"}]}]})";
  const std::string boot = R"({"objects": [{"name": "L", "components": [{"type": "BootLoader"}]}]})";
  const std::string master = R"({"objects": [{"name": "M", "components": [{"type": "MainSceneMarker"}]}]})";
  // 150 levels stay within what the JSON reader accepts and are refused by the limit of 100 on
  // nested objects; the 100000 below already stop the reader at its own limit of 512. Both must
  // end as an error message and not exhaust the stack.
  const std::string deep = R"({"objects": [)" + engine::test::NestedObjectText(150) + "]}";
  const std::string deepest = R"({"objects": [)" + engine::test::NestedObjectText(100000) + "]}";
  // The cases point into the strings above, which have to outlive this list.
  std::vector<FailureCase> cases = {
      FailureCase{"nesting refused", boot.c_str(), deep.c_str(), "': objects nested deeper than 100 levels"},
      FailureCase{"nesting unreadable", boot.c_str(), deepest.c_str(),
                  "Content 'Scenes/Master.json': malformed JSON: nested deeper than 512 levels"},
  };
  // The program runs the content checks only in builds with assertions (not the optimised one).
  if (engine::ContentDef::kRunChecksByDefault) {
    cases.push_back(FailureCase{"a failed check", bootWithoutBar.c_str(), master.c_str(),
                                "[Error] Content 'Scenes/Boot.json': object 'Loader': rule 'the boot loader has its "
                                "slider' failed: '_slider' is not set\n"});
  }
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Release builds skip the checks after load (nesting limits hold in every build).
    const bool isCheck = std::string(c.name) == "a failed check";
    if (isCheck && !engine::ContentDef::kRunChecksByDefault) continue;
    std::filesystem::remove_all(dir);
    err.str("");
    out.str("");
    AppOptions o;
    o.contentDir = Content(c.boot, c.master);
    o.seconds = 3;
    EXPECT_EQ(Run(o), 1);
    const std::string text = err.str();
    const auto at = text.find(c.message);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 2000);
    // Searches again from just past the first match, so a message printed twice fails.
    EXPECT_EQ(text.find(c.message, at + 1), std::string::npos) << "reported once";
    EXPECT_NE(text.find("airport: content error: "), std::string::npos) << text.substr(0, 2000);
  }
}

TEST_F(RunAppTest, UnusableFoldersAreSetUpErrors) {
  AppOptions o;
  o.contentDir = (dir / "nowhere").string();
  EXPECT_EQ(Run(o), 1);
  EXPECT_NE(err.str().find("content folder '" + o.contentDir + "' does not exist"), std::string::npos) << err.str();

  err.str("");
  std::filesystem::create_directories(dir);
  // A plain file stands where a folder is needed, so the data folder below it cannot be made,
  // whoever runs the test.
  std::ofstream(dir / "file") << "x";
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir / "file" / "data").string();
  EXPECT_EQ(Run(o), 1);
  EXPECT_NE(err.str().find("data folder"), std::string::npos) << err.str();
}

// A folder the user may not write (another user's) is told as such, and nothing before it.
TEST_F(RunAppTest, AFolderThatCannotBeWrittenIsToldAsSuch) {
  // Permission bits do not stop root from writing, so the run would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  const auto locked = dir / "locked";
  std::filesystem::create_directories(locked);
  // Read and execute still allow the folder to be opened and listed, which leaves writing as the
  // one thing that fails.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  o.dataDir = locked.string();
  EXPECT_EQ(Run(o), 1);
  // Gives the permissions back before the text is compared, so that they do not hinder the removal
  // of the scratch folder.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  // Compares the whole text, since a further message before or after this one would be an error
  // too.
  EXPECT_EQ(err.str(), "airport: data folder '" + o.dataDir +
                           "' cannot be written (is it another user's?); use "
                           "--data-dir DIR\n");
}

TEST_F(RunAppTest, StopEndsTheRunCleanly) {
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.seconds = 100;
  int frames = 0;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  // Asked once ahead of each frame: calls 1 to 30 answer false, the 31st true, so 30 frames are
  // played.
  hooks.stop = [&] { return ++frames > 30; };
  o.dataDir = (dir / "data").string();
  EXPECT_EQ(RunApp(o, hooks), 0);
  EXPECT_NE(out.str().find("quit after 30 frames"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("stopped"), std::string::npos);
  EXPECT_EQ(out.str().find("to play longer"), std::string::npos) << "a run of a chosen length ends plainly";

  // A run of the default length says how long it is and, at its end, how to play otherwise.
  out.str("");
  // The hook still refers to this counter; left at 31 it would end the second run before its first
  // frame.
  frames = 0;
  o.seconds.reset();
  EXPECT_EQ(RunApp(o, hooks), 0);
  // The default length is announced at the start, so it shows although the hook ends the run after
  // 30 frames.
  EXPECT_NE(out.str().find("simulated run of 600 s"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("to play longer: --seconds N"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("--no-autoplay"), std::string::npos);
}

}  // namespace
}  // namespace airport_app
