// The scripted player's goals on the first airport's content: a zone that feels no one (its
// collider off: a buy zone the tutorial hides, a work spot or a staff zone switched off) is no goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "app/autoplay/Thumb.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "playerdata/PlayerData.h"
#include "tests/airport/game/GameRun.h"

namespace airport_app {
namespace {

/// Switches off every collider on `zone`.
void SwitchOff(engine::GameObject& zone) {
  for (engine::Collider* c : zone.GetComponents<engine::Collider>()) c->SetEnabled(false);
}

class GoalRulesTest : public ::testing::Test {
 protected:
  /// The first airport in play, its player past the tutorial when `pastTutorial`, and tickets to
  /// spare.
  void Play(bool pastTutorial) {
    run.Start();
    if (pastTutorial) airport::PlayerData::Instance().SetTutorialStep(20);
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(3.0);
    airport::AutoSaveManager::SetAndSave(100000);
  }

  std::optional<Goal> Find(GoalRule& rule) {
    Goal goal;
    if (!rule.Find(ctx, goal)) return std::nullopt;
    return goal;
  }

  /// The buy zones of the level's check-in desks still closed.
  std::vector<airport::BuildingContainer*> ClosedCheckIns() {
    std::vector<airport::BuildingContainer*> out;
    for (airport::BuildingContainer* c : run.world().FindObjectsOfType<airport::BuildingContainer>())
      if (const airport::BuildingControllerBase* b = c->Building();
          b != nullptr && !b->IsActivated && b->GetBuildingType() == airport::BuildingType::CheckInBuilding)
        out.push_back(c);
    return out;
  }

  airport::test::TempFolder install;
  airport::test::LevelRun run{install};
  ScriptedPlayerDef def;
  Thumb thumb{run.world()};
  GoalContext ctx{run.world(), def, thumb};
};

TEST_F(GoalRulesTest, ABuyZoneThatFeelsNoOneIsNoGoalNorIsOneHiddenOnTheWay) {
  Play(false);  // a new game: the tutorial hides the buy zones of its later steps
  const std::unique_ptr<GoalRule> buy = MakeBuyGoal();
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    const std::optional<Goal> goal = Find(*buy);
    if (!goal) break;
    SCOPED_TRACE(goal->name);
    const auto* container = goal->object.Get()->GetComponent<airport::BuildingContainer>();
    ASSERT_NE(container, nullptr);
    engine::GameObject& zone = container->ClosedActivationZoneBehaviour()->GetGameObject();
    ASSERT_TRUE(Touchable(zone)) << "a zone the tutorial hides";
    ASSERT_TRUE(seen.insert(goal->name).second) << "found again with its collider off";
    Pursuit pursuit;
    pursuit.goal = *goal;
    EXPECT_TRUE(buy->Stands(ctx, pursuit));
    container->Building()->ToggleActivationElements(false);  // as the tutorial hides a zone
    EXPECT_FALSE(buy->Stands(ctx, pursuit)) << "hidden while walking to it";
  }
  EXPECT_FALSE(seen.empty()) << "some zone was worth buying";
}

// A building the side tutorials keep hidden until the first gate opens (by its id).
bool AfterTheFirstGate(const airport::BuildingContainer& c) {
  const airport::BuildingInformation* info = c.GetBuildingInformation();
  if (info == nullptr) return false;
  for (const char* part : {".burger", ".coffee", ".freeshop", ".clothing", ".vip.lot", ".shuttle."})
    if (info->Id().find(part) != std::string::npos) return true;
  return false;
}

TEST_F(GoalRulesTest, PurchasesFollowTheSideTutorialsRestaurantsShopsAndVIPAfterTheFirstGate) {
  Play(true);
  const std::unique_ptr<GoalRule> buy = MakeBuyGoal();
  // The gates held back: everything else worth buying is bought first.
  std::vector<airport::BuildingControllerBase*> gates;
  for (airport::BuildingContainer* c : run.world().FindObjectsOfType<airport::BuildingContainer>())
    if (c->Building() != nullptr && c->Building()->GetBuildingType() == airport::BuildingType::LandingGateBuilding) {
      gates.push_back(c->Building());
      gates.back()->ToggleActivationElements(false);
    }
  ASSERT_FALSE(gates.empty());
  // Buys what the buy goal chooses, up to `most` purchases; counts the side tutorials' buildings.
  auto buyInTurn = [&](int most) {
    int revealed = 0;
    for (int i = 0; i < most; ++i) {
      airport::AutoSaveManager::SetAndSave(100000);
      const std::optional<Goal> goal = Find(*buy);
      if (!goal) break;
      auto* container = goal->object.Get()->GetComponent<airport::BuildingContainer>();
      if (container == nullptr || !container->TryBuy()) {
        ADD_FAILURE() << goal->name << " could not be bought";
        break;
      }
      if (AfterTheFirstGate(*container)) ++revealed;
    }
    return revealed;
  };
  EXPECT_EQ(buyInTurn(40), 0) << "no restaurant, shop or VIP building before a gate opens";
  for (airport::BuildingControllerBase* gate : gates) gate->ToggleActivationElements(true);
  EXPECT_GT(buyInTurn(20), 0) << "they are bought once a gate is open";
  EXPECT_TRUE(std::any_of(gates.begin(), gates.end(), [](const auto* g) { return g->IsActivated; }));
}

TEST_F(GoalRulesTest, AWorkSpotOrAStaffZoneWhoseColliderIsOffIsNoGoal) {
  Play(true);
  // Two check-in desks open: they can be worked, and their staff zone shows.
  int opened = 0;
  for (airport::BuildingContainer* c : ClosedCheckIns())
    if (opened < 2 && c->TryBuy()) ++opened;
  ASSERT_EQ(opened, 2);
  run.sim().RunFor(2.0);  // the opening pops end and the work spots show

  const std::unique_ptr<GoalRule> serve = MakeServeGoal();
  std::optional<Goal> goal = Find(*serve);
  ASSERT_TRUE(goal.has_value());
  const auto* building = goal->object.Get()->GetComponent<airport::BuildingControllerBase>();
  ASSERT_NE(building, nullptr);
  SwitchOff(*building->OpenedBuildingActivationZone());
  goal = Find(*serve);
  EXPECT_TRUE(!goal || goal->object.Get() != &building->GetGameObject()) << goal->name;

  const std::unique_ptr<GoalRule> staff = MakeStaffGoal();
  goal = Find(*staff);
  ASSERT_TRUE(goal.has_value()) << "the check-in staff zone offers its first hire";
  auto* zone = goal->object.Get()->GetComponent<airport::UpgradeBuilding>();
  ASSERT_NE(zone, nullptr);
  for (airport::UpgradeZoneTrigger* trigger :
       zone->GetGameObject().GetComponentsInChildren<airport::UpgradeZoneTrigger>())
    SwitchOff(trigger->GetGameObject());
  goal = Find(*staff);
  EXPECT_TRUE(!goal || goal->object.Get() != &zone->GetGameObject()) << goal->name;
}

}  // namespace
}  // namespace airport_app
