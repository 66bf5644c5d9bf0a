// The content validator over the real content, and over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

std::string ReadContentFile(const std::string& relative) {
  std::ifstream in(std::string(AIRPORT_CONTENT_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The real content with `edit` applied to the text of one file.
engine::ContentDef WithEdit(const std::string& file, std::function<std::string(std::string)> edit) {
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  def.readFile = [file, edit](const std::string& relative) -> std::optional<std::string> {
    std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
    if (!probe) return std::nullopt;
    std::string text = ReadContentFile(relative);
    return relative == file ? edit(std::move(text)) : text;
  };
  return def;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

bool Has(const std::vector<std::string>& problems, const std::string& part) {
  for (const std::string& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(ContentValidatorTest, TheRealContentPasses) {
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  const std::vector<std::string> problems = ValidateContent(def);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct FaultCase {
  const char* name;
  const char* file;
  std::function<std::string(std::string)> edit;
  const char* expected;  // a part of the problem line, which names the file and the object
};

TEST(ContentValidatorTest, APlantedFaultIsReportedWithItsObject) {
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  // The check-in stage's standing area is off at load: passengers would have nowhere to go.
  const auto withoutCheckInPlace =
      replace("\"overrides\": [{\"component\": \"CheckInManager\"",
              "\"overrides\": [{\"path\": \"CI-Standing\", \"active\": false}, {\"component\": \"CheckInManager\"");
  for (const FaultCase& c : {
           FaultCase{"a duplicate airport id", "Levels/Level_3.json",
                     replace("2a7b5655-8b46-4b2d-a8d3-baa158a26df6", "d4c7b1bd-9373-497b-a693-5b873451b1aa"),
                     "Content 'Levels/Level_3.json': object 'Level_Zone2/Env': rule 'airport ids are unique' failed: "
                     "'d4c7b1bd-9373-497b-a693-5b873451b1aa' is also the id of Levels/Level_2.json"},
           FaultCase{"a missing place", "Levels/Level_2.json", withoutCheckInPlace,
                     "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/CheckIn': rule 'every stage has a "
                     "place to stand' failed"},
           FaultCase{"a walled-in return point", "Levels/Level_2.json",
                     replace("\"position\": [8, 0, -30.5]", "\"position\": [8, 0, -33]"),
                     "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Graph': rule 'points lie on walkable nodes' "
                     "failed: the return point at (8.000000, -33.000000) is not on a walkable node"},
           FaultCase{"a second game controller", "Scenes/Master.json",
                     replace("{\"name\": \"Grid\", \"components\": [", "{\"name\": \"Grid\", \"components\": [{\"type\": \"GameController\"}, "),
                     "Content 'Scenes/Master.json': object 'Application': rule 'one of each main-scene object' failed: "
                     "GameController appears 2 times"},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

}  // namespace
}  // namespace airport::test
