// Airport records: a new save gets every airport's records counted from the pipeline's stages,
// activations replace one record, a second start leaves other airports alone, offline-income
// updates, and the fixed ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/StageOwner.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Builds a small airport level, lets AirportDataRecorder count its buildings and reads the
// resulting records back from PlayerData. MakeLevel has to come before StartRecorder, because the
// counts are taken from the buildings then present. Records are kept per airport and stage in one
// list, and an update removes the old record and appends the new one, so list order is part of
// what is checked. A second session is played by saving, killing the first and building a level
// again.
class TestStageManager final : public engine::Component, public StageOwner {
  ENGINE_COMPONENT(TestStageManager, "Tests.TestStageManager")

 public:
  [[nodiscard]] StageType OwnedStageType() const override { return stage; }
  StageType stage = StageType::CheckIn;
};

// Adds nothing to the base class: the open, in-use and free flags that the tests set are all
// inherited from it.
class TestBuilding final : public BuildingControllerBase {
  ENGINE_COMPONENT(TestBuilding, "Tests.TestBuilding")
};

// The level built here carries the first id, so the second one names an airport that is not loaded
// and whose buildings cannot be counted.
const std::string kRecordedFirst(AirportDataRecorder::_airportMap[0].id);
const std::string kRecordedSecond(AirportDataRecorder::_airportMap[1].id);
const std::string kCheckInStage(AirportDataRecorder::_stageMap[0].id);
const std::string kSecurityStage(AirportDataRecorder::_stageMap[1].id);

class AirportDataRecorderTest : public test::EconomyTest {
 protected:
  /// The first airport's level: under its pipeline `checkIns` check-in buildings (the first
  /// `opened` of them open) and one open security building; then, not counted, a free open desk,
  /// an open desk out of use, an open desk of a second check-in manager and one outside the
  /// pipeline.
  void MakeLevel(int checkIns, int opened) {
    engine::World& w = sim().world();
    engine::GameObject& env = w.CreateGameObject("Environment");
    // The object stays inactive until the controller has its id, so nothing that runs on
    // activation can see an empty one.
    env.SetActive(false);
    env.AddComponent<EnvironmentController>()._id = kRecordedFirst;
    env.SetActive(true);
    engine::GameObject& pipeline = w.CreateGameObject("Pipeline");
    // The pipeline is activated as the last step of this method, when its stages, their types and
    // their buildings are all in place.
    pipeline.SetActive(false);
    // The explicit reference return type matters: a plain lambda would deduce a value and try to
    // copy the transform, while the buildings must be parented to the real one.
    auto stage = [&](BuildingManager& manager, StageType type) -> engine::Transform& {
      manager._stageType = type;
      return manager.GetTransform();
    };
    engine::Transform& checkIn = stage(
        w.CreateGameObject("CheckIn", &pipeline.GetTransform()).AddComponent<CheckInManager>(), StageType::CheckIn);
    // With 3 buildings and 1 opened, index 0 is open and indexes 1 and 2 are closed, which gives a
    // record of 3 in total and 1 opened.
    for (int i = 0; i < checkIns; ++i) checkInBuildings.push_back(&AddBuilding(checkIn, i < opened));
    // The uncounted desks are all open, so counting one by mistake would raise both numbers, for
    // example from 3 and 1 to 4 and 2.
    AddBuilding(checkIn, true)._isFreeBuilding = true;
    AddBuilding(checkIn, true).IsInUse = false;
    AddBuilding(stage(w.CreateGameObject("Security", &pipeline.GetTransform()).AddComponent<SecurityManager>(),
                      StageType::Security),
                true);
    AddBuilding(stage(w.CreateGameObject("CheckIn 2", &pipeline.GetTransform()).AddComponent<CheckInManager>(),
                      StageType::CheckIn),
                true);
    pipeline.AddComponent<PipelineManager>();
    engine::GameObject& outside = w.CreateGameObject("Outside");
    // This owner reports the check-in stage as well, so its desk matches by type and is left out
    // purely because of where it sits.
    outside.AddComponent<TestStageManager>().stage = StageType::CheckIn;
    AddBuilding(outside.GetTransform(), true);
    pipeline.SetActive(true);
  }
  // The information component is added before the building, so it is already on the object when
  // the building component arrives.
  TestBuilding& AddBuilding(engine::Transform& stage, bool opened) {
    engine::GameObject& go = sim()->CreateGameObject("Building", &stage);
    go.AddComponent<BuildingInformation>();
    TestBuilding& building = go.AddComponent<TestBuilding>();
    building.IsActivated = opened;
    return building;
  }
  // The step gives the new component its first frame before any test reads the records.
  void StartRecorder() {
    sim()->CreateGameObject("Recorder").AddComponent<AirportDataRecorder>();
    sim().Step();
  }
  // Returns a copy, so a list taken before an update can still be compared with the one after it.
  static std::vector<AirportMetadata> Metadata() {
    const auto list = PlayerData::Instance().AirportMetadata();
    return {list->begin(), list->end()};
  }
  // Keeps the records in list order, which the comparison with a whole expected vector relies on.
  static std::vector<AirportMetadata> MetadataOf(const std::string& airport) {
    std::vector<AirportMetadata> out;
    for (const AirportMetadata& r : Metadata())
      if (r.airportId == airport) out.push_back(r);
    return out;
  }
  std::vector<TestBuilding*> checkInBuildings;
};

