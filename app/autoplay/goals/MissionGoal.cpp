// Mission: what the active mission asks where the player's own plan would not: a level of the
// asked upgrade track or one more member of staff, through the stage's staff popup; the next
// missing worker of the restaurant a restaurant mission is about, through its popup; and the
// building the mission points at, through its buy zone. The tickets it needs are kept for it (the
// buy goal spends only the rest, the way on waits). The mission card claims by itself.
#include <cstdint>
#include <memory>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/PipelineManager.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/goals/BuyZoneWatch.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgradezones/RestaurantUpgradeBuilding.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "progression/missions/MissionBuilding.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/QuestManager.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/HireButtonElement.h"
#include "ui/popups/RestaurantHireButtonElement.h"
#include "ui/popups/RestaurantUpgradePopUp.h"
#include "ui/popups/UpgradeButtonElement.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport_app {

namespace {

using airport::BuildingContainer;
using airport::GeneralUpgradeButtonBase;
using airport::MissionBaseType;
using airport::MissionData;

constexpr double kPopupWait = 2.0;  // on a staff zone: how long to wait for its popup to open

/// The chain's active mission while it is not complete; null otherwise (also with the missions off).
std::shared_ptr<MissionData> UndoneMission() {
  const airport::QuestManager* chain = airport::QuestManager::Instance();
  if (chain == nullptr || !chain->IsActiveAndEnabled()) return nullptr;
  const std::shared_ptr<MissionData>& m = chain->ActiveMissionData();
  return m != nullptr && !m->isMissionSuccessful ? m : nullptr;
}

/// What the active mission asks of the player here and what it costs.
struct Ask {
  enum class Kind : std::uint8_t { None, Upgrade, Hire, RestaurantHire, Building };
  Kind kind = Kind::None;
  engine::Handle<engine::GameObject> zone;  ///< the staff zone's trigger or the building's buy zone
  airport::UpgradeType upgradeType = airport::UpgradeType::None;
  engine::Handle<airport::RestaurantManager> restaurant;
  std::int32_t cost = 0;
};

/// The first staff zone the player can step on whose upgrade building `match` takes.
template <class Match>
airport::UpgradeZoneTrigger* StaffZone(const GoalContext& ctx, const Match& match) {
  for (airport::UpgradeZoneTrigger* trigger : ctx.World().FindObjectsOfType<airport::UpgradeZoneTrigger>()) {
    const airport::UpgradeBuilding* zone = trigger->GetUpgradeBuilding();
    if (zone != nullptr && zone->IsActive() && zone->IsOpenable() && Touchable(trigger->GetGameObject()) &&
        match(*zone))
      return trigger;
  }
  return nullptr;
}

Ask AskUpgrade(const GoalContext& ctx, const MissionData& m) {
  Ask ask;
  airport::UpgradeZoneTrigger* trigger = StaffZone(ctx, [&m](const airport::UpgradeBuilding& zone) {
    const airport::UpgradeController* c = zone._relatedUpgradeController.Get();
    return c != nullptr && c->GetMissionStageType() == m.missionStageType;
  });
  if (trigger == nullptr) return ask;
  airport::UpgradeController* controller = trigger->GetUpgradeBuilding()->_relatedUpgradeController.Get();
  const airport::UpgradeBase* track = controller->GetUpgradeInformation(m.upgradeType);
  if (track == nullptr || !controller->CheckLevelAvailability(m.upgradeType)) return ask;
  ask.kind = Ask::Kind::Upgrade;
  ask.zone = &trigger->GetGameObject();
  ask.upgradeType = m.upgradeType;
  ask.cost = track->GetCost();
  return ask;
}

Ask AskHire(const GoalContext& ctx, const MissionData& m) {
  Ask ask;
  const airport::EmployeeManager* employees = airport::EmployeeManager::Instance();
  if (employees == nullptr) return ask;
  airport::UpgradeZoneTrigger* trigger = StaffZone(
      ctx, [&m](const airport::UpgradeBuilding& zone) { return zone._relatedEmployeeType == m.employeeType; });
  if (trigger == nullptr) return ask;
  const std::int32_t owned = m.employeeType == airport::EmployeeType::Pilot
                                 ? airport::CurrentPilotCapacity()
                                 : employees->GetNumberOfEmployeeWithType(m.employeeType);
  ask.kind = Ask::Kind::Hire;
  ask.zone = &trigger->GetGameObject();
  ask.cost = airport::RecruitmentManager::CalculateEmployeeCost(owned, m.employeeType);
  return ask;
}

/// A restaurant mission (its customers, stock or tables) needs the restaurant to serve: its next
/// missing worker (cash desk before kitchen), and for a cleaning mission its cleaner too.
Ask AskRestaurantStaff(const GoalContext& ctx, const MissionData& m) {
  Ask ask;
  const airport::RestaurantType type =
      m.missionStageType == airport::MissionStageType::Burger   ? airport::RestaurantType::Burger
      : m.missionStageType == airport::MissionStageType::Coffee ? airport::RestaurantType::Coffee
                                                                : airport::RestaurantType::None;
  const airport::PipelineManager* pipeline = airport::PipelineManager::Instance();
  if (type == airport::RestaurantType::None || pipeline == nullptr) return ask;
  airport::RestaurantManager* restaurant = nullptr;
  for (const auto& r : pipeline->RestaurantManagers())
    if (r.Get() != nullptr && r.Get()->GetRestaurantType() == type && r.Get()->IsRestaurantActive())
      restaurant = r.Get();
  if (restaurant == nullptr) return ask;
  const airport::EmployeeType needed = restaurant->GetEmployeeNeededType(type);
  const bool cleaner =
      needed == airport::EmployeeType::BurgerCleanerEmployee || needed == airport::EmployeeType::CoffeeCleanerEmployee;
  if (needed == airport::EmployeeType::None || (cleaner && m.missionBaseType != MissionBaseType::Clean)) return ask;
  for (airport::RestaurantUpgradeZoneTrigger* trigger :
       ctx.World().FindObjectsOfType<airport::RestaurantUpgradeZoneTrigger>()) {
    const auto* zone = trigger->GetGameObject().GetComponentInParent<airport::RestaurantUpgradeBuilding>(true);
    if (zone == nullptr || zone->GetRestaurantManager() != restaurant || !zone->IsOpenable() ||
        !Touchable(trigger->GetGameObject()))
      continue;
    ask.kind = Ask::Kind::RestaurantHire;
    ask.zone = &trigger->GetGameObject();
    ask.restaurant = restaurant;
    ask.cost =
        airport::RecruitmentManager::CalculateEmployeeCost(restaurant->GetNumberOfEmployeeCountOnRestaurant(), type);
    return ask;
  }
  return ask;
}

/// The buy zone of the building at `target`, else of the innermost building holding it (a
/// restaurant holds its tables, each with a buy zone of its own).
BuildingContainer* ContainerAt(const GoalContext& ctx, const engine::Transform& target) {
  BuildingContainer* holding = nullptr;
  for (BuildingContainer* c : ctx.World().FindObjectsOfType<BuildingContainer>()) {
    const airport::BuildingControllerBase* b = c->Building();
    const airport::ActivationZoneBehaviour* zone = c->ClosedActivationZoneBehaviour();
    if (b == nullptr || zone == nullptr) continue;
    const engine::Transform& own = c->GetTransform();
    const engine::Transform& building = b->GetTransform();
    if (&target == &own || &target == &building || &target == &zone->GetTransform()) return c;
    if ((target.IsChildOf(own) || target.IsChildOf(building)) &&
        (holding == nullptr || own.IsChildOf(holding->GetTransform())))
      holding = c;
  }
  return holding;
}

Ask AskBuilding(const GoalContext& ctx) {
  Ask ask;
  const airport::QuestManager* chain = airport::QuestManager::Instance();
  const auto* kind = chain != nullptr ? dynamic_cast<const airport::MissionBuilding*>(chain->ActiveMission()) : nullptr;
  const engine::Transform* target = kind != nullptr ? kind->Target() : nullptr;
  BuildingContainer* c = target != nullptr ? ContainerAt(ctx, *target) : nullptr;
  if (c == nullptr) return ask;
  const airport::BuildingControllerBase* b = c->Building();
  const airport::BuildingInformation* info = c->GetBuildingInformation();
  if (b->IsActivated || !b->IsInUse || info == nullptr || info->RemainCost() <= 0 ||
      !Touchable(c->ClosedActivationZoneBehaviour()->GetGameObject()))
    return ask;
  ask.kind = Ask::Kind::Building;
  ask.zone = &c->GetGameObject();
  ask.cost = info->RemainCost();
  return ask;
}

/// What the active mission asks that this rule does: none for the missions the other rules (or
/// time) complete.
Ask WhatTheMissionAsks(const GoalContext& ctx) {
  const std::shared_ptr<MissionData> m = UndoneMission();
  if (m == nullptr) return {};
  switch (m->missionBaseType) {
    case MissionBaseType::UpgradeEmployee: return AskUpgrade(ctx, *m);
    case MissionBaseType::HireEmployee: return AskHire(ctx, *m);
    case MissionBaseType::Building: return AskBuilding(ctx);
    case MissionBaseType::Passenger:
    case MissionBaseType::RestaurantInventory:
    case MissionBaseType::Clean: return AskRestaurantStaff(ctx, *m);
    default: return {};
  }
}

/// The popup of the staff zone the player stands on, once it has opened (its close button shows
/// from the end of the opening animation); null before.
const airport::UpgradePopUp* OpenStaffPopup(const Ask& ask) {
  airport::PopupManager* popups = airport::Nav::Popup();
  const auto* view =
      dynamic_cast<const airport::UpgradePopUp*>(popups != nullptr ? popups->ActivePopupView() : nullptr);
  if (view == nullptr || !view->CloseButtonShown() || view->PopUpParams() == nullptr) return nullptr;
  const engine::GameObject* at = ask.zone.Get();
  const auto* zone = at != nullptr ? at->GetComponent<airport::UpgradeZoneTrigger>() : nullptr;
  const airport::UpgradeBuilding* building = zone != nullptr ? zone->GetUpgradeBuilding() : nullptr;
  if (building == nullptr || view->PopUpParams()->popupEmployeeType != building->_relatedEmployeeType) return nullptr;
  return view;
}

/// The popup's button for what is asked: the track's upgrade button or the hire button.
GeneralUpgradeButtonBase* ButtonFor(const airport::UpgradePopUp& view, const Ask& ask) {
  for (const auto& handle : view.Buttons()) {
    if (ask.kind == Ask::Kind::Hire) {
      if (auto* hire = dynamic_cast<airport::HireButtonElement*>(handle.Get())) return hire;
    } else if (auto* track = dynamic_cast<airport::UpgradeButtonElement*>(handle.Get());
               track != nullptr && track->GetUpgradeType() == ask.upgradeType) {
      return track;
    }
  }
  return nullptr;
}

/// The restaurant's popup once it has opened; null before.
const airport::RestaurantUpgradePopUp* OpenRestaurantPopup(const Ask& ask) {
  airport::PopupManager* popups = airport::Nav::Popup();
  const auto* view =
      dynamic_cast<const airport::RestaurantUpgradePopUp*>(popups != nullptr ? popups->ActivePopupView() : nullptr);
  if (view == nullptr || !view->CloseButtonShown() || view->PopUpParams() == nullptr ||
      view->PopUpParams()->relatedRestaurantManager.Get() != ask.restaurant.Get())
    return nullptr;
  return view;
}

/// The restaurant popup's hire button while it offers a worker.
GeneralUpgradeButtonBase* RestaurantHireButton(const airport::RestaurantUpgradePopUp& view) {
  for (const auto& handle : view.Buttons())
    if (auto* hire = dynamic_cast<airport::RestaurantHireButtonElement*>(handle.Get());
        hire != nullptr && hire->NeededEmployee() != airport::EmployeeType::None)
      return hire;
  return nullptr;
}

class MissionGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    const Ask ask = WhatTheMissionAsks(ctx);
    engine::GameObject* zone = ask.zone.Get();
    if (ask.kind == Ask::Kind::None || zone == nullptr || ctx.Dropped(*zone) ||
        ask.cost > airport::AutoSaveManager::CollectedTicketAmount())
      return false;
    const engine::GameObject* at = zone;
    if (const auto* c = zone->GetComponent<BuildingContainer>())
      at = &c->ClosedActivationZoneBehaviour()->GetGameObject();
    goal.target = at->GetTransform().Position();
    goal.object = zone;
    goal.name = zone->Name();
    return true;
  }

  void Begin(GoalContext& ctx, Pursuit& p) override {
    _mission = UndoneMission();
    _ask = WhatTheMissionAsks(ctx);
    _pressed = false;
    _payment.Start(p);
  }

  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    // Done once the mission it was for is complete or no longer the active one.
    const std::shared_ptr<MissionData> mission = _mission.lock();
    if (mission == nullptr || UndoneMission() != mission) return false;
    const auto* c = p.goal.object.Get()->GetComponent<BuildingContainer>();
    return c == nullptr || StillForSale(*c);
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    if (_ask.kind == Ask::Kind::Building) {
      return _payment.Hold(ctx, p, held);  // standing still pays, as on any buy zone
    }
    return HoldOnStaffZone(ctx, held);
  }

 private:
  /// Presses the asked button once the popup shows it at its price; one press a goal.
  HoldOutcome HoldOnStaffZone(GoalContext& ctx, double held) {
    GeneralUpgradeButtonBase* button = nullptr;
    bool shown = false;
    if (_ask.kind == Ask::Kind::RestaurantHire) {
      if (const airport::RestaurantUpgradePopUp* view = OpenRestaurantPopup(_ask)) {
        shown = true;
        button = RestaurantHireButton(*view);
      }
    } else if (const airport::UpgradePopUp* view = OpenStaffPopup(_ask)) {
      shown = true;
      button = ButtonFor(*view, _ask);
    }
    if (!shown) return held > kPopupWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
    engine::EventSystem& events = engine::EventSystem::Of(ctx.World());
    // A press goes through the event system: down in one frame, up (the click) in the next.
    if (events.PendingInputCount() > 0) return HoldOutcome::Stay;
    if (_pressed) return HoldOutcome::Reached;
    if (button == nullptr || button->State() != GeneralUpgradeButtonBase::ButtonState::Price ||
        !events.Tap(button->GetGameObject()))
      return HoldOutcome::Dropped;
    _pressed = true;
    return HoldOutcome::Stay;
  }

  std::weak_ptr<MissionData> _mission;
  Ask _ask;
  bool _pressed = false;
  PaymentWatch _payment;
};

}  // namespace

std::int64_t MissionReserve(const GoalContext& ctx) {
  const Ask ask = WhatTheMissionAsks(ctx);
  const engine::GameObject* zone = ask.zone.Get();
  return ask.kind != Ask::Kind::None && zone != nullptr && !ctx.Dropped(*zone) ? ask.cost : 0;
}

std::unique_ptr<GoalRule> MakeMissionGoal() { return std::make_unique<MissionGoal>(); }

}  // namespace airport_app
