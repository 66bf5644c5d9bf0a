// The skins' content rules over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

// Checks that validation notices when a skin tab loses its usable id 1 or a level loses its skin
// manager. Each row edits one content file, validates the outcome and searches the problems for
// the expected text; a single match passes the row, and the full list is printed otherwise.
TEST(SkinContentTest, APlantedSkinFaultIsReportedWithItsObject) {
  // Shared by the colour and outfit rows, which add the detail and the field at fault. The row
  // without a manager breaks a different rule on the level's root.
  const std::string manager =
      "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/Skins': rule 'each skin tab offers id 1' failed: ";
  const struct {
    const char* name;
    const char* file;
    const char* from;
    // The colour row keeps the skin but makes it private, while the outfit row drops the entry;
    // both end in "with ID 1 that is not private".
    const char* to;
    std::string expected;
  } cases[] = {
      {"colour 1 private", "Data/Skins/Color_1.json", "\"isPrivateSkin\": false", "\"isPrivateSkin\": true",
       manager + "no colour with ID 1 that is not private (_skinDataColor)"},
      {"no outfit 1", "Templates/Skins/SkinManager.json", "{\"template\": \"Data/Skins/Outfit_1\"},", "",
       manager + "no outfit with ID 1 that is not private (_skinDataOutfit)"},
      {"no skin manager", "Levels/Level_2.json", "{\"template\": \"Templates/Skins/SkinManager\"},", "",
       "Content 'Levels/Level_2.json': object 'Level_Zone1': rule 'one of each level singleton' failed: SkinManager "
       "appears 0 times"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(ContentWithReplaced(c.file, c.from, c.to));
    bool found = false;
    std::string all;
    for (const std::string& p : problems) {
      // Once true it stays true, so the order of the problems does not matter.
      found = found || p.find(c.expected) != std::string::npos;
      all += p + "\n";
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
}  // namespace airport::test
