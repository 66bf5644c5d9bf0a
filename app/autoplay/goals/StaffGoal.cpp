// Staff: stand on a staff zone (or a store's upgrade zone) whose popup offers a member worth
// having, and hire by pressing the popup's hire button.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/stores/StoreManager.h"
#include "economy/upgradezones/StoreUpgradeBuilding.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionStageType.h"
#include "progression/missions/QuestManager.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/HireButtonElement.h"
#include "ui/popups/StoreHireButtonElement.h"
#include "ui/popups/StoreUpgradePopUp.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport_app {

namespace {

using airport::GeneralUpgradeButtonBase;

constexpr double kPopupWait = 2.0;  // on a zone: how long to wait for its popup to open
/// A store's first two members (its cashier, then a shelf worker) serve it without the thumb.
constexpr int kStoreStaff = 2;

/// The station role's next hire is its first member: what makes its stage serve without the thumb
/// (each later hire costs some eight times as much), and the balance covers it.
bool StationFirstHire(const airport::UpgradeBuilding& zone) {
  const airport::EmployeeManager* employees = airport::EmployeeManager::Instance();
  if (employees == nullptr) return false;
  const airport::EmployeeType role = zone._relatedEmployeeType;
  const std::int32_t owned = role == airport::EmployeeType::Pilot ? airport::CurrentPilotCapacity()
                                                                  : employees->GetNumberOfEmployeeWithType(role);
  const std::int32_t price = airport::RecruitmentManager::CalculateEmployeeCost(owned, role);
  return price <= airport::RecruitmentManager::CalculateEmployeeCost(0, role) &&
         employees->CheckEmployeeHireStatus(role, price);
}

/// The chain's active mission asks for a plane flown by the player's own hands: a hired pilot would
/// fly every plane from then on and the pilot door, with the mission, never come back.
bool PlaneGameAsked() {
  const airport::QuestManager* chain = airport::QuestManager::Instance();
  if (chain == nullptr || !chain->IsActiveAndEnabled()) return false;
  const std::shared_ptr<airport::MissionData>& m = chain->ActiveMissionData();
  return m != nullptr && !m->isMissionSuccessful && m->missionStageType == airport::MissionStageType::AirPlaneMiniGame;
}

/// The open store lacks one of its first members and the balance covers the next.
bool StoreHireWanted(const airport::StoreManager* store) {
  if (store == nullptr || !store->IsStoreActive()) return false;
  const int staffed = store->GetNumberOfEmployeeCountOnRestaurant();
  if (staffed >= kStoreStaff || store->GetEmployeeNeededType(store->GetStoreType()) == airport::EmployeeType::None)
    return false;
  return airport::EmployeeManager::CheckEmployeeHireStatus(
      airport::RecruitmentManager::CalculateEmployeeCost(staffed, store->GetStoreType()));
}

/// The hire button of the zone's popup once it has opened (the close button shows from the end of
/// the opening animation); null before.
template <class Hire, class View>
GeneralUpgradeButtonBase* HireButtonOf(const View* view) {
  if (view == nullptr || !view->CloseButtonShown()) return nullptr;
  for (const auto& handle : view->Buttons())
    if (auto* hire = dynamic_cast<Hire*>(handle.Get())) return hire;
  return nullptr;
}

GeneralUpgradeButtonBase* OpenHireButton(const engine::GameObject& zoneObject) {
  airport::PopupManager* popups = airport::Nav::Popup();
  airport::PopupView* active = popups != nullptr ? popups->ActivePopupView() : nullptr;
  if (const auto* zone = zoneObject.GetComponent<airport::UpgradeBuilding>()) {
    const auto* view = dynamic_cast<const airport::UpgradePopUp*>(active);
    if (view == nullptr || view->PopUpParams() == nullptr ||
        view->PopUpParams()->popupEmployeeType != zone->_relatedEmployeeType)
      return nullptr;
    return HireButtonOf<airport::HireButtonElement>(view);
  }
  if (const auto* zone = zoneObject.GetComponent<airport::StoreUpgradeBuilding>()) {
    const auto* view = dynamic_cast<const airport::StoreUpgradePopUp*>(active);
    if (view == nullptr || view->PopUpParams() == nullptr ||
        view->PopUpParams()->RelatedStoreManager.Get() != zone->GetStoreManager())
      return nullptr;
    return HireButtonOf<airport::StoreHireButtonElement>(view);
  }
  return nullptr;
}

/// The button offers a hire for tickets that the player wants from this zone.
bool WantsPress(const engine::GameObject& zoneObject, const GeneralUpgradeButtonBase& hire) {
  if (hire.State() != GeneralUpgradeButtonBase::ButtonState::Price) return false;
  if (const auto* zone = zoneObject.GetComponent<airport::UpgradeBuilding>())
    return hire.Price() <= airport::RecruitmentManager::CalculateEmployeeCost(0, zone->_relatedEmployeeType);
  if (const auto* zone = zoneObject.GetComponent<airport::StoreUpgradeBuilding>())
    return StoreHireWanted(zone->GetStoreManager());
  return false;
}

class StaffGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    if (OpenPad(ctx.World()) != nullptr) return false;
    for (const airport::UpgradeZoneTrigger* trigger : ctx.World().FindObjectsOfType<airport::UpgradeZoneTrigger>()) {
      const airport::UpgradeBuilding* zone = trigger->GetUpgradeBuilding();
      if (zone == nullptr || !zone->IsActive() || !zone->IsOpenable() || !Touchable(trigger->GetGameObject()) ||
          ctx.Dropped(zone->GetGameObject()))
        continue;
      if (!StationFirstHire(*zone)) continue;
      if (zone->_relatedEmployeeType == airport::EmployeeType::Pilot && PlaneGameAsked()) continue;
      goal.target = trigger->GetTransform().Position();
      goal.object = &zone->GetGameObject();
      goal.name = zone->GetGameObject().Name();
      return true;
    }
    for (const airport::StoreUpgradeZoneTrigger* trigger :
         ctx.World().FindObjectsOfType<airport::StoreUpgradeZoneTrigger>()) {
      const auto* zone = trigger->GetGameObject().GetComponentInParent<airport::StoreUpgradeBuilding>(true);
      if (zone == nullptr || !zone->IsOpenable() || !Touchable(trigger->GetGameObject()) ||
          ctx.Dropped(zone->GetGameObject()))
        continue;
      if (!StoreHireWanted(zone->GetStoreManager())) continue;
      goal.target = trigger->GetTransform().Position();
      goal.object = &zone->GetGameObject();
      goal.name = zone->GetGameObject().Name();
      return true;
    }
    return false;
  }

  void Begin(GoalContext& /*ctx*/, Pursuit& /*p*/) override {
    _pressed = false;
    _bought = 0;
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    const engine::GameObject* zone = p.goal.object.Get();
    GeneralUpgradeButtonBase* hire = zone != nullptr ? OpenHireButton(*zone) : nullptr;
    if (hire == nullptr) return held > kPopupWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
    engine::EventSystem& events = engine::EventSystem::Of(ctx.World());
    // A press goes through the event system: down in one frame, up (the click) in the next.
    if (events.PendingInputCount() > 0) return HoldOutcome::Stay;
    if (_pressed) {
      _pressed = false;
      // A hire that brought no one (the price did not move on) is not asked for again here.
      if (hire->State() == GeneralUpgradeButtonBase::ButtonState::Price && hire->Price() == _pressedPrice) {
        ctx.Trace("autoplay: " + p.goal.name + ": a hire brought no one; no more hires here");
        ctx.Drop(p.goal.object, std::numeric_limits<double>::infinity());
        return Done(ctx, p);
      }
      ++_bought;
    }
    // No upgrade is bought: once staff are woken the passenger generator sets the pace, and neither
    // a faster nor a longer-working member of staff moves more passengers.
    if (!WantsPress(*zone, *hire)) return Done(ctx, p);
    if (!events.Tap(hire->GetGameObject())) return HoldOutcome::Dropped;
    _pressed = true;
    _pressedPrice = hire->Price();
    return HoldOutcome::Stay;
  }

 private:
  HoldOutcome Done(GoalContext& ctx, const Pursuit& p) const {
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s staff " + p.goal.name + ": " +
              std::to_string(_bought) + " bought");
    return HoldOutcome::Reached;
  }

  bool _pressed = false;
  std::int32_t _pressedPrice = 0;
  int _bought = 0;
};

}  // namespace

std::unique_ptr<GoalRule> MakeStaffGoal() { return std::make_unique<StaffGoal>(); }

}  // namespace airport_app
