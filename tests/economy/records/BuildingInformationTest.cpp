// Building records: restoring tickets paid and the bought flag, migrating legacy records, paying
// and saving, and a restart that brings a half-paid building back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Checks how BuildingInformation works out its paid total and bought state from saved data, and
// when it writes them back. A test first puts entries under one shared id into PlayerData, then
// creates the record and calls Initialize, which also migrates old data. Payments after that
// change the record in memory, and AutoSave carries the total into the saved data. A restart is
// SavePass followed by Kill, after which a new record object has to be made.
constexpr const char* kId = "checkin-2";

class BuildingInformationTest : public test::EconomyTest {
 protected:
  /// A check-in record of order 1 (remote price 50 by default) with the content price `contentCost`.
  BuildingInformation& MakeRecord(std::int32_t contentCost, std::int32_t deprecatedCost = 0) {
    engine::GameObject& go = sim()->CreateGameObject("CheckIn");
    // The fields are filled while the object is inactive, because activation checks the id and
    // would report it as missing.
    go.SetActive(false);
    BuildingInformation& info = go.AddComponent<BuildingInformation>();
    info._id = kId;
    info._buildingType = BuildingType::CheckInBuilding;
    info._cost = contentCost;
    info._deprecatedCost = deprecatedCost;
    go.SetActive(true);
    return info;
  }
  // An empty result means there is no entry at all, which is different from a saved 0.
  static std::optional<std::int32_t> SavedSpent() {
    std::int32_t v = 0;
    if (!PlayerData::Instance().TicketsSpentOnBuildings()->TryGetValue(kId, v)) return std::nullopt;
    return v;
  }
  // Here too a missing entry is kept apart from a saved false, because the two can restore
  // differently.
  static std::optional<bool> SavedFlag() {
    bool v = false;
    if (!PlayerData::Instance().ActivatedBuildings()->TryGetValue(kId, v)) return std::nullopt;
    return v;
  }
};

