// Layer names and ignored pairs from the content's settings; layer and mask values by name or number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/ContentFiles.h"

namespace engine::test {
namespace {

// Drives the loader with a layer settings file and a one-object scene, then reads the outcome back
// from the world's LayerSettings and from a Ruled component. Each case gets its own LayersWorld,
// which puts the settings text in place before installing the loader, since names in a scene are
// looked up in settings that were read earlier. One table holds values that must load silently,
// the other names and numbers that must leave one problem line and the default value. In this text
// a name's position is its layer number: Player is 8, Buildings 9, Triggers 10, Obstacles 11 and
// Walls 12.
constexpr const char* kLayers = R"({
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Buildings", "Triggers",
             "Obstacles", "Walls"],
  "ignore": [["Player", "Triggers"], [9, "Walls"]]
})";

// A loader installed on a fresh world with the given layer settings file (none when null).
struct LayersWorld : ContentFiles {
  SimWorld sim;
  ContentLoader loader;
  // The settings text has to be in `files` before Install, because that is when it is read; added
  // later, it would leave the built-in layers in force.
  explicit LayersWorld(const char* layersFile) : loader(TestRegistry(), Def()) {
    if (layersFile) files["Settings/Layers.json"] = layersFile;
    loader.Install(sim.world());
  }
  // Takes every error line, not just those that start with "Content", so a case that expects
  // silence also notices errors logged by the world itself.
  [[nodiscard]] std::vector<std::string> Lines() const { return sim.Logs(LogType::Error); }
  LayerSettings& Layers() { return LayerSettings::Of(sim.world()); }
};

