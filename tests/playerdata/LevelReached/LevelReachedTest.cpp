// Setting the player level reports the levels 1, 2, 3 and 5 as reached to the three analytics destinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SimulatedSdks.h"
#include "foundation/log/QorLog.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/social/QorFacebookController.h"
#include "tests/playerdata/support/StoreFixture.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;

class LevelReachedTest : public test::StoreTest {
 protected:
  LevelReachedTest() {
    AnalyticsRun::ResetAll();
    PlayerData::Reset();
    PlayerStats::Initialize(PlayerData::Stats());
    sdks_ = &sim()->AddSystem<engine::SimulatedSdks>();
    QorFirebaseController::Initialize();
    QorFacebookController::Initialize();
  }
  ~LevelReachedTest() override {
    AnalyticsRun::ResetAll();
    PlayerData::Reset();
  }

  void AddAttribution() { sim()->CreateGameObject("AppsFlyer").AddComponent<QorGMAppsFlyerController>(); }

  /// "destination:event" of every level-reached event since the last call, in the order sent.
  Lines Reached() {
    Lines out;
    const std::vector<engine::SdkCall>& calls = sdks_->Calls().Calls();
    for (std::size_t i = seen_; i < calls.size(); ++i) {
      const engine::SdkCall& c = calls[i];
      if (!c.args.empty() && c.args[0].rfind("level_reached_", 0) == 0) out.push_back(c.sdk + ":" + c.args[0]);
    }
    seen_ = calls.size();
    return out;
  }
  /// The three destinations' events for `level`, in their order.
  static Lines All(int level) {
    const std::string e = "level_reached_" + std::to_string(level);
    return {"analytics:" + e, "social:" + e, "attribution:" + e};
  }
  static PlayerData& data() { return PlayerData::Instance(); }

  engine::SimulatedSdks* sdks_ = nullptr;
  std::size_t seen_ = 0;
};

TEST_F(LevelReachedTest, LevelsOneTwoThreeAndFiveAreReportedAndFourIsNot) {
  AddAttribution();
  (void)Reached();
  struct Case {
    int from;
    int to;
    Lines reports;
    int stored;
  };
  Lines oneThenTwo = All(1);
  for (const std::string& s : All(2)) oneThenTwo.push_back(s);
  const std::vector<Case> cases = {
      {1, 2, oneThenTwo, 2}, {2, 3, All(3), 3}, {3, 4, {}, 4},     {4, 5, All(5), 5},
      {5, 6, {}, 6},         {6, 7, {}, 7},     {7, 3, All(3), 3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(data().PlayerLevel(), c.from);
    data().SetPlayerLevel(c.to);
    EXPECT_EQ(Reached(), c.reports) << c.from << " -> " << c.to;
    EXPECT_EQ(data().PlayerLevel(), c.stored);
  }
}

TEST_F(LevelReachedTest, WritesWhileTheLevelIsOneReportOneEachTime) {
  AddAttribution();
  (void)Reached();
  // A write of 1 stores nothing new and still reports level 1.
  data().SetPlayerLevel(1);
  EXPECT_EQ(Reached(), All(1));
  // A write of 0 is clamped to 1 and reports level 1 only: the value given is not reported.
  data().SetPlayerLevel(0);
  EXPECT_EQ(Reached(), All(1));
  EXPECT_EQ(data().PlayerLevel(), 1);
  // The same level set twice is reported twice.
  data().SetPlayerLevel(3);
  data().SetPlayerLevel(3);
  Lines twice = All(1);
  for (const std::string& s : All(3)) twice.push_back(s);
  for (const std::string& s : All(3)) twice.push_back(s);
  EXPECT_EQ(Reached(), twice);
}

TEST_F(LevelReachedTest, WithoutAnAttributionConnectorTheOtherTwoStillHearIt) {
  (void)Reached();
  data().SetPlayerLevel(2);
  EXPECT_EQ(Reached(), (Lines{"analytics:level_reached_1", "social:level_reached_1", "analytics:level_reached_2",
                              "social:level_reached_2"}));
  EXPECT_EQ(data().PlayerLevel(), 2);
}

}  // namespace
}  // namespace airport
