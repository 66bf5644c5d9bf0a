// Staff: stand on a staff zone whose popup offers the role's first hire, and hire through it.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/core/World.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport_app {

namespace {

constexpr double kPopupWait = 2.0;  // on a staff zone: how long to wait for its popup

/// The staff zone's popup as the zone opens it: its buildings, controller, role and title.
airport::UpgradePopUpParams ZoneParams(const airport::UpgradeBuilding& zone) {
  airport::UpgradePopUpParams params;
  params.Buildings = zone.PopupBuildings();
  params.RelatedUpgradeController = zone._relatedUpgradeController;
  params.RelatedEmployeeType = zone._relatedEmployeeType;
  params.Title = zone.Title();
  return params;
}

/// The role's first member: what makes its stage serve without the thumb (each later hire costs
/// some eight times as much).
bool FirstHire(const airport::UpgradePopUpParams& params) {
  return airport::UpgradePopUp::CanHire(params) &&
         airport::UpgradePopUp::HirePrice(params) <=
             airport::RecruitmentManager::CalculateEmployeeCost(0, params.RelatedEmployeeType);
}

class StaffGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    if (OpenPad(ctx.World()) != nullptr) return false;
    // A zone whose popup offers the first hire of its role.
    for (const airport::UpgradeZoneTrigger* trigger : ctx.World().FindObjectsOfType<airport::UpgradeZoneTrigger>()) {
      const airport::UpgradeBuilding* zone = trigger->GetUpgradeBuilding();
      if (zone == nullptr || !zone->IsActive() || !zone->IsOpenable() || !Touchable(trigger->GetGameObject()) ||
          ctx.Dropped(zone->GetGameObject()))
        continue;
      if (!FirstHire(ZoneParams(*zone))) continue;
      goal.target = trigger->GetTransform().Position();
      goal.object = &zone->GetGameObject();
      goal.name = zone->GetGameObject().Name();
      return true;
    }
    return false;
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    if (UsePopup(ctx, p.goal)) return HoldOutcome::Reached;
    return held > kPopupWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

 private:
  /// Hires through the zone's popup once it shows; true when it showed.
  static bool UsePopup(GoalContext& ctx, const Goal& goal) {
    const std::shared_ptr<airport::UpgradePopUpParams> popup = airport::UpgradePopUp::Active();
    const auto* zone =
        goal.object.Get() != nullptr ? goal.object.Get()->GetComponent<airport::UpgradeBuilding>() : nullptr;
    if (popup == nullptr || zone == nullptr || popup->RelatedEmployeeType != zone->_relatedEmployeeType) return false;
    // The popup's hire button, pressed while it offers the role's first member. No upgrade is
    // bought: once staff are woken the passenger generator sets the pace, and neither a faster nor
    // a longer-working member of staff moves more passengers.
    int bought = 0;
    while (FirstHire(*popup)) {
      const std::int32_t price = airport::UpgradePopUp::HirePrice(*popup);
      if (!airport::UpgradePopUp::Hire(*popup)) break;
      ++bought;
      // A hire that brought no one (the price did not move on) is not made again here.
      if (airport::UpgradePopUp::HirePrice(*popup) == price) {
        ctx.Trace("autoplay: " + goal.name + ": a hire brought no one; no more hires here");
        ctx.Drop(goal.object, std::numeric_limits<double>::infinity());
        break;
      }
    }
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s staff " + goal.name + ": " +
              std::to_string(bought) + " bought");
    return true;
  }
};

}  // namespace

std::unique_ptr<GoalRule> MakeStaffGoal() { return std::make_unique<StaffGoal>(); }

}  // namespace airport_app
