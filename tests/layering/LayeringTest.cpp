// The source tree keeps its layers: no file includes a layer above its own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeLayers.h"
#include "tests/support/TempFolder.h"

namespace airport::test {
namespace {

struct PlantedFile {
  std::string path;
  std::string text;
};

// A small tree: the lines the checker must name (file:line) are kExpected, none else. The game
// folders include each other freely; bench/ is no layer and a .txt is no source.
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

TEST(LayeringTest, ThePlantedUpwardIncludesAreNamedByFileAndLine) {
  engine::test::TempFolder root;
  for (const PlantedFile& file : kTree) {
    const std::filesystem::path path = root.Path() / file.path;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << file.text;
  }
  const std::vector<LayerViolation> found = FindLayerViolations(root.Path());
  std::vector<std::string> where;
  for (const LayerViolation& v : found) where.push_back(v.file + ":" + std::to_string(v.line));
  EXPECT_EQ(where, kExpected) << Describe(found);

  const std::string text = Describe(found);
  EXPECT_NE(text.find("services/gm/QorGm.cpp:3: includes \"playerdata/PlayerData.h\": the services may not include the "
                      "player data"),
            std::string::npos)
      << text;
}

TEST(LayeringTest, TheSourceTreeKeepsItsLayers) {
  const std::vector<LayerViolation> found = FindLayerViolations(AIRPORT_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

}  // namespace
}  // namespace airport::test
