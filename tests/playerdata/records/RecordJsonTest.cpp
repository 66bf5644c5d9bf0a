// Saved records: each is written as its fields in declared order, enumerations as numbers, and
// reads back to an equal record.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonRecord.h"
#include "playerdata/records/AirportMetadata.h"
#include "playerdata/records/AirportPassiveRewardData.h"
#include "playerdata/records/AirportUpgradeData.h"
#include "playerdata/records/BuildingData.h"
#include "playerdata/records/EmployeeData.h"
#include "playerdata/records/LandingGateData.h"
#include "playerdata/records/NewEmployeeData.h"
#include "playerdata/records/NextAirportAchievedData.h"
#include "playerdata/records/PilotData.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "playerdata/records/ShuttleData.h"
#include "playerdata/records/UnlockableRegion.h"

namespace airport {
namespace {

// Writes a record to JSON, compares the whole text, reads that text back into a default-built
// record and compares the two records. One literal thus fixes field names, field order and number
// forms for both directions. The tests fill most records by position, so swapping two members in a
// record changes what the braces mean as well as the text. The last record is only written and
// does not go through this helper.
template <class Record>
void ExpectForm(const Record& record, const std::string& json) {
  EXPECT_EQ(engine::ToJson(record), json);
  // Each record type needs a default constructor, and an equality operator for the comparison
  // below.
  Record back;
  const engine::JsonReadResult r = engine::FromJson(json, back);
  // A failure here returns from this helper only: the comparison is skipped, but the calling test
  // goes on with its next record.
  ASSERT_TRUE(r) << r.problem;
  // Checked apart from success, so a read that succeeds but still carries a message fails the test
  // too.
  EXPECT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_EQ(back, record);
}

TEST(RecordJson, EveryValueRecordInDeclaredOrder) {
  ExpectForm(LandingGateData{"G1", 12, 3}, "{\"ID\":\"G1\",\"quota\":12,\"currentNumberOfPassenger\":3}");
  ExpectForm(ShuttleData{"S1", 7, 2}, "{\"ID\":\"S1\",\"quota\":7,\"remainingNumberOfPassengers\":2}");
  // The number is the enumerator's value, not the digit in its name: Unlockable2 is written as 3.
  ExpectForm(UnlockableRegion{RegionTag::Unlockable2, true}, "{\"RegionTag\":3,\"Traversible\":true}");
  ExpectForm(EmployeeData{EmployeeType::ShuttleDriverEmployee}, "{\"employeePlacement\":15}");
  ExpectForm(NewEmployeeData{EmployeeType::Pilot, "A1"}, "{\"employeePlacement\":3,\"airportID\":\"A1\"}");
  // The ID is B"1; its quote must be escaped in the JSON text and come back as a single character.
  ExpectForm(BuildingData{"B\"1", 40}, "{\"ID\":\"B\\\"1\",\"RemainedCost\":40}");
  ExpectForm(AirportMetadata{"A1", "S2", 10, 4},
             "{\"airportId\":\"A1\",\"stageId\":\"S2\",\"numberOfTotalBuilding\":10,\"numberOfOpenedBuilding\":4}");
  // The tick count is far above 2^53, so passing it through a double on either way would change
  // its last digits.
  ExpectForm(AirportPassiveRewardData{"A1", true, false, 3155378975999999999LL},
             "{\"AirportId\":\"A1\",\"IsAirportActive\":true,\"IsTicketCollected\":false,"
             "\"LastTick\":3155378975999999999}");
  ExpectForm(NextAirportAchievedData{"A3", true}, "{\"AirportID\":\"A3\",\"IsTrue\":true}");
  ExpectForm(PilotData{4, 1, "A1"}, "{\"PilotCount\":4,\"FreePilotCount\":1,\"AirportID\":\"A1\"}");
}

// The levels are the odd numbers 1 to 33 and the values the whole numbers 1 to 17, so no two
// levels and no two values are alike and a swapped pair of tracks shows in the text.
TEST(RecordJson, TheUpgradeRecordHasItsThirtyFiveFieldsInTrackOrder) {
  AirportUpgradeData u;
  u.airportId = "A2";
  u.CheckInWorkSpeedUpgradeLevel = 1;
  // A float holding a whole number is written without a decimal point: 1.0f becomes 1.
  u.CheckInWorkSpeedUpgradeValue = 1.0f;
  u.SecurityWorkSpeedUpgradeLevel = 3;
  u.SecurityWorkSpeedUpgradeValue = 2.0f;
  u.GateWorkSpeedUpgradeLevel = 5;
  u.GateWorkSpeedUpgradeValue = 3.0f;
  u.PilotWorkSpeedUpgradeLevel = 7;
  u.PilotWorkSpeedUpgradeValue = 4.0f;
  u.BurgerShopWorkSpeedUpgradeLevel = 9;
  u.BurgerShopWorkSpeedUpgradeValue = 5.0f;
  u.CoffeeShopWorkSpeedUpgradeLevel = 11;
  u.CoffeeShopWorkSpeedUpgradeValue = 6.0f;
  u.ShutterWorkSpeedUpgradeLevel = 13;
  u.ShutterWorkSpeedUpgradeValue = 7.0f;
  u.FreeShopWorkSpeedUpgradeLevel = 15;
  u.FreeShopWorkSpeedUpgradeValue = 8.0f;
  u.ClothingStoreWorkSpeedUpgradeLevel = 17;
  u.ClothingStoreWorkSpeedUpgradeValue = 9.0f;
  // Stamina follows after all the work speeds and has no pilot track: nine speed and eight stamina
  // tracks with two fields each, plus the airport ID, make 35.
  u.CheckInStaminaUpgradeLevel = 19;
  u.CheckInStaminaUpgradeValue = 10.0f;
  u.SecurityStaminaUpgradeLevel = 21;
  u.SecurityStaminaUpgradeValue = 11.0f;
  u.GateStaminaUpgradeLevel = 23;
  u.GateStaminaUpgradeValue = 12.0f;
  u.BurgerShopStaminaUpgradeLevel = 25;
  u.BurgerShopStaminaUpgradeValue = 13.0f;
  u.CoffeeShopStaminaUpgradeLevel = 27;
  u.CoffeeShopStaminaUpgradeValue = 14.0f;
  u.ShutterStaminaUpgradeLevel = 29;
  u.ShutterStaminaUpgradeValue = 15.0f;
  u.FreeShopStaminaUpgradeLevel = 31;
  u.FreeShopStaminaUpgradeValue = 16.0f;
  u.ClothingStoreStaminaUpgradeLevel = 33;
  u.ClothingStoreStaminaUpgradeValue = 17.0f;
  // Adjacent literals join without a gap, so a break between a colon and its number adds nothing
  // to the expected text.
  ExpectForm(
      u,
      "{\"airportId\":\"A2\",\"CheckInWorkSpeedUpgradeLevel\":1,\"CheckInWorkSpeedUpgradeValue\":1,"
      "\"SecurityWorkSpeedUpgradeLevel\":3,\"SecurityWorkSpeedUpgradeValue\":2,\"GateWorkSpeedUpgradeLevel\":5,"
      "\"GateWorkSpeedUpgradeValue\":3,\"PilotWorkSpeedUpgradeLevel\":7,\"PilotWorkSpeedUpgradeValue\":4,"
      "\"BurgerShopWorkSpeedUpgradeLevel\":9,\"BurgerShopWorkSpeedUpgradeValue\":5,\"CoffeeShopWorkSpeedUpgradeLevel\":"
      "11,\"CoffeeShopWorkSpeedUpgradeValue\":6,\"ShutterWorkSpeedUpgradeLevel\":13,\"ShutterWorkSpeedUpgradeValue\":7,"
      "\"FreeShopWorkSpeedUpgradeLevel\":15,\"FreeShopWorkSpeedUpgradeValue\":8,\"ClothingStoreWorkSpeedUpgradeLevel\":"
      "17,\"ClothingStoreWorkSpeedUpgradeValue\":9,\"CheckInStaminaUpgradeLevel\":19,\"CheckInStaminaUpgradeValue\":10,"
      "\"SecurityStaminaUpgradeLevel\":21,\"SecurityStaminaUpgradeValue\":11,\"GateStaminaUpgradeLevel\":23,"
      "\"GateStaminaUpgradeValue\":12,\"BurgerShopStaminaUpgradeLevel\":25,\"BurgerShopStaminaUpgradeValue\":13,"
      "\"CoffeeShopStaminaUpgradeLevel\":27,\"CoffeeShopStaminaUpgradeValue\":14,\"ShutterStaminaUpgradeLevel\":29,"
      "\"ShutterStaminaUpgradeValue\":15,\"FreeShopStaminaUpgradeLevel\":31,\"FreeShopStaminaUpgradeValue\":16,"
      "\"ClothingStoreStaminaUpgradeLevel\":33,\"ClothingStoreStaminaUpgradeValue\":17}");
}

// Only the middle flag is set, which shows that the two around it start as false and that each is
// written under its own name.
TEST(RecordJson, ThePlayTimeRewardRecord) {
  PlayTimeRewardData r;
  r.timeExpired = true;
  EXPECT_EQ(engine::ToJson(r), "{\"isCollected\":false,\"timeExpired\":true,\"isRewardUsing\":false}");
}

}  // namespace
}  // namespace airport
