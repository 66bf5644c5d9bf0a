// The mission chain's content rules over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

// Plants one text change at a time in the mission content, validates the result and looks for the
// one message that change should cause. A table pairs each edit with its expected text, and the
// loop runs the rows in order, with one replacement passed to each validation. A row passes when
// at least one reported problem contains its expected text, so further problems set off by the
// same edit are tolerated. The edits reach beyond the chain itself, into mission records, a
// waiting area, the seating game and a level.
TEST(MissionContentTest, APlantedChainFaultIsReportedWithItsObject) {
  // Stops right after "rule ", so a row adds the quoted rule name and the detail. Rows about
  // another object or another level spell out their own text instead.
  const std::string chain = "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/Quests': rule ";
  const std::string quests = "Templates/Missions/Quests.json";
  // Ends in a slash because rows append a file name: records + "Mission_07.json" gives
  // "Data/Missions/MainChain/Mission_07.json".
  const std::string records = "Data/Missions/MainChain/";
  const struct {
    const char* name;
    // An owning string, since several rows build the path by joining records and a file name, and
    // that temporary is gone once the table is initialised.
    std::string file;
    // Has to follow the content's own spelling and spacing. Rewording or reformatting that JSON
    // means updating the row too.
    std::string from;
    // Changes as little as the rule needs. Turning key 3 into 37 leaves the list 1, 2, 37, 4, so
    // step 3 is the one reported missing; raising one increment from 1 to 2 moves the tutorial sum
    // from 12 to 13.
    std::string to;
    // May be only part of a message. Some rows start at "rule" or "step" and so do not pin down
    // the file or object; those that begin with chain pin both.
    std::string expected;
  } cases[] = {
      {"a step missing", quests, "\"m_keys\": [1, 2, 3, 4,", "\"m_keys\": [1, 2, 37, 4,",
       chain + "'the mission chain's steps run from 1 without gaps' failed: step 3 is missing"},
      {"a step without its record", quests, "{\"template\": \"Data/Missions/MainChain/Mission_05\"}", "null",
       chain + "'the mission chain's steps run from 1 without gaps' failed: step 5 has no record"},
      {"a kind without its component", quests, "{\"type\": \"MissionClean\", \"enabled\": false}",
       "{\"type\": \"MeshRenderer\", \"enabled\": false}",
       chain + "'every mission kind the chain uses sits disabled on the chain' failed: step 28 ('Mission_28') is a "
               "Clean mission and the chain has no component of that kind"},
      {"a kind enabled at load", quests, "{\"type\": \"MissionTicket\", \"enabled\": false}",
       "{\"type\": \"MissionTicket\"}",
       "rule 'every mission kind the chain uses sits disabled on the chain' failed: the Ticket kind is enabled"},
      {"passengers counted at the pilots", records + "Mission_07.json", "\"missionStageType\": 3",
       "\"missionStageType\": 11",
       chain + "'a passenger mission counts somewhere' failed: step 7 ('Mission_07') counts passengers at Pilot, "
               "which never happens"},
      {"passengers counted nowhere", records + "Mission_21.json", "\"missionStageType\": 12,", "",
       "step 21 ('Mission_21') counts passengers at None"},
      {"an X inside a word", records + "Mission_03.json", "Check in X passengers", "Check in X eXtra passengers",
       chain + "'a capital X in a mission's text is the target's placeholder' failed: step 3 ('Mission_03'): \"Check "
               "in X eXtra passengers\" has an X inside a word"},
      {"the tutorial steps over-covered", records + "Mission_12.json", "\"tutorialStepIncrement\": 1",
       "\"tutorialStepIncrement\": 2",
       chain + "'the tutorial-step missions cover the tutorial's steps' failed: the tutorial-step increments add up "
               "to 13, not 12"},
      {"an increment on a mission that is no tutorial step", records + "Mission_13.json", "\"rewardedTicket\": 30",
       "\"rewardedTicket\": 30, \"tutorialStepIncrement\": 1",
       "step 13 ('Mission_13') carries a tutorial increment but is no tutorial step"},
      {"a restaurant mission at no stage", records + "Mission_22.json", "\"missionStageType\": 5,", "",
       chain + "'restaurant and waiting-area missions count at a stage' failed: step 22 ('Mission_22') opens a "
               "Restaurant at no stage"},
      {"a waiting area that reports no stage", "Templates/Zone1/CheckInWaiting.json",
       "\"_id\": \"a1.wait.checkin\", \"_buildingOrder\": 1, \"_missionStageType\": 1",
       "\"_id\": \"a1.wait.checkin\", \"_buildingOrder\": 1, \"_missionStageType\": 0",
       "rule 'restaurant and waiting-area missions count at a stage' failed: WaitingAreaBuilding reports no mission "
       "stage when opened"},
      {"a plane drive without the seating game", "Templates/MiniGames/SeatingRoot.json",
       "\"type\": \"RagdollMiniGame\"", "\"type\": \"MeshRenderer\"",
       chain + "'a plane drive mission needs the plane seating game' failed: step 12 ('Mission_12') counts the "
               "plane's drive, and the level has no seating game"},
      {"the mission arrow without its arrow", quests, "\"_verticalIndicator\": {\"ref\": \"questArrow\"}",
       "\"_verticalIndicator\": null",
       "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/Quests/QuestIndicator': rule 'the mission arrow "
       "has its arrow' failed: _verticalIndicator is not set"},
      {"no mission chain", "Levels/Level_3.json", "\"template\": \"Templates/Missions/Quests\"",
       "\"template\": \"Templates/Missions/None\"", "QuestManager appears 0 times"},
  };
  // A failed expectation does not end the loop, so one run shows every row that no longer matches.
  for (const auto& c : cases) {
    // The row's name is attached to a failure, which would otherwise point at the same expectation
    // for every row.
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(ContentWithReplaced(c.file, c.from, c.to));
    bool found = false;
    std::string all;
    for (const std::string& p : problems) {
      // Keeps an earlier match: without "found ||" a later, unrelated problem would set the result
      // back to false.
      found = found || p.find(c.expected) != std::string::npos;
      // Collected even after a match, so that a failure can print the complete list and show how
      // the wording or the object differs.
      all += p + "\n";
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
}  // namespace airport::test
