// The source tree keeps its layers: no file includes a layer above its own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeLayers.h"
#include "tests/support/TempFolder.h"

namespace airport::test {
namespace {

// Plants small source trees in temporary folders, runs the layer checker over them and compares
// the file:line pairs it finds with expected lists, then runs it over the real tree. Every planted
// tree takes the same path: Plant writes the files, FindLayerViolations reads them back under the
// given rules, Where cuts the result down to comparable strings, and Describe supplies the text
// for wording checks and failure messages. The lists are compared element by element, so they must
// stand in the checker's order, by file and then by line.
struct PlantedFile {
  std::string path;
  std::string text;
};

// A small tree: the lines the checker must name (file:line) are kExpected, none else. Gameplay
// reaches the rank above it through the faces of kTreeRules; bench/ is no layer and a .txt is no
// source.
const std::vector<PlantedFile> kTree = {
    {"engine/core/World.h",
     "#pragma once\n#include <vector>\n#include \"engine/core/Event.h\"\n#include \"foundation/log/QorLog.h\"\n"},
    {"engine/ui/Widget.cpp",
     "#include \"engine/ui/Widget.h\"\n#include \"engine/render/Screen.h\"\n#include \"ui/navigation/Panel.h\"\n"},
    {"foundation/log/QorLog.cpp",
     "#include \"foundation/log/QorLog.h\"\n#include \"engine/core/Log.h\"\n  #  include \"services/gm/QorGm.h\"\n"},
    {"services/gm/QorGm.cpp",
     "#include <nlohmann/json.hpp>\n#include \"foundation/log/QorLog.h\"\n#include \"playerdata/PlayerData.h\"\n"},
    {"services/analytics/Crash.cpp", "// reports screens\n#include <ui/navigation/ContentManagerBase.h>\n"},
    {"playerdata/stats/PlayerStats.h", "#include \"services/gm/GmPreferences.h\"\n#include \"economy/Wallet.h\"\n"},
    {"economy/Wallet.cpp",
     "#include \"characters/Passenger.h\"\n#include \"ui/navigation/Panel.h\"\n#include \"playerdata/PlayerData.h\"\n"},
    {"airport/Level.inl", "#include \"minigames/Game.h\"\n#include \"app/airport/App.h\"\n"},
    {"app/airport/App.cpp", "#include \"airport/Level.h\"\n#include \"tests/support/SimWorld.h\"\n"},
    {"tests/airport/LevelTest.cpp", "#include \"app/airport/App.h\"\n#include \"airport/Level.h\"\n"},
    {"bench/Bench.cpp", "#include \"tests/support/SimWorld.h\"\n"},
    {"services/notes.txt", "#include \"playerdata/PlayerData.h\"\n"},
};

const IncludeRules kTreeRules{.faces = {{"ui/navigation/Panel.h", "a face"}, {"minigames/Game.h", "a face"}}};

// Ordered by file name, not by layer or by the order of kTree. Two entries also pin how an include
// is recognised: QorLog.cpp:3 has spaces before and after its '#', and Crash.cpp:2 uses angle
// brackets, which count once the path starts with a layer folder, unlike <vector> or
// <nlohmann/json.hpp>.
const std::vector<std::string> kExpected = {
    "airport/Level.inl:2",
    "app/airport/App.cpp:2",
    "engine/core/World.h:4",
    "engine/ui/Widget.cpp:3",
    "foundation/log/QorLog.cpp:3",
    "playerdata/stats/PlayerStats.h:2",
    "services/analytics/Crash.cpp:2",
    "services/gm/QorGm.cpp:3",
};

void Plant(const engine::test::TempFolder& root, const std::vector<PlantedFile>& tree) {
  for (const PlantedFile& file : tree) {
    const std::filesystem::path path = root.Path() / file.path;
    // An output stream does not create missing folders, so they come first; a folder already made
    // for an earlier file is no error.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // checker opens the file.
    std::ofstream(path) << file.text;
  }
}

std::vector<std::string> Where(const std::vector<LayerViolation>& found) {
  std::vector<std::string> where;
  for (const LayerViolation& v : found) where.push_back(v.file + ":" + std::to_string(v.line));
  return where;
}

TEST(LayeringTest, ThePlantedUpwardIncludesAreNamedByFileAndLine) {
  engine::test::TempFolder root;
  Plant(root, kTree);
  const std::vector<LayerViolation> found = FindLayerViolations(root.Path(), kTreeRules);
  EXPECT_EQ(Where(found), kExpected) << Describe(found);

  const std::string text = Describe(found);
  // File and line alone would not show which layers the reason names, so one whole description is
  // checked for its wording too.
  EXPECT_NE(text.find("services/gm/QorGm.cpp:3: includes \"playerdata/PlayerData.h\": the services may not include the "
                      "player data"),
            std::string::npos)
      << text;
}

// The two game ranks, each case a tree of its own: the includes named (file:line; line 0 for a line
// of the rules) and a part of the description of the first.
struct RankCase {
  const char* what;
  std::vector<PlantedFile> tree;
  IncludeRules rules;
  // In the checker's order, not the planted one: the second case plants characters/staff/Driver.h
  // first but expects airport/buildings/Gate.cpp:2 ahead of it.
  std::vector<std::string> expected;
  // Searched for in the whole description, so it may belong to a later entry: the case of the idle
  // rules quotes the third. The content-check case ends its message with a line break, which
  // proves that no allow-list clause follows "a layer above it".
  std::string message;
};

const std::vector<RankCase> kRankCases = {
    {"a screen header included by gameplay, not on the list",
     {{"economy/hiring/Hire.cpp", "#include \"economy/hiring/Hire.h\"\n#include \"ui/hud/InGamePanel.h\"\n"}},
     {},
     {"economy/hiring/Hire.cpp:2"},
     "economy/hiring/Hire.cpp:2: includes \"ui/hud/InGamePanel.h\": gameplay may not include the screens, missions "
     "and mini-games, a layer above it, except through a face on the allow-list"},
    {"mission and mini-game headers from characters and airport",
     {{"characters/staff/Driver.h", "#include \"minigames/vip/ShuttleController.h\"\n"},
      {"airport/buildings/Gate.cpp", "#include \"airport/buildings/Gate.h\"\n#include \"progression/missions/Q.h\"\n"}},
     {},
     {"airport/buildings/Gate.cpp:2", "characters/staff/Driver.h:1"},
     "airport/buildings/Gate.cpp:2: includes \"progression/missions/Q.h\": gameplay may not include"},
    {"faces on the list; the list names headers, not what they include",
     {{"airport/game/Level.cpp", "#include \"ui/navigation/Nav.h\"\n#include \"progression/missions/Q.h\"\n"},
      {"economy/Wallet.cpp", "#include \"ui/navigation/Nav.h\"\n#include \"ui/navigation/PanelManager.h\"\n"}},
     {.faces = {{"ui/navigation/Nav.h", "a face"}, {"progression/missions/Q.h", "a face"}}},
     {"economy/Wallet.cpp:2"},
     "economy/Wallet.cpp:2: includes \"ui/navigation/PanelManager.h\""},
    {"the rank above stands on gameplay and on itself",
     {{"ui/hud/Panel.cpp", "#include \"airport/game/Level.h\"\n#include \"minigames/vip/Shuttle.h\"\n"},
      {"progression/missions/Mission.cpp", "#include \"economy/Wallet.h\"\n#include \"ui/hud/Panel.h\"\n"},
      {"minigames/vip/Shuttle.h", "#include \"characters/Passenger.h\"\n#include \"progression/missions/Q.h\"\n"}},
     {},
     {},
     ""},
    {"the list serves gameplay only",
     {{"services/ads/Ads.cpp", "#include \"ui/navigation/Nav.h\"\n"},
      {"playerdata/Data.cpp", "#include \"ui/navigation/Nav.h\"\n"},
      {"airport/game/Level.cpp", "#include \"ui/navigation/Nav.h\"\n"}},
     {.faces = {{"ui/navigation/Nav.h", "a face"}}},
     {"playerdata/Data.cpp:1", "services/ads/Ads.cpp:1"},
     "playerdata/Data.cpp:1: includes \"ui/navigation/Nav.h\": the player data may not include the screens"},
    {"an exempt file, and only that one",
     {{"airport/GameComponents.cpp", "#include \"ui/hud/InGamePanel.h\"\n#include \"minigames/vip/Shuttle.h\"\n"},
      {"airport/game/Level.cpp", "#include \"ui/hud/InGamePanel.h\"\n"}},
     {.exemptFiles = {{"airport/GameComponents.cpp", "for now"}}},
     {"airport/game/Level.cpp:1"},
     "airport/game/Level.cpp:1: includes \"ui/hud/InGamePanel.h\""},
    {"lines of the rules that excuse nothing",
     {{"airport/GameComponents.cpp", "#include \"airport/game/Level.h\"\n#include \"ui/feedback/Palette.h\"\n"},
      {"ui/feedback/Palette.cpp", "#include \"ui/feedback/Palette.h\"\n"},
      {"ui/hud/Panel.cpp", "#include \"ui/hud/Panel.h\"\n"}},
     {.faces = {{"ui/feedback/Palette.h", "a face"}, {"ui/hud/Panel.h", "a face"}},
      .exemptFiles = {{"airport/GameComponents.cpp", "for now"}, {"airport/Gone.cpp", "for now"}}},
     {"airport/GameComponents.cpp:0", "airport/Gone.cpp:0", "ui/hud/Panel.h:0"},
     "ui/hud/Panel.h: is on the allow-list of gameplay's faces, but no gameplay file includes it: drop its line"},
    {"the content checks read the whole game; only the program includes them",
     {{"airport/checks/CameraChecks.cpp",
       "#include \"airport/checks/CheckHelpers.h\"\n#include \"ui/camera/CameraManager.h\"\n#include "
       "\"airport/game/Level.h\"\n"},
      {"airport/buildings/Gate.cpp", "#include \"airport/checks/CheckHelpers.h\"\n"},
      {"ui/hud/Panel.cpp", "#include \"airport/checks/CheckHelpers.h\"\n"},
      {"app/airport/App.cpp", "#include \"airport/checks/LevelContentChecks.h\"\n"}},
     {},
     {"airport/buildings/Gate.cpp:1", "ui/hud/Panel.cpp:1"},
     "airport/buildings/Gate.cpp:1: includes \"airport/checks/CheckHelpers.h\": gameplay may not include the level "
     "content checks, a layer above it\n"},
};

TEST(LayeringTest, GameplayReachesTheRankAboveOnlyThroughTheListedFaces) {
  for (const RankCase& c : kRankCases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case: several cases plant the same paths, such as
    // airport/game/Level.cpp, and files left from an earlier case would add entries of their own.
    engine::test::TempFolder root;
    Plant(root, c.tree);
    const std::vector<LayerViolation> found = FindLayerViolations(root.Path(), c.rules);
    const std::string text = Describe(found);
    EXPECT_EQ(Where(found), c.expected) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

TEST(LayeringTest, TheSourceTreeKeepsItsLayers) {
  // Idle rules count here as well: when the last gameplay include of a listed face goes away, this
  // test fails until the line leaves TreeRules.
  const std::vector<LayerViolation> found = FindLayerViolations(AIRPORT_SOURCE_DIR, TreeRules());
  EXPECT_TRUE(found.empty()) << Describe(found);
}

}  // namespace
}  // namespace airport::test
