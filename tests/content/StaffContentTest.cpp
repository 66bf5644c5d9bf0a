// The staff content: the staff, pilot and station templates, and the station rules with a planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/feedback/FaceBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "characters/staff/store/ShelfEmployeeController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/World.h"
#include "engine/nav/PathRequester.h"
#include "tests/characters/support/ContentCharacters.h"
#include "tests/content/ContentValidator.h"
#include "tests/support/SimWorld.h"

namespace airport::test {
namespace {

// These tests check the staff content from two sides: the shipped templates must load with the
// parts that staff need, and content with one planted fault must be reported by the validator. The
// first test installs the content into a simulated world, loads templates by path and reads the
// loader's problem count last. The two fault tests leave the files on disk alone. They give
// ContentDef a readFile that swaps one piece of text in one template file, run ValidateContent
// over the result and search its problems for the expected wording.
TEST(StaffContentTest, StaffTemplatesLoadCleanlyAndCarryTheirWakeUpParts) {
  engine::test::SimWorld sim;
  auto loader = std::make_shared<engine::ContentLoader>(CharacterContent(AIRPORT_CONTENT_DIR));
  loader->Install(sim.world());
  for (const char* name :
       {"EmpCheckIn", "EmpSecurity", "EmpGate", "EmpPilot", "BurgerEmpKitchen", "BurgerEmpCashDesk", "CoffeeEmpKitchen",
        "CoffeeEmpCashDesk", "FreeShopEmpCashDesk", "ClothingStoreEmpCashDesk"}) {
    SCOPED_TRACE(name);
    engine::GameObject* t = sim.world().LoadResource(std::string("Templates/Staff/") + name);
    ASSERT_NE(t, nullptr);
    const auto* employee = t->GetComponent<EmployeeController>();
    ASSERT_NE(employee, nullptr);
    EXPECT_FLOAT_EQ(employee->BoostSecond(), 10.0f);
    EXPECT_NE(employee->_employeeRenderer.Get(), nullptr);
    // A bit mask with one bit per tag: 31 is 1+2+4+8+16, so staff may walk tags 0 to 4. The
    // station fault test relies on the same encoding, where 15 stops at tag 3.
    EXPECT_EQ(t->GetComponent<engine::PathRequester>()->TraversableTags(), 31u);
    // The true argument makes the search reach inactive objects as well, which is how the inactive
    // station further down is found.
    EXPECT_NE(t->GetComponentInChildren<EmployeeTrigger>(true), nullptr);
    const auto* face = t->GetComponentInChildren<FaceBehaviour>(true);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->_sleepyFace.size(), 1u);
    const auto* emotions = t->GetComponentInChildren<EmotionalBehaviour>(true);
    ASSERT_NE(emotions, nullptr);
    EXPECT_NE(emotions->_sleepEmoji.Get(), nullptr);
  }
  // Shelf staff are checked apart from the list above because they are looked up by
  // ShelfEmployeeController and must also carry a goods stack, whose four pieces are counted from
  // the stack's own object downwards.
  for (const char* shelfStaff : {"FreeShopEmpShelf", "ClothingStoreEmpShelf"}) {
    engine::GameObject* t = sim.world().LoadResource(std::string("Templates/Staff/") + shelfStaff);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetComponent<ShelfEmployeeController>(), nullptr) << shelfStaff;
    const auto* goods = t->GetComponentInChildren<StoreItemStackBehaviour>(true);
    ASSERT_NE(goods, nullptr) << shelfStaff;
    EXPECT_EQ(goods->GetGameObject().GetComponentsInChildren<StackPieceBehaviour>(true).size(), 4u) << shelfStaff;
  }
  EXPECT_NE(sim.world().LoadResource("Templates/Staff/Pilot"), nullptr);
  engine::GameObject* stations = sim.world().LoadResource("Templates/Zone1/Stations");
  ASSERT_NE(stations, nullptr);
  const auto* station = stations->GetComponentInChildren<EmployeeManagerStationBehaviour>(true);
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->_id, "a1.station.1");
  EXPECT_FALSE(station->GetGameObject().ActiveSelf());
  // Read after the last LoadResource, so a problem met while loading one of the templates above is
  // included in the count.
  EXPECT_EQ(loader->Report().problems, 0u);
}

