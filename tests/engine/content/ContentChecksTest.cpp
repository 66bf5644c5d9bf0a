// Checks after load (components' own rules and registered rules, once per load) and nesting limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/content/ContentFixture.h"
#include "tests/support/ContentFiles.h"

namespace engine::test {
namespace {

// Loads scenes and templates from JSON text held in memory and checks which problems the loader
// reports and how much it still builds. A test sets up file text by path, loads through the world
// or the loader, then reads the logged content lines and the loader's report. Rules come from
// components or are registered on the loader; they run when a file is loaded, not when a template
// is copied. The nesting and size tests expect a bounded object count and few lines.
struct ChecksTest : ContentFixture {
  [[nodiscard]] std::vector<std::string> RuleLines() const {
    std::vector<std::string> out;
    for (const std::string& line : ContentLines())
      if (line.find("': rule '") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(ChecksTest, AFailedRuleIsOneLinePerLoadNamingFileObjectAndRule) {
  // The root has no name of its own, so it is called Bad after the file, which gives the path
  // Bad/Inner in the report.
  files["Templates/Bad.json"] =
      R"({"root": {"children": [{"name": "Inner", "components": [{"type": "Ruled", "fields": {"_valid": false}}]}]}})";
  files["Templates/Good.json"] = R"({"root": {"components": [{"type": "Ruled"}]}})";
  files["Scenes/Master.json"] = R"({"objects": [
    {"template": "Templates/Bad", "name": "Bad 1"},
    {"template": "Templates/Bad", "name": "Bad 2"},
    {"template": "Templates/Good", "name": "Overridden", "overrides": [{"component": "Ruled", "fields": {"_valid": false}}]},
    {"name": "Own", "components": [{"type": "Ruled", "fields": {"_valid": false}}]}
  ]})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  // Bad comes first because the scene needs it before it can finish. Its failure is charged to the
  // template file, while the flag overridden in the scene is charged to the scene, although Good
  // is a template too.
  EXPECT_EQ(RuleLines(),
            (std::vector<std::string>{
                "Content 'Templates/Bad.json': object 'Bad/Inner': rule 'the flag is set' failed: '_valid' is false",
                "Content 'Scenes/Master.json': object 'Overridden': rule 'the flag is set' failed: '_valid' is false",
                "Content 'Scenes/Master.json': object 'Own': rule 'the flag is set' failed: '_valid' is false",
            }))
      << "the template once, however often placed; the placing file for what it set";

  // Copies made at run time are not loads; a second load of the scene is.
  sim->Instantiate(*sim->LoadResource("Templates/Bad"));
  sim->Instantiate(*sim->LoadResource("Templates/Bad"));
  EXPECT_EQ(RuleLines().size(), 3u);
  ASSERT_TRUE(sim->LoadScene("Master"));
  // 3 + 2: the scene is checked again and repeats its own two failures, while the template is
  // already loaded and adds none.
  EXPECT_EQ(RuleLines().size(), 5u);