TEST_F(BuildingInformationTest, RestoresPaidAmountAndBoughtFlagFromSavedAndLegacyRecords) {
  // An empty optional leaves the entry out of the save. The last three fields are the expected
  // results.
  struct Case {
    const char* name;
    std::int32_t contentCost;
    std::optional<std::int32_t> savedSpent;
    std::optional<bool> savedFlag;
    std::optional<std::int32_t> legacyRemained;  // a legacy record for the id with this remaining cost
    std::int32_t deprecatedCost;
    std::int32_t spent;
    bool available;
    bool flagAfter;
  };
  // Legacy payment is the price minus the remaining cost, with the deprecated cost as the price
  // when it is not 0: 50 - 20 = 30 and 40 - 10 = 30, while 50 - 70 is raised to 0. A saved 30
  // against a content price of 30 counts as bought when the flag is true or missing, but an
  // explicit false keeps the building unbought because the current price is 50.
  const Case cases[] = {
      {"nothing saved", 50, {}, {}, {}, 0, 0, false, false},
      {"half paid", 50, 20, {}, {}, 0, 20, false, false},
      {"paid in full, flag not yet set", 50, 50, false, {}, 0, 50, true, true},
      {"bought under an older lower price", 30, 30, true, {}, 0, 30, true, true},
      {"paid the content price, no flag entry", 30, 30, {}, {}, 0, 30, true, true},
      {"paid the content price, flag false", 30, 30, false, {}, 0, 30, false, false},
      {"legacy fully paid", 50, {}, {}, 0, 0, 50, true, true},
      {"legacy half paid at the current price", 50, {}, {}, 20, 0, 30, false, false},
      {"legacy half paid at its own price", 50, {}, {}, 10, 40, 30, false, false},
      {"legacy remaining above its price", 50, {}, {}, 70, 0, 0, false, false},
      {"saved amount wins over legacy", 50, 10, {}, 0, 0, 10, false, false},
      {"negative saved amount counts 0", 50, -5, {}, {}, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    // Drops the previous case's data, so its entries cannot leak into the next one. PlayerData is
    // fetched after this for the same reason.
    Kill();
    PlayerData& data = PlayerData::Instance();
    data.Buildings()->Add(BuildingData{"someone-else", 0});
    if (c.savedSpent) data.TicketsSpentOnBuildings()->Set(kId, *c.savedSpent);
    if (c.savedFlag) data.ActivatedBuildings()->Set(kId, *c.savedFlag);
    if (c.legacyRemained) data.Buildings()->Add(BuildingData{kId, *c.legacyRemained});
    BuildingInformation& info = MakeRecord(c.contentCost, c.deprecatedCost);
    info.Initialize();
    EXPECT_EQ(info.Cost(), 50) << c.name;
    EXPECT_EQ(info.TicketsSpent, c.spent) << c.name;
    EXPECT_EQ(info.IsAvailable, c.available) << c.name;
    // Initialize writes the corrected total back even when it is 0, so a saved -5 is replaced as
    // well.
    EXPECT_EQ(SavedSpent(), c.spent) << c.name;
    EXPECT_EQ(SavedFlag(), c.flagAfter) << c.name;
    EXPECT_EQ(data.Buildings()->Count(), 1) << c.name << ": only the other building's legacy record is left";
  }
}

TEST_F(BuildingInformationTest, PaymentsRecordTheFlagAtTheFullPriceAndTheAutoSaveWritesOnlyWhatIsPending) {
  BuildingInformation& info = MakeRecord(50);
  info.Initialize();
  info.ChangeTicketsSpent(20);
  EXPECT_EQ(SavedSpent(), 0) << "paid steps wait for the auto-save";
  info.AutoSave();
  EXPECT_EQ(SavedSpent(), 20);
  EXPECT_EQ(SavedFlag(), false);

  // 20 + 30 reaches the price of 50 while the object is inactive. The flag is written by the
  // payment itself, but the amount waits for an auto-save on an active object, so the two can
  // differ for a while.
  info.GetGameObject().SetActive(false);
  info.ChangeTicketsSpent(30);
  EXPECT_EQ(SavedFlag(), true) << "the full price records the building as bought at once";
  info.AutoSave();
  EXPECT_EQ(SavedSpent(), 20) << "an inactive record is not written";
  info.GetGameObject().SetActive(true);
  info.AutoSave();
  EXPECT_EQ(SavedSpent(), 50);
  EXPECT_FALSE(info.IsAvailable) << "the buy zone opens the building itself";

  // 50 plus the largest 32-bit value would overflow, so the total stops at that maximum instead of
  // turning negative.
  info.ChangeTicketsSpent(2147483647);
  EXPECT_EQ(info.TicketsSpent, 2147483647) << "the paid total saturates";
}

TEST_F(BuildingInformationTest, AHalfPaidBuildingComesBackAfterARestartAndABoughtOneIsNotRewritten) {
  {
    // The block ends this reference before Kill, since the record object does not outlive its
    // session.
    BuildingInformation& info = MakeRecord(50);
    info.Initialize();
    info.ChangeTicketsSpent(35);
    info.AutoSave();
    SavePass();
  }
  Kill();
  {
    BuildingInformation& info = MakeRecord(50);
    info.Initialize();
    EXPECT_EQ(info.TicketsSpent, 35);
    EXPECT_EQ(info.RemainCost(), 15);
    EXPECT_FALSE(info.IsAvailable);
    // 35 + 15 = 50 completes the price, but the building counts as available only once Initialize
    // runs in the next session.
    info.ChangeTicketsSpent(15);
    info.AutoSave();
    SavePass();
  }
  Kill();
  BuildingInformation& info = MakeRecord(50);
  info.Initialize();
  EXPECT_TRUE(info.IsAvailable);
  // 3 is a marker that differs from the real total of 50, so any write by AutoSave would show.
  PlayerData::Instance().TicketsSpentOnBuildings()->Set(kId, 3);
  info.AutoSave();
  EXPECT_EQ(SavedSpent(), 3) << "a bought building's record is never written";
}

TEST_F(BuildingInformationTest, MissingIdOrOrderIsReportedAndTheStageIsNoneWithoutAStageOwner) {
  engine::GameObject& go = sim()->CreateGameObject("Unnamed");
  go.SetActive(false);
  BuildingInformation& info = go.AddComponent<BuildingInformation>();
  // With the id left empty as well, both errors are expected from one activation: the first does
  // not stop the second check.
  info._buildingOrder = 0;
  info._buildingType = BuildingType::SecurityBuilding;
  go.SetActive(true);
  EXPECT_TRUE(sim().Logged(engine::LogType::Error, "Building ID NULL OR EMPTY!!!"));
  EXPECT_TRUE(sim().Logged(engine::LogType::Error, "Building Order can't be lower than 1"));
  EXPECT_EQ(info.GetStageType(), StageType::None);
  info.UpdateBuildingCostByRemote();
  EXPECT_EQ(info.Cost(), 50) << "a bad order prices as the first";
}

}  // namespace
}  // namespace airport
