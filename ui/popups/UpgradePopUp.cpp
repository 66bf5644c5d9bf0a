#include "ui/popups/UpgradePopUp.h"

#include <optional>

#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/upgrades/UpgradeController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "ui/navigation/Nav.h"

namespace airport::UpgradePopUp {
namespace {

const char* UpgradeTypeName(UpgradeType type) {
  switch (type) {
    case UpgradeType::WorkerSpeed: return "WorkerSpeed";
    case UpgradeType::Stamina: return "Stamina";
    case UpgradeType::None: break;
  }
  return "None";
}

}  // namespace

std::shared_ptr<UpgradePopUpParams> Active() {
  PopupManager* popups = Nav::Popup();
  if (popups == nullptr) return nullptr;
  return std::dynamic_pointer_cast<UpgradePopUpParams>(popups->ActiveParams());
}

std::int32_t HirePrice(const UpgradePopUpParams& params) {
  std::int32_t owned = 0;
  if (params.RelatedEmployeeType == EmployeeType::Pilot) {
    owned = CurrentPilotCapacity();
  } else if (const EmployeeManager* employees = EmployeeManager::Instance()) {
    owned = employees->GetNumberOfEmployeeWithType(params.RelatedEmployeeType);
  }
  return RecruitmentManager::CalculateEmployeeCost(owned, params.RelatedEmployeeType);
}

bool CanHire(const UpgradePopUpParams& params) {
  const EmployeeManager* employees = EmployeeManager::Instance();
  return employees != nullptr && employees->CheckEmployeeHireStatus(params.RelatedEmployeeType, HirePrice(params));
}

bool Hire(const UpgradePopUpParams& params, bool usedDiscount, bool isRewarded) {
  EmployeeManager* employees = EmployeeManager::Instance();
  if (employees == nullptr) return false;
  const std::int32_t price = HirePrice(params);
  return employees->HireEmployee(params.RelatedEmployeeType,
                                 usedDiscount ? EmployeeManager::GetDiscountCost(price) : price, usedDiscount,
                                 isRewarded, false);
}

UpgradeBase* Upgrade(const UpgradePopUpParams& params, UpgradeType type, bool usedDiscount, bool isRewarded) {
  UpgradeController* controller = params.RelatedUpgradeController.Get();
  if (controller == nullptr) return nullptr;
  UpgradeBase* track = controller->Upgrade(type, usedDiscount, isRewarded);
  if (track != nullptr)
    QorAnalyticsController::Report(
        "Upgrade", std::nullopt,
        AnalyticsParameters{{"UpgradeType", engine::JsonValue(UpgradeTypeName(track->GetUpgradeType()))}});
  return track;
}

}  // namespace airport::UpgradePopUp