TEST(ContentLayers, TheSettingsFileNamesTheLayersAndTheIgnoredPairs) {
  LayersWorld w(kLayers);
  EXPECT_TRUE(w.Lines().empty()) << w.Lines().front();
  EXPECT_EQ(w.Layers().NameToLayer("Player"), 8);
  EXPECT_EQ(w.Layers().Name(12), "Walls");
  EXPECT_EQ(w.Layers().NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(w.Layers().NameToLayer(""), -1);
  EXPECT_TRUE(w.Layers().Ignores(8, 10));
  EXPECT_TRUE(w.Layers().Ignores(10, 8));
  // The file writes this pair as [9, "Walls"]; asking for 12 first checks that a pair holds in
  // both directions and may mix a number with a name.
  EXPECT_TRUE(w.Layers().Ignores(12, 9));
  // Layers 8 and 9 each stand in an ignored pair, but not in the same one.
  EXPECT_FALSE(w.Layers().Ignores(8, 9));

  LayersWorld none(nullptr);
  EXPECT_TRUE(none.Lines().empty()) << "no settings file: the built-in layers, no problem";
  EXPECT_EQ(none.Layers().NameToLayer("UI"), 5);
  EXPECT_EQ(none.Layers().NameToLayer("Player"), -1);
}

struct ValueCase {
  const char* name;
  const char* layer;  // the object's "layer" value
  const char* mask;   // the Ruled component's "_mask" value
  int wantLayer;
  std::int32_t wantMask;
};

// In a mask a name sets the bit of its layer, so "Walls" gives 1 << 12 = 4096, and a list joins
// the bits: Buildings and Obstacles give 512 + 2048 = 2560. A plain number is the bit pattern
// itself, so 5 means layers 0 and 2, not layer 5. 4294967295 is too large for a signed 32-bit
// value but has the same 32 bits as -1, so both spellings must load as -1.
TEST(ContentLayers, LayerAndMaskValuesTakeNamesAndNumbers) {
  for (const ValueCase& c : {
           ValueCase{"names", R"("Player")", R"("Walls")", 8, 1 << 12},
           ValueCase{"numbers", "12", "5", 12, 5},
           ValueCase{"a list of names", R"("Ignore Raycast")", R"(["Buildings", "Obstacles"])", 2,
                     (1 << 9) | (1 << 11)},
           ValueCase{"every layer, signed", "0", "-1", 0, -1},
           ValueCase{"every layer, unsigned", "31", "4294967295", 31, -1},
           ValueCase{"no layer", "0", "[]", 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    LayersWorld w(kLayers);
    // Layer and mask are spliced in as raw JSON, which is why the table's names carry their own
    // quotes and its lists their brackets.
    w.files["Scenes/Master.json"] = std::string(R"({"objects": [{"name": "P", "layer": )") + c.layer +
                                    R"(, "components": [{"type": "Ruled", "fields": {"_mask": )" + c.mask + "}}]}]}";
    ASSERT_TRUE(w.sim->LoadScene("Master"));
    EXPECT_TRUE(w.Lines().empty()) << w.Lines().front();
    auto* ruled = w.sim->FindObjectOfType<Ruled>();
    ASSERT_NE(ruled, nullptr);
    EXPECT_EQ(ruled->GetGameObject().Layer(), c.wantLayer);
    EXPECT_EQ(ruled->mask.value, c.wantMask);
  }
}

struct UnknownCase {
  const char* name;
  const char* layersFile;
  const char* scene;  // null: no scene is loaded
  const char* line;   // the one problem line, or a part of it
};

TEST(ContentLayers, AnUnknownNameIsOneProblemLineAndKeepsTheDefault) {
  for (
      const UnknownCase& c : {
          UnknownCase{
              "object layer", kLayers,
              R"({"objects": [{"name": "P", "layer": "Plyer", "components": [{"type": "Ruled"}]}]})",
              "Content 'Scenes/Master.json': object 'P': \"layer\": unknown layer name 'Plyer'; kept the default"},
          UnknownCase{"mask name", kLayers,
                      R"({"objects": [{"name": "P", "components": [{"type": "Ruled", "fields": {"_mask": "Wals"}}]}]})",
                      "Content 'Scenes/Master.json': object 'P': field 'Ruled._mask': unknown layer name 'Wals'; kept "
                      "the default"},
          UnknownCase{
              "mask list", kLayers,
              R"({"objects": [{"name": "P", "components": [{"type": "Ruled", "fields": {"_mask": ["Walls", "Nope"]}}]}]})",
              "field 'Ruled._mask': unknown layer name 'Nope'; kept the default"},
          UnknownCase{"a name before any settings", nullptr,
                      R"({"objects": [{"name": "P", "layer": "Player", "components": [{"type": "Ruled"}]}]})",
                      "\"layer\": unknown layer name 'Player'; kept the default"},
          UnknownCase{"ignored pair", R"({"layers": ["Default", "Player"], "ignore": [["Player", "Zones"]]})", nullptr,
                      "Content 'Settings/Layers.json': \"ignore\"[0]: unknown layer name 'Zones'; ignored"},
          UnknownCase{"a name twice", R"({"layers": ["Default", "Player", "Player"]})", nullptr,
                      "Content 'Settings/Layers.json': layer 2: the name 'Player' is taken by layer 1; left unnamed"},
          UnknownCase{"layer out of range", R"({"layers": ["Default"], "ignore": [[0, 32]]})", nullptr,
                      "\"ignore\"[0]: expected a layer number 0..31 or a layer name, got the whole number 32; ignored"},
      }) {
    SCOPED_TRACE(c.name);
    LayersWorld w(c.layersFile);
    // Rows without a scene have a problem in the settings file itself; their line was already
    // logged while the constructor installed the loader.
    if (c.scene) {
      w.files["Scenes/Master.json"] = c.scene;
      ASSERT_TRUE(w.sim->LoadScene("Master"));
      auto* ruled = w.sim->FindObjectOfType<Ruled>();
      ASSERT_NE(ruled, nullptr);
      EXPECT_EQ(ruled->GetGameObject().Layer(), 0);
      // In the "mask list" row "Walls" is a known name, yet the mask must be 0 and not 4096: one
      // unknown name drops the whole list.
      EXPECT_EQ(ruled->mask.value, 0);
    }
    // The message is built only on failure. If the count is wrong and not zero there are at least
    // two lines, so index 1 exists and shows the unexpected one.
    ASSERT_EQ(w.Lines().size(), 1u) << (w.Lines().empty() ? std::string("no line") : w.Lines()[1]);
    EXPECT_NE(w.Lines()[0].find(c.line), std::string::npos) << w.Lines()[0];
  }
}

}  // namespace
}  // namespace engine::test
