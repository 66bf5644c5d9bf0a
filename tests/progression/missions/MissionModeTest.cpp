// A new game in mission mode on the first airport's own content: the chain's first tutorial-step
// missions move the main tutorial on as the player plays them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestManager.h"
#include "progression/tutorials/MainTutorialManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

class MissionModeAirport {
 public:
  explicit MissionModeAirport(const test::TempFolder& install) : run(install) {
    run.Start();
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, R"({"isMissionActive":true})"));
    QorGm::RemoteSettings().InitializeOffline();
    QuestPanel::UIInitialized = true;
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0));
    run.sim().RunFor(0.5);
  }

  const MissionData* Active() {
    const QuestManager* chain = run.world().FindObjectOfType<QuestManager>(true);
    return chain != nullptr ? chain->ActiveMissionData().get() : nullptr;
  }
  /// Claims the active mission when it is complete, as the card does once its animation ends.
  void ClaimWhenDone() {
    const MissionData* active = Active();
    if (active != nullptr && active->isMissionSuccessful) QuestPanel::OnClaimButtonClicked.Raise();
  }
  BuildingContainer* Container(const std::string& id) {
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<BuildingContainer>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }

  test::LevelRun run;
};

TEST(MissionModeTest, TheFirstTutorialMissionsMoveTheTutorialStepAsThePlayerPlays) {
  test::TempFolder install;
  MissionModeAirport airport(install);
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_01");
  EXPECT_EQ(PlayerData::Instance().TutorialStep(), 1);

  // The tutorial pile picked up pays the first mission's tickets.
  auto* tutorial = airport.run.world().FindObjectOfType<MainTutorialManager>(true);
  ASSERT_NE(tutorial, nullptr);
  PlayerController* player = PlayerController::Find();
  ASSERT_NE(player, nullptr);
  player->GetTransform().SetPosition(tutorial->TutorialTicketBulk()->GetTransform().Position());
  airport.run.sim().RunFor(3.0);
  EXPECT_TRUE(airport.Active()->isMissionSuccessful) << "progress " << airport.Active()->initVal;
  EXPECT_EQ(PlayerData::Instance().TutorialStep(), 2);
  airport.ClaimWhenDone();
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_02");

  // The first check-in bought with the pile's tickets.
  ASSERT_TRUE(airport.Container("a1.checkin.1")->TryBuy());
  airport.run.sim().RunFor(1.0);
  EXPECT_TRUE(airport.Active()->isMissionSuccessful);
  EXPECT_EQ(PlayerData::Instance().TutorialStep(), 3);
  airport.ClaimWhenDone();
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_03");
}

}  // namespace
}  // namespace airport