TEST_F(AirportDataRecorderTest, ANewSaveGetsEveryAirportsRecordsWithTheLoadedLevelsCounts) {
  MakeLevel(3, 1);
  StartRecorder();
  const std::vector<AirportMetadata> all = Metadata();
  // 4 airports with 3 stages each give 12 records. A stage without buildings still gets its
  // record, with both counts at 0.
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(MetadataOf(kRecordedFirst),
            (std::vector<AirportMetadata>{{kRecordedFirst, kCheckInStage, 3, 1},
                                          {kRecordedFirst, kSecurityStage, 1, 1},
                                          {kRecordedFirst, std::string(AirportDataRecorder::_stageMap[2].id), 0, 0}}));
  for (std::size_t a = 1; a < 4; ++a)
    for (const AirportMetadata& r : MetadataOf(std::string(AirportDataRecorder::_airportMap[a].id)))
      EXPECT_EQ(r.numberOfTotalBuilding + r.numberOfOpenedBuilding, 0) << r.airportId;
  const auto rewards = PlayerData::Instance().AirportPassiveRewardData();
  ASSERT_EQ(rewards->Count(), 4);
  for (const AirportPassiveRewardData& r : *rewards) {
    EXPECT_FALSE(r.IsAirportActive);
    EXPECT_FALSE(r.IsTicketCollected);
    EXPECT_EQ(r.LastTick, sim()->Clock().LocalNow());
  }
  const auto days = PlayerData::Instance().DailyRewardedDayDataList();
  EXPECT_EQ(days->Count(), 7);
  // The days are keyed from 1 to 7, not from 0.
  for (int day = 1; day <= 7; ++day) EXPECT_TRUE(days->ContainsKey(day)) << day;
}

TEST_F(AirportDataRecorderTest, AnActivationReplacesExactlyOneRecordAndMovesItToTheEnd) {
  MakeLevel(3, 1);
  StartRecorder();
  const std::vector<AirportMetadata> before = Metadata();
  // Opening the building does not touch the saved record by itself. The update call recounts the
  // stage, so 3 and 1 become 3 and 2.
  checkInBuildings[1]->IsActivated = true;
  AirportDataRecorder::UpdateAirportData(kRecordedFirst, StageType::CheckIn);
  const std::vector<AirportMetadata> after = Metadata();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.back(), (AirportMetadata{kRecordedFirst, kCheckInStage, 3, 2}));
  // Taking the old record out of the earlier list must leave exactly the new list without its last
  // entry, which proves that the other records kept both their values and their order.
  std::vector<AirportMetadata> rest = before;
  std::erase(rest, AirportMetadata{kRecordedFirst, kCheckInStage, 3, 1});
  EXPECT_EQ(std::vector<AirportMetadata>(after.begin(), after.end() - 1), rest);
  AirportDataRecorder::UpdateAirportData(kRecordedFirst, StageType::None);
  EXPECT_EQ(Metadata(), after) << "no stage, no change";

  // A whole record given replaces the airport's first record.
  const AirportMetadata replacement{kRecordedSecond, kSecurityStage, 9, 9};
  AirportDataRecorder::UpdateAirportData(replacement);
  const std::vector<AirportMetadata> replaced = Metadata();
  ASSERT_EQ(replaced.size(), after.size());
  EXPECT_EQ(replaced.back(), replacement);
  // The match is made on the airport id alone, not on the stage. One record leaves and one enters,
  // so the airport still has 3.
  EXPECT_EQ(MetadataOf(kRecordedSecond).size(), 3u);
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), AirportMetadata{kRecordedSecond, kCheckInStage, 0, 0}), 0)
      << "the first record of the airport (its check-in) gave way";
}

