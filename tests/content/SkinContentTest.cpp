// The skins' content rules over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

std::string ReadSkinContent(const std::string& relative) {
  std::ifstream in(std::string(AIRPORT_CONTENT_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real content with `from` replaced by `to` in `file`.
engine::ContentDef SkinContentWith(const std::string& file, const std::string& from, const std::string& to) {
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  def.readFile = [file, from, to](const std::string& relative) -> std::optional<std::string> {
    std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
    if (!probe) return std::nullopt;
    std::string text = ReadSkinContent(relative);
    if (relative != file) return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  return def;
}

TEST(SkinContentTest, APlantedSkinFaultIsReportedWithItsObject) {
  const std::string manager =
      "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/Skins': rule 'each skin tab offers id 1' failed: ";
  const struct {
    const char* name;
    const char* file;
    const char* from;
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
    const std::vector<std::string> problems = ValidateContent(SkinContentWith(c.file, c.from, c.to));
    bool found = false;
    std::string all;
    for (const std::string& p : problems) {
      found = found || p.find(c.expected) != std::string::npos;
      all += p + "\n";
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
}  // namespace airport::test
