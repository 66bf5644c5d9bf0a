// The player's content rules over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

// Breaks the player's setup in one place per row and checks that validation names the object and
// the rule concerned. The rows swap component types, clear or redirect references, change what is
// active at load, and take the player out of a level. Each row's edit goes through validation
// separately, and its expected text is then searched for in all the problems returned. One
// containing message is enough, whatever else the edit upsets.
TEST(PlayerContentTest, APlantedPlayerFaultIsReportedWithItsObject) {
  // Holds the whole message up to "failed: ", rule name included, so it suits only rows that break
  // this one rule. Rows for the ride, the body lift, the sprite and the missing player write out
  // their own rule and object.
  const std::string player =
      "Content 'Levels/Level_2.json': object 'Level_Zone1/Player': rule 'the player carries "
      "what the game asks of it' failed: ";
  const struct {
    const char* name;
    const char* file;
    // Tied to the layout of the JSON as well as its values: the "Ginger" row spans a line break
    // and the next line's indentation.
    const char* from;
    // Component rows put MeshRenderer in place of the wanted type, so the entry stays a component
    // and only the count drops, giving "appears 0 times". The shared-stack row points the clothing
    // reference at "freeShopGoods", so both references are set but name the same stack.
    const char* to;
    // A string that owns its text, as some rows join player with a detail; the other fields are
    // plain literals.
    std::string expected;
  } cases[] = {
      {"no ticket stack", "Templates/Zone1/Player.json", "\"type\": \"TicketStackBehaviour\"",
       "\"type\": \"MeshRenderer\"", player + "TicketStackBehaviour appears 0 times below the player"},
      {"no trigger", "Templates/Zone1/Player.json", "{\"type\": \"PlayerTrigger\"}", "{\"type\": \"MeshRenderer\"}",
       player + "PlayerTrigger appears 0 times below the player"},
      {"a goods stack not set", "Templates/Zone1/Player.json",
       "\"FreeShopItemStackBehaviour\": {\"ref\": \"freeShopGoods\"}", "\"FreeShopItemStackBehaviour\": null",
       player + "FreeShopItemStackBehaviour is not set"},
      {"both goods stacks one", "Templates/Zone1/Player.json",
       "\"ClothingStoreItemStackBehaviour\": {\"ref\": \"clothingGoods\"}",
       "\"ClothingStoreItemStackBehaviour\": {\"ref\": \"freeShopGoods\"}",
       player + "both goods stacks are the same stack"},
      {"no editing aids", "Templates/Zone1/Player.json", "{\"type\": \"PlayerEditorActions\"}",
       "{\"type\": \"MeshRenderer\"}", player + "no PlayerEditorActions on the player's object"},
      {"a ride shown at load", "Templates/Zone1/Player.json", "\"name\": \"Ginger\",\n        \"active\": false,",
       "\"name\": \"Ginger\",",
       "object 'Level_Zone1/Player': rule 'the player rides its ginger' failed: _ginger must be hidden at load"},
      {"a limb solver on at load", "Templates/Zone1/Player.json", "\"LimbIK\", \"enabled\": false",
       "\"LimbIK\", \"enabled\": true",
       "object 'Level_Zone1/Player/Model/Body/LeftHand': rule 'the player rides its ginger' failed: a limb solver must "
       "be off at load"},
      {"no body to lift", "Templates/Zone1/Player.json", "\"_modelBody\": {\"ref\": \"model/Body\"}",
       "\"_modelBody\": null",
       "object 'Level_Zone1/Player/Model': rule 'the player's model lifts its body onto the ride' failed: _modelBody "
       "must be set below the model"},
      {"a sprite that does not face the camera", "Templates/Zone1/UnlockedSprite.json",
       "{\"type\": \"UnlockedSpriteBehaviour\"}", "{\"type\": \"MeshRenderer\"}",
       "object 'Level_Zone1/Player/Model': rule 'the player shows the unlocked-area sprite' failed: "
       "_unlockAreaSpriteRef must be a template carrying UnlockedSpriteBehaviour"},
      {"no player", "Levels/Level_2.json",
       "{\"id\": \"player\", \"name\": \"Player\", \"template\": \"Templates/Zone1/Player\"},", "",
       "Content 'Levels/Level_2.json': object 'Level_Zone1': rule 'one player in each level' failed: PlayerController "
       "appears 0 times"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Edits to Player.json or UnlockedSprite.json are still expected under Level_2 objects,
    // because messages name the object in the built level, not the template that was edited.
    const std::vector<std::string> problems = ValidateContent(ContentWithReplaced(c.file, c.from, c.to));
    bool found = false;
    std::string all;
    for (const std::string& p : problems) {
      // Substring search, so rows that begin at "object" match without naming the content file in
      // front.
      found = found || p.find(c.expected) != std::string::npos;
      all += p + "\n";
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
}  // namespace airport::test
