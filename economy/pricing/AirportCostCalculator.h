// The reference price that sizes ticket rewards: half the average price of what the player could
// buy next at the three passenger stages.
#pragma once

#include <cstdint>

#include "airport/buildings/BuildingType.h"
#include "airport/stages/StageType.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

class CheckInUpgradeController;
class GateUpgradeController;
class SecurityUpgradeController;
class UpgradeController;

/// The state of one stage as a buying centre.
enum class UpgradeCenterStatus : std::int32_t { Max = 0, NotOpening = 1, Normal = 2 };

/// A level singleton. The open items of a stage are its next worker-speed and stamina levels
/// while below the top and its next hire while below the hire limit (check-in 5, security 4, gate
/// `_maxGateCount`); a stage with at most one opened building offers none. The price is the sum
/// of the open items / their count / 2 (integers, truncating); with no open item at all it falls
/// back to 3000 (every stage at its top) or to a sixth of a stage's full cost. Cached; recomputed
/// when a building or an upgrade is bought (subscribed 1 s of real time after the start), and
/// computed on the spot when read while the cache is 0.
class AirportCostCalculator final : public SingletonBehaviour<AirportCostCalculator> {
  ENGINE_COMPONENT(AirportCostCalculator, "AirportCostCalculator")

 public:
  AirportCostCalculator() = default;
  AirportCostCalculator(const AirportCostCalculator& other);

  /// The cached price, computed first when the cache holds 0.
  [[nodiscard]] std::int32_t GetCalculatedAirportUpdateCost();
  /// Computes the price without caching it.
  [[nodiscard]] std::int32_t CalculateAirportUpdateCost();
  /// Recomputes and caches (an upgrade was bought).
  void CalculateAirportCost();
  /// Recomputes and caches (a building was bought).
  void UpdateCalculatedAirportCost(BuildingType type, bool activatedOnInitialize);
  std::int32_t UpdateCalculatedAirportCost();

  [[nodiscard]] std::int32_t CalculateCheckInCost(bool checkStatus);
  [[nodiscard]] std::int32_t CalculateSecurityCost(bool checkStatus);
  [[nodiscard]] std::int32_t CalculateGateCost(bool checkStatus);

  [[nodiscard]] UpgradeCenterStatus CheckInStatus() const { return _checkInStatus; }
  [[nodiscard]] UpgradeCenterStatus SecurityStatus() const { return _securityStatus; }
  [[nodiscard]] UpgradeCenterStatus GateStatus() const { return _gateStatus; }
  [[nodiscard]] std::int32_t AvailableUpgradeCounter() const { return _availableUpgradeCounter; }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<CheckInUpgradeController> _checkInUpgradeController;
  engine::Handle<GateUpgradeController> _gateUpgradeController;
  engine::Handle<SecurityUpgradeController> _securityUpgradeController;
  /// Most gate staff that count as hirable.
  std::int32_t _maxGateCount = 4;

 protected:
  void OnAwake() override {}

 private:
  std::int32_t StageCost(bool checkStatus, StageType stage, EmployeeType role, const UpgradeController* controller,
                         std::int32_t hireLimit, UpgradeCenterStatus& status);
  void Subscribe();

  std::int32_t _availableUpgradeCounter = 0;
  std::int32_t _calculatedAirportUpdateCost = 0;
  UpgradeCenterStatus _checkInStatus = UpgradeCenterStatus::Normal;
  UpgradeCenterStatus _gateStatus = UpgradeCenterStatus::Normal;
  UpgradeCenterStatus _securityStatus = UpgradeCenterStatus::Normal;
  engine::Tween _subscribeCall;
  bool _subscribed = false;
};

}  // namespace airport