TEST_F(AirportDataRecorderTest, ASecondStartRecountsTheLoadedAirportAndLeavesTheOthersAlone) {
  MakeLevel(2, 2);
  StartRecorder();
  // This overload takes the counts from the caller, since an airport that is not loaded has no
  // buildings to count.
  AirportDataRecorder::UpdateAirportData(kRecordedSecond, StageType::Security, StageBuildingCount{4, 3});
  // The save has to come before the kill, or the 4 and 3 just recorded would be lost with the
  // session.
  SavePass();
  Kill();
  // The counts differ from the first session's 2 and 2, so a stale record for the loaded airport
  // would be noticed.
  MakeLevel(3, 1);
  StartRecorder();
  // The sizes stay at 12 and 4: a start on an existing save does not append a second set of
  // records.
  EXPECT_EQ(Metadata().size(), 12u);
  EXPECT_EQ(PlayerData::Instance().AirportPassiveRewardData()->Count(), 4);
  const std::vector<AirportMetadata> second = MetadataOf(kRecordedSecond);
  EXPECT_EQ(std::count(second.begin(), second.end(), AirportMetadata{kRecordedSecond, kSecurityStage, 4, 3}), 1);
  const std::vector<AirportMetadata> first = MetadataOf(kRecordedFirst);
  EXPECT_EQ(std::count(first.begin(), first.end(), AirportMetadata{kRecordedFirst, kCheckInStage, 3, 1}), 1);
}

TEST_F(AirportDataRecorderTest, OfflineIncomeUpdatesReplaceTheAirportsRecordOrWarnWhenItHasNone) {
  MakeLevel(1, 1);
  StartRecorder();
  // The caller's record is passed by reference and is updated too. Its active flag is kept, while
  // the collected flag and the tick come from the other arguments.
  AirportPassiveRewardData known{kRecordedSecond, true, false, 0};
  int called = 0;
  AirportDataRecorder::UpdateAirportPassiveRewardData(known, true, 1234, [&] { ++called; });
  const auto list = PlayerData::Instance().AirportPassiveRewardData();
  EXPECT_EQ(list->Count(), 4);
  // The replaced record moves to the end, so the second airport is now found at index 3 of 4.
  EXPECT_EQ((*list)[3], (AirportPassiveRewardData{kRecordedSecond, true, true, 1234}));
  EXPECT_EQ(known, (*list)[3]);

  AirportPassiveRewardData unknown{"no-such-airport", false, false, 5};
  AirportDataRecorder::UpdateAirportPassiveRewardData(unknown, true, 99, [&] { ++called; });
  EXPECT_EQ(list->Count(), 4);
  // The warning prints False because it shows the collected flag as it was before the call set it
  // to true. The caller's record is still updated, although nothing is added to the list.
  EXPECT_TRUE(sim().Logged(engine::LogType::Warning,
                           "Dorvik Dorvik!!! AirportPassiveRewardData NOT FOUND!!!!!!!!!  in "
                           "PlayerData.Instance.AirportPassiveRewardData/// rewardData.AirportId = no-such-airport/// "
                           "rewardData.IsTicketCollected = False"));
  EXPECT_EQ(unknown, (AirportPassiveRewardData{"no-such-airport", false, true, 99}));
  // The callback runs in both cases, so a caller waiting on it is not left hanging when the
  // airport has no record.
  EXPECT_EQ(called, 2);
}

TEST(AirportDataRecorderTables, TheIdsAreByteExact) {
  EXPECT_EQ(AirportDataRecorder::_airportMap[3].id, "ed385535-eb79-4ea0-8c11-96cf2e94c7ffi");
  // Ordinary GUID text has 36 characters and this id has 37. Records are matched by this exact
  // text, so shortening it would cut existing records off from their airport.
  EXPECT_EQ(AirportDataRecorder::_airportMap[3].id.size(), 37u);
  EXPECT_EQ(AirportDataRecorder::AirportIdOfCode("XX"), "d4c7b1bd-9373-497b-a693-5b873451b1aa");
  EXPECT_EQ(AirportDataRecorder::AirportIdOfCode("WW"), AirportDataRecorder::_airportMap[3].id);
  // An unknown code gives an empty id instead of falling back to one of the airports.
  EXPECT_TRUE(AirportDataRecorder::AirportIdOfCode("QQ").empty());
}

}  // namespace
}  // namespace airport
