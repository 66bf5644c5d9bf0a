// The area-unlock report: every tenth opened building (by the content's frequency) becomes one
// attribution event named with the count.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "airport/buildings/CheckInController.h"
#include "airport/indicators/AreaUnlockEventBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "playerdata/PlayerData.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

// Checks first the pure rule that turns a count and a frequency into an event name, then the whole
// path from an unlock to the attribution log. In that path the behaviour hears the unlock event,
// counts the opened entries in the player data and sends an event when the rule gives a name. The
// player data must therefore be updated before the event is raised.
TEST(AreaUnlockEvent, ReportsWhenTheCountIsAMultipleOfTheFrequency) {
  struct Case {
    std::int32_t opened;
    std::int32_t frequency;
    const char* event;
  };
  // An empty name means no event: 15 with 10 leaves a remainder of 5. The sign of the frequency
  // does not matter to divisibility. A frequency of 0 matches only a count of 0, and INT_MIN with
  // -1 needs care because that remainder overflows in C++.
  const Case cases[] = {
      {9, 10, ""},
      {10, 10, "AreaActivated_10"},
      {20, 10, "AreaActivated_20"},
      {15, 10, ""},
      {7, -1, "AreaActivated_7"},
      {3, 3, "AreaActivated_3"},
      {4, -2, "AreaActivated_4"},
      {5, 0, ""},
      {0, 0, "AreaActivated_0"},  // a frequency of 0 divides nothing
      {INT_MIN, -1, "AreaActivated_-2147483648"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AreaUnlockEventBehaviour::EventFor(c.opened, c.frequency), c.event) << c.opened << " / " << c.frequency;
}

TEST(AreaUnlockEvent, TheTenthOpenedBuildingSendsAreaActivated10) {
  engine::test::TempFolder install;
  test::GameRun run(install);
  run.StartPlayerData();
  run.AddAttribution();
  run.RunFor(0.1);
  run.world().CreateGameObject("Events").AddComponent<AreaUnlockEventBehaviour>();
  engine::GameObject& desk = run.world().CreateGameObject("Desk");
  // The desk is off before its component is added; the test needs the building only as the
  // argument of the event.
  desk.SetActive(false);
  CheckInController& building = desk.AddComponent<CheckInController>();
  const auto opened = PlayerData::Instance().ActivatedBuildings();
  // A closed entry must not count. If it did, the tenth would be reached at i = 9 and the check
  // for nothing at nine would fail.
  opened->Set("closed.one", false);
  // Keeps just the area events, since other parts of the run may write to the same log.
  auto sent = [&run] {
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines("attribution"))
      if (line.find("AreaActivated") != std::string::npos) lines.push_back(line);
    return lines;
  };
  for (int i = 1; i <= 20; ++i) {
    std::string id = "b";  // appended, not concatenated: gcc 12 at -O2 warns falsely on "b" + text
    id += std::to_string(i);
    opened->Set(id, true);
    BuildingContainer::OnAreaUnlocked.Raise(building);
    if (i == 9) {
      EXPECT_TRUE(sent().empty()) << "nothing at nine";
    }
    if (i == 10) {
      EXPECT_EQ(sent(), std::vector<std::string>{"sendEvent(AreaActivated_10, null)"});
    }
  }
  // The unlocks from 11 to 19 add nothing, so twenty openings leave exactly two events, in order.
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"sendEvent(AreaActivated_10, null)", "sendEvent(AreaActivated_20, null)"}));
}

}  // namespace
}  // namespace airport
