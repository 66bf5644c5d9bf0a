// The staff upgrade zone of a group of buildings: appears once enough of them are open, and
// standing in it opens their hire and upgrade popup until the player walks far enough away.
#pragma once

#include <cstdint>
#include <vector>

#include "airport/buildings/BuildingType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "playerdata/records/EmployeeType.h"

namespace engine {
class Collider;
class RawImage;
}  // namespace engine

namespace airport {

class BuildingControllerBase;
class UpgradeController;

/// Hidden until the `_relatedBuildingType` buildings opened since the zone was created reach the
/// threshold (1 with `GameConfig.UpgradeOnFirstBuild`, else 2); then, once for good, its collider
/// is enabled, `_disableOnActivate` hidden and `_enableOnActivate` shown.
///
/// Openable, an entry (through its zone trigger) closes the popup showing and queues the zone's
/// "UpgradePopUp"; the zone is then not openable until the distance check, started when the player
/// leaves, has seen the player `_panelClosedDistance` or farther from the zone: in the next frame
/// the zone is openable again and its popup is closed. The check is one routine per class, under
/// the scheduler's default key of the routine: entering any staff zone stops it.
class UpgradeBuilding final : public engine::Component {
  ENGINE_COMPONENT(UpgradeBuilding, "UpgradeBuilding")

 public:
  /// The key of the distance check (the routine's kind).
  static constexpr const char* DistanceCheckKind = "UpgradeBuilding.DistanceCheckRoutine";
  /// Seconds of real time between an exit and the popup's exit.
  static constexpr float ExitDelay = 0.1f;
  /// Seconds of real time the camera shows a zone that appears during play.
  static constexpr float ShotSeconds = 1.0f;

  UpgradeBuilding() = default;
  UpgradeBuilding(const UpgradeBuilding& other);

  void OnUpgradeZoneTriggerEnter(engine::Collider& other);
  void OnUpgradeZoneTriggerExit(engine::Collider& other);
  /// Starts the distance check when it does not run and the zone is not openable (the preview's
  /// exit button calls it too).
  void ExitUpgradePopup();
  /// Shows the zone (once).
  void Activate();
  void OnBuildingActivated(BuildingType type, bool activatedOnInitialize);
  void OnLevelComplete(bool success);

  [[nodiscard]] bool IsActive() const { return _isActive; }
  [[nodiscard]] bool IsOpenable() const { return _isOpenable; }
  /// The object that last entered or left the zone (the player); null when none or gone.
  [[nodiscard]] engine::GameObject* OtherTransform() const { return _otherTransform.Get(); }
  [[nodiscard]] std::int32_t CurrentRelatedBuildingAmount() const { return _currentRelatedBuildingAmount; }
  /// The buildings the popup is given for the zone's role.
  [[nodiscard]] std::vector<engine::Handle<BuildingControllerBase>> PopupBuildings() const;
  /// The popup's title for the zone's role.
  [[nodiscard]] const char* Title() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  EmployeeType _relatedEmployeeType = EmployeeType::None;
  BuildingType _relatedBuildingType = BuildingType::None;
  engine::Handle<UpgradeController> _relatedUpgradeController;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::GameObject> _upgradeTableFollow;
  engine::Handle<engine::GameObject> _upgradeTableLookAt;
  engine::Handle<engine::GameObject> _particle;
  bool _isOpenable = true;
  float _panelClosedDistance = 1;
  std::vector<engine::Handle<engine::GameObject>> _enableOnActivate;
  std::vector<engine::Handle<engine::GameObject>> _disableOnActivate;

 private:
  static void StopDistanceCheck();
  /// The popup's staff preview for the zone's role, on or off.
  void SetPreview(bool on);
  void Subscribe();
  void Unsubscribe();

  engine::Handle<engine::RawImage> _blackenRawImage;
  bool _isActive = false;
  std::int32_t _currentRelatedBuildingAmount = 0;
  engine::Handle<engine::GameObject> _otherTransform;
  bool _listening = false;
  engine::Tween _exitCall;
};

}  // namespace airport
