/*
 * Prices the check-in, gate and security stages through StageCost and turns the three sums into
 * one cached reference price. StageCost also leaves two side results: a status per stage, and a
 * counter shared by all three. CalculateAirportUpdateCost therefore zeroes the counter first and
 * reads the statuses only after the three calls. Once the delay set in Start has passed, building
 * and upgrade events refill the cache; a read before that fills it on demand.
 */
#include "economy/pricing/AirportCostCalculator.h"

#include <algorithm>
#include <limits>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace airport {
namespace {

constexpr float kSubscribeDelay = 1.0f;
constexpr std::int32_t kAllStagesAtTop = 3000;
constexpr std::int32_t kFullCostShare = 6;
// UpdateCalculatedAirportCost is overloaded, so the typed pointer picks the two-argument form; Add
// and Remove share it and so name the same listener.
constexpr void (AirportCostCalculator::*kOnBuildingBought)(BuildingType,
                                                           bool) = &AirportCostCalculator::UpdateCalculatedAirportCost;

// Limits a 64-bit sum to 0..2147483647, so a huge total stays at the top instead of wrapping to a
// negative price.
std::int32_t ToInt(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Copies only the configured references and the gate limit. Cache, statuses, counter and
// subscription state start fresh, so a copy does not take itself for subscribed.
AirportCostCalculator::AirportCostCalculator(const AirportCostCalculator& other)
    : SingletonBehaviour(other),
      _checkInUpgradeController(other._checkInUpgradeController),
      _gateUpgradeController(other._gateUpgradeController),
      _securityUpgradeController(other._securityUpgradeController),
      _maxGateCount(other._maxGateCount) {}

std::int32_t AirportCostCalculator::StageCost(bool checkStatus, StageType stage, EmployeeType role,
                                              const UpgradeController* controller, std::int32_t hireLimit,
                                              UpgradeCenterStatus& status) {
  // With false the opened-buildings test is skipped, which lets the fallback price a stage that is
  // not open yet.
  if (checkStatus) {
    status = UpgradeCenterStatus::Normal;
    const PipelineManager* pipeline = PipelineManager::Instance();
    const BuildingManager* manager = pipeline != nullptr ? pipeline->FirstManagerOf(stage) : nullptr;
    if (manager == nullptr) {
      // Every level holds the three stage managers; without one the stage offers nothing.
      engine::Debug::LogWarning("Building Manager not found!");
      status = UpgradeCenterStatus::NotOpening;
      return 0;
    }
    std::int32_t opened = 0;
    for (const auto& handle : manager->StageBuildingControllers())
      if (const BuildingControllerBase* b = handle.Get(); b != nullptr && b->IsActivated) ++opened;
    // One opened building is not enough: with 1 the stage offers nothing, with 2 its items are
    // priced.
    if (opened <= 1) {
      status = UpgradeCenterStatus::NotOpening;
      return 0;
    }
  }
  const EmployeeManager* employees = EmployeeManager::Instance();
  const std::int32_t n = employees != nullptr ? employees->GetNumberOfEmployeeWithType(role) : 0;
  std::int64_t sum = 0;
  if (controller != nullptr) {
    for (UpgradeType type : {UpgradeType::WorkerSpeed, UpgradeType::Stamina}) {
      const UpgradeBase* track = controller->GetUpgradeInformation(type);
      // A track at its top adds neither cost nor count, so it can't pull the average down.
      if (track != nullptr && track->GetUpgradeLevel() < track->GetMaxUpgradeLevel()) {
        sum += track->GetCost();
        ++_availableUpgradeCounter;
      }
    }
  }
  // For check-in the limit is 5: with 4 employees one more hire is priced, with 5 none.
  if (n < hireLimit) {
    sum += RecruitmentManager::CalculateEmployeeCost(n, role);
    ++_availableUpgradeCounter;
  }
  if (sum == 0) status = UpgradeCenterStatus::Max;
  return ToInt(sum);
}

std::int32_t AirportCostCalculator::CalculateCheckInCost(bool checkStatus) {
  return StageCost(checkStatus, StageType::CheckIn, EmployeeType::CheckInEmployee, _checkInUpgradeController.Get(), 5,
                   _checkInStatus);
}

std::int32_t AirportCostCalculator::CalculateSecurityCost(bool checkStatus) {
  return StageCost(checkStatus, StageType::Security, EmployeeType::SecurityEmployee, _securityUpgradeController.Get(),
                   4, _securityStatus);
}

std::int32_t AirportCostCalculator::CalculateGateCost(bool checkStatus) {
  return StageCost(checkStatus, StageType::LandingGate, EmployeeType::LandingGateEmployee, _gateUpgradeController.Get(),
                   _maxGateCount, _gateStatus);
}

std::int32_t AirportCostCalculator::CalculateAirportUpdateCost() {
  _availableUpgradeCounter = 0;
  const std::int64_t sum =
      static_cast<std::int64_t>(CalculateCheckInCost(true)) + CalculateGateCost(true) + CalculateSecurityCost(true);
  // Open items of 100, 200 and 300 give 600 / 3 / 2 = 100. The test also prevents a division by
  // zero.
  if (_availableUpgradeCounter > 0) return ToInt(sum / _availableUpgradeCounter / 2);
  using S = UpgradeCenterStatus;
  // With a counter of 0 each stage is either Max or NotOpening. This test must come before the
  // check-in test, which would otherwise catch the case and price check-in instead of security.
  if (_checkInStatus == S::NotOpening && _gateStatus == S::NotOpening && _securityStatus == S::NotOpening)
    return CalculateSecurityCost(false) / kFullCostShare;
  if (_checkInStatus == S::NotOpening) return CalculateCheckInCost(false) / kFullCostShare;
  if (_checkInStatus == S::Max && _gateStatus == S::Max && _securityStatus == S::Max) return kAllStagesAtTop;
  if (_gateStatus == S::NotOpening) return CalculateGateCost(false) / kFullCostShare;
  // Reached only with check-in and gate at Max and security not opening.
  return CalculateSecurityCost(false) / kFullCostShare;
}

std::int32_t AirportCostCalculator::GetCalculatedAirportUpdateCost() {
  // 0 doubles as the not-computed mark, so a price that truncates to 0 is computed again at each
  // read.
  if (_calculatedAirportUpdateCost == 0) _calculatedAirportUpdateCost = CalculateAirportUpdateCost();
  return _calculatedAirportUpdateCost;
}

void AirportCostCalculator::CalculateAirportCost() { _calculatedAirportUpdateCost = CalculateAirportUpdateCost(); }

void AirportCostCalculator::UpdateCalculatedAirportCost(BuildingType, bool) { CalculateAirportCost(); }

std::int32_t AirportCostCalculator::UpdateCalculatedAirportCost() {
  CalculateAirportCost();
  return _calculatedAirportUpdateCost;
}

void AirportCostCalculator::Start() {
  // The callback holds a handle instead of a raw pointer, so it does nothing once the object is
  // gone.
  engine::Handle<AirportCostCalculator> self(this);
  _subscribeCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kSubscribeDelay, [self] {
    if (AirportCostCalculator* calculator = self.Get()) calculator->Subscribe();
  });
}

void AirportCostCalculator::Subscribe() {
  if (!IsActiveAndEnabled()) return;
  // Records that the listeners were really added, so that OnDisable has nothing to remove when it
  // runs before the delay ends.
  _subscribed = true;
  BuildingControllerBase::BuildingActivated.Add(*this, kOnBuildingBought);
  UpgradeBase::UpgradePropagation.Add(*this, &AirportCostCalculator::CalculateAirportCost);
  CalculateAirportCost();
}

void AirportCostCalculator::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  BuildingControllerBase::BuildingActivated.Remove(*this, kOnBuildingBought);
  UpgradeBase::UpgradePropagation.Remove(*this, &AirportCostCalculator::CalculateAirportCost);
}

void AirportCostCalculator::OnDestroy() { _subscribeCall.Kill(false); }

void AirportCostCalculator::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_checkInUpgradeController", _checkInUpgradeController);
  engine::Field(v, "_gateUpgradeController", _gateUpgradeController);
  engine::Field(v, "_securityUpgradeController", _securityUpgradeController);
  engine::Field(v, "_maxGateCount", _maxGateCount);
}

}  // namespace airport