// Each case plants its fault in the station template, yet the problem is looked for under
// Levels/Level_2.json, so the test also shows that a template's fault surfaces in a level that
// uses it.
TEST(StaffContentTest, AStationFaultIsReportedWithItsObject) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* expected;
  };
  const std::string station = "object 'Level_Zone1/Airport/Stations/a1.station.1";
  // Each `from` must match the file's text exactly, spacing included, and its first occurrence is
  // the one replaced. The trigger case quotes centre and size too, to pick out one collider. In
  // the tag case 15 is 1+2+4+8, tags 0 to 3, and 31 adds 16, the bit of tag 4 that the rule
  // forbids.
  const Case cases[] = {
      {"an empty station id", "\"_id\": \"a1.station.1\"", "\"_id\": \"\"",
       "rule 'station ids are set and unique' failed: _id is empty"},
      {"no manager", "\"_stationManager\": {\"ref\": \"manager\"}", "\"_stationManager\": null",
       "rule 'a manager station has its zone, gauge and manager' failed: _stationManager is not set"},
      {"a manager walking tag 4", "\"_traversableTags\": 15", "\"_traversableTags\": 31",
       "rule 'a station's manager never walks the manager-unwalkable tag' failed: _traversableTags includes tag 4"},
      {"a zone that is no trigger", "\"_isTrigger\": true, \"_center\": [0, 0.5, 0], \"_size\": [2, 1, 2]",
       "\"_isTrigger\": false, \"_center\": [0, 0.5, 0], \"_size\": [2, 1, 2]",
       "rule 'a manager station has its zone, gauge and manager' failed: no trigger collider on the station's object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ContentDef def;
    def.root = AIRPORT_CONTENT_DIR;
    const std::string from = c.from;
    const std::string to = c.to;
    // The texts are captured by value, so the function owns what it needs however long the
    // definition keeps it. A file that cannot be opened gives nullopt, which tells the validator
    // it is absent before ReadContentFile is asked for it.
    def.readFile = [from, to](const std::string& relative) -> std::optional<std::string> {
      std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
      if (!probe) return std::nullopt;
      std::string text = ReadContentFile(relative);
      if (relative == "Templates/Zone1/Stations.json") {
        const std::size_t at = text.find(from);
        // Proves that the fault was really planted; otherwise the case would validate unchanged
        // content. EXPECT does not stop the function, so the replacement is guarded as well:
        // std::string::replace throws when given npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
      }
      return text;
    };
    bool found = false;
    std::string all;
    for (const std::string& p : ValidateContent(def)) {
      all += p + "\n";
      // Both texts must occur in the same problem, so the rule's message in one problem and the
      // level's name in another do not add up to a match.
      found = found || (p.find(c.expected) != std::string::npos && p.find("Levels/Level_2.json") != std::string::npos);
    }
    EXPECT_TRUE(found) << all;
  }
}

TEST(StaffContentTest, AnUpgradeRoomFigureFaultIsReportedWithItsObject) {
  // The first `what` after the first `after` in the room file becomes `to`.
  struct Case {
    const char* name;
    const char* after;
    const char* what;
    const char* to;
    // The end of the problem text, starting inside the object's path: `room` is put in front of
    // it, so "CI': rule ..." is matched together with the object it belongs to.
    const char* expected;
  };
  const std::string room = "object 'Level_Zone1/Airport/UpgradeZones/";
  // The first case changes the component's type and leaves its object in place, so the zone still
  // has a figure object but no controller. The second keeps _sittingEmployee true and removes the
  // Sitting state from the list, so the two settings contradict each other.
  const Case cases[] = {
      {"a room without its clerk", "\"name\": \"CI\"", "{\"type\": \"UpgradeEmployeeController\"",
       "{\"type\": \"MeshRenderer\"",
       "CI': rule 'an upgrade room has its staff figure' failed: no UpgradeEmployeeController below the zone"},
      {"a seated clerk without the pose", "\"_sittingEmployee\": true", "[\"Happy Idle\", \"Sitting\"]",
       "[\"Happy Idle\"]",
       "SEC/RoomProps/Clerk': rule 'an upgrade room has its staff figure' failed: the sitting figure's Animator has no "
       "state 'Sitting'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ContentDef def;
    def.root = AIRPORT_CONTENT_DIR;
    def.readFile = [c](const std::string& relative) -> std::optional<std::string> {
      std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
      if (!probe) return std::nullopt;
      std::string text = ReadContentFile(relative);
      if (relative == "Templates/Zone1/UpgradeZones.json") {
        // If `after` is missing, the inner find returns npos, and a search starting at npos finds
        // nothing either. The one check below therefore covers both a lost anchor and a lost text.
        const std::size_t at = text.find(c.what, text.find(c.after));
        EXPECT_NE(at, std::string::npos) << c.what;
        if (at != std::string::npos) text.replace(at, std::string(c.what).size(), c.to);
      }
      return text;
    };
    bool found = false;
    std::string all;
    for (const std::string& p : ValidateContent(def)) {
      all += p + "\n";
      found = found || p.find(room + c.expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
}  // namespace airport::test