  const ContentReport report = loader.Report();
  ASSERT_EQ(report.failedChecks.size(), 5u);
  EXPECT_EQ(report.failedChecks[0].file, "Templates/Bad.json");
  EXPECT_EQ(report.failedChecks[0].object, "Bad/Inner");
  EXPECT_EQ(report.failedChecks[0].rule, "the flag is set");
  EXPECT_TRUE(report.Failed());
  EXPECT_EQ(report.lines, ContentLines()) << "the report holds every problem line";
}

TEST_F(ChecksTest, RegisteredChecksRunOnceForEveryFileLoaded) {
  std::vector<std::string> seen;
  loader.AddCheck([&](ContentCheck& check) {
    seen.push_back(check.File());
    check.ForEachObject([&](GameObject& go) {
      if (go.Name() == "Forbidden") check.Fail(go, "no object named Forbidden");
      return true;
    });
  });
  files["Templates/T.json"] = R"({"root": {"children": [{"name": "Forbidden"}]}})";
  files["Scenes/Master.json"] =
      R"({"objects": [{"name": "A", "children": [{"name": "Forbidden"}]}, {"template": "Templates/T"}]})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_EQ(seen, (std::vector<std::string>{"Templates/T.json", "Scenes/Master.json"}));
  // A registered rule sees the whole file, copies of placed templates included.
  EXPECT_EQ(RuleLines(),
            (std::vector<std::string>{
                "Content 'Templates/T.json': object 'T/Forbidden': rule 'no object named Forbidden' failed",
                "Content 'Scenes/Master.json': object 'A/Forbidden': rule 'no object named Forbidden' failed",
                "Content 'Scenes/Master.json': object 'T/Forbidden': rule 'no object named Forbidden' failed",
            }));
}

TEST_F(ChecksTest, InspectingASceneRunsNoHandlerButTheChecks) {
  files["Scenes/Master.json"] = R"({"objects": [
    {"name": "A", "components": [{"type": "Ruled", "fields": {"_label": "a", "_valid": false}}]},
    {"name": "B", "active": false, "children": [{"name": "C"}]}
  ]})";
  // The objects come back as templates and not as a running scene, so Awake does not run; the rule
  // on A still does.
  const std::vector<GameObject*> roots = loader.InspectScene(sim.world(), "Master");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Name(), "A");
  EXPECT_TRUE(roots[0]->IsTemplate());
  EXPECT_EQ(roots[1]->GetTransform().Children().size(), 1u);
  EXPECT_TRUE(Notes("Awake").empty());
  EXPECT_EQ(sim->GetSceneByName("Master"), nullptr) << "inspecting loads no scene";
  EXPECT_EQ(RuleLines().size(), 1u);
  EXPECT_TRUE(loader.InspectScene(sim.world(), "Nowhere").empty());
  EXPECT_EQ(ContentLines().back(), "Content 'Scenes/Nowhere.json': no such file for scene 'Nowhere'");
}

// Builds its own loader because the settings are passed in at construction. The flag here is
// false, which would fail with checks on, so an empty report shows that the rule did not run.
TEST(ContentChecks, OffWhenTheSettingsSaySo) {
  SimWorld sim;
  ContentDef def;
  def.runChecks = false;
  def.readFile = [](const std::string& path) -> std::optional<std::string> {
    if (path != "Scenes/Master.json") return std::nullopt;
    return R"({"objects": [{"components": [{"type": "Ruled", "fields": {"_valid": false}}]}]})";
  };
  ContentLoader loader(TestRegistry(), def);
  loader.Install(sim.world());
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_TRUE(loader.Report().failedChecks.empty());
  EXPECT_FALSE(loader.Report().Failed());
}

// ---- nesting: bounded stack and memory, one clear line ----------------------------------------

TEST_F(ChecksTest, AFileNested100000DeepIsRefusedAsUnreadable) {
  const std::size_t before = sim->ObjectCount();
  files["Scenes/Master.json"] = R"({"objects": [)" + NestedObjectText(100000) + "]}";
  EXPECT_FALSE(sim->LoadScene("Master"));
  ASSERT_EQ(ContentLines().size(), 1u);
  EXPECT_EQ(ContentLines()[0], "Content 'Scenes/Master.json': malformed JSON: nested deeper than 512 levels");
  EXPECT_EQ(loader.Report().failedScenes, std::vector<std::string>{"Master"});
  // The text is refused at 512 levels, before an object is made from it, so the count has not
  // moved.
  EXPECT_EQ(sim->ObjectCount(), before);
}

TEST_F(ChecksTest, ObjectsNestedBeyondTheLimitAreNotBuilt) {
  const std::size_t before = sim->ObjectCount();
  // 150 levels of objects still parse, so the object limit of 100 is what stops them: the load
  // succeeds with the first 100 built and the rest left out.
  files["Scenes/Master.json"] = R"({"objects": [)" + NestedObjectText(150) + "]}";
  files["Templates/AtLimit.json"] = R"({"root": )" + NestedObjectText(100) + "}";
  files["Templates/Deeper.json"] = R"({"root": )" + NestedObjectText(101) + "}";
  ASSERT_TRUE(sim->LoadScene("Master"));
  ASSERT_EQ(ContentLines().size(), 1u);
  EXPECT_NE(ContentLines()[0].find("': objects nested deeper than 100 levels; its children were not built"),
            std::string::npos)
      << ContentLines()[0].substr(0, 80);
  EXPECT_EQ(sim->ObjectCount() - before, 100u);
  EXPECT_EQ(loader.Report().refusedNesting, 1u);
  EXPECT_TRUE(loader.Report().Failed());

  // Clears the log but not the loader's report, which is why refusedNesting goes on from 1 to 2
  // below.
  sim.ClearLogs();
  ASSERT_NE(sim->LoadResource("Templates/AtLimit"), nullptr);
  EXPECT_TRUE(ContentLines().empty());
  ASSERT_NE(sim->LoadResource("Templates/Deeper"), nullptr);
  EXPECT_EQ(ContentLines().size(), 1u);
  EXPECT_EQ(loader.Report().refusedNesting, 2u);
}

