// The upgrade tracks of one staffed building kind, and the purchase of their levels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "playerdata/records/EmployeeType.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

/// On the same object as its tracks; one controller of each kind per level. Staff find theirs by
/// kind and listen to UpgradePropagation; buildings read the worker-speed value; the upgrade
/// popups buy through Upgrade.
///
/// A purchase happens only when it is paid: a plain purchase pays the full price of the next
/// level, a rewarded one with the discount the discounted price, a rewarded one without it
/// nothing. When the payment is refused (the ticket-collect gate is shut, the balance is short)
/// nothing changes and Upgrade returns null.
class UpgradeController : public engine::Component {
 public:
  /// A level of `upgrade` was bought here; the staff served by this controller listen.
  engine::Event<UpgradeBase&> UpgradePropagation;

  /// Buys the next level of the track of `uType`; the track bought, or null.
  virtual UpgradeBase* Upgrade(UpgradeType uType, bool usedDiscount, bool isRewardedUpgrade);
  /// The track of that type; null for a type the controller has no track of.
  [[nodiscard]] virtual UpgradeBase* GetUpgradeInformation(UpgradeType uType) const;
  /// True while the track's `maxLevel` >= its level + 1.
  [[nodiscard]] virtual bool CheckLevelAvailability(const UpgradeBase& upgrade) const;
  /// The same for the controller's track of that type; false for a type it has no track of.
  [[nodiscard]] virtual bool CheckLevelAvailability(UpgradeType uType) const;
  /// The ticket balance is at least `upgradeCost`.
  [[nodiscard]] static bool CheckBudget(std::int32_t upgradeCost);

  /// The value consumers read of the track of that type (a stamina track draws anew each call);
  /// none without such a track.
  [[nodiscard]] virtual std::optional<float> GetUpgradeValue(UpgradeType type) const;
  /// The price of the next stamina level; 0 without a stamina track.
  [[nodiscard]] std::int32_t GetStaminaCost() const;
  /// The price of the next worker-speed level; 0 without a worker-speed track.
  [[nodiscard]] std::int32_t GetSpeedCost() const;

  [[nodiscard]] MissionStageType GetMissionStageType() const { return _missionStageType; }
  /// Every track on the controller's object, gathered when it is created.
  [[nodiscard]] const std::vector<engine::Handle<UpgradeBase>>& AllUpgrades() const { return _allUpgrades; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void CheckContent(engine::ContentCheck& check) const override;

  /// Sent with the mission signal of every purchase here.
  MissionStageType _missionStageType = MissionStageType::None;
  /// Level content; not read by the game logic.
  EmployeeType UpgradeEmployeeType = EmployeeType::None;
  /// The tracks, set in the level content (no stamina track for pilots).
  engine::Handle<UpgradeBase> _staminaUpgrade;
  engine::Handle<UpgradeBase> _workSpeedUpgrade;

 protected:
  UpgradeController() = default;
  UpgradeController(const UpgradeController& other);

  /// Whether the controller has a stamina track at all.
  [[nodiscard]] virtual bool HasStaminaTrack() const { return true; }

 private:
  std::vector<engine::Handle<UpgradeBase>> _allUpgrades;
};

}  // namespace airport