TEST_F(ChecksTest, TemplatesInsideTemplatesAreBoundedToo) {
  // T0 places T1, which places T2, ... : 20 files deep.
  for (int i = 0; i < 20; ++i)
    files["Templates/T" + std::to_string(i) + ".json"] =
        R"({"root": {"children": [{"template": "Templates/T)" + std::to_string(i + 1) + R"("}]}})";
  // T0 is the first file, so T15 is the sixteenth and T16 the first one refused. The outer files
  // still load, hence T0 is not null.
  files["Templates/T20.json"] = R"({"root": {}})";
  ASSERT_NE(sim->LoadResource("Templates/T0"), nullptr);
  EXPECT_EQ(loader.Report().refusedNesting, 1u);
  EXPECT_TRUE(
      sim.Logged(LogType::Error,
                 "Content 'Templates/T16.json': templates placed inside templates deeper than 16 files; not loaded"));
}

// Templates that place templates many times over multiply: a file of a few hundred bytes would
// build 10^6 objects here. Each file stops at its object limit, with one line.
TEST_F(ChecksTest, TemplatesPlacedManyTimesOverStopAtTheObjectLimitOfEachFile) {
  ContentDef def = MemoryFiles();
  def.maxObjectsPerFile = 1000;
  const ContentLoader limited(TestRegistry(), def);
  // From here the world loads through limited in place of the fixture's loader, so the report to
  // read is that of limited.
  limited.Install(sim.world());
  // Each level holds ten copies of the next plus its own root: F6 is 1 object, F5 1 + 10 * 1 = 11,
  // F4 1 + 10 * 11 = 111 and F3 1 + 10 * 111 = 1,111.
  constexpr int kLevels = 6;
  for (int i = 0; i < kLevels; ++i) {
    std::string children;
    for (int k = 0; k < 10; ++k)
      children += (k ? ", " : "") + std::string(R"({"template": "Templates/F)") + std::to_string(i + 1) + R"("})";
    files["Templates/F" + std::to_string(i) + ".json"] = R"({"root": {"children": [)" + children + "]}}";
  }
  files["Templates/F6.json"] = R"({"root": {}})";
  files["Scenes/Master.json"] = R"({"objects": [{"template": "Templates/F0"}]})";
  const std::size_t before = sim->ObjectCount();
  ASSERT_TRUE(sim->LoadScene("Master"));

  // F3 would hold 1,111 objects: it stops at 1,000; F2 cannot place a copy of it then, and the
  // files above F2 stay small.
  auto line = [](const char* file) {
    return "Content '" + std::string(file) +
           ".json': builds more than 1000 objects (copies of placed templates included); the objects past them "
           "were not built";
  };
  // F2's own root and one copy of the capped F3 make 1 + 1,000 = 1,001, one too many, so it gets
  // no copies. F1 then needs 1 + 10 * 1 = 11 objects and F0 111, both under the limit and without
  // a line.
  EXPECT_EQ(ContentLines(), (std::vector<std::string>{line("Templates/F3"), line("Templates/F2")}));
  std::size_t inF3 = 0;
  // The lambda counts as it visits; its result is true from the first object on, so the walk
  // covers the whole tree.
  sim->LoadResource("Templates/F3")->VisitTree(true, [&](const GameObject&) { return ++inF3 > 0; });
  EXPECT_EQ(inF3, 1000u);
  EXPECT_LT(sim->ObjectCount() - before, 2000u);
  EXPECT_EQ(limited.Report().oversizedFiles, 2u);
  EXPECT_TRUE(limited.Report().Failed());
}

}  // namespace
}  // namespace engine::test
