// The upgrade zone of a restaurant: standing in it opens the restaurant's hire and upgrade popup
// until the player walks far enough away.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
}  // namespace engine

namespace airport {

class RestaurantManager;
class UpgradeController;

/// Present from the start; the restaurant is the enclosing RestaurantManager. Openable, an entry
/// closes the popup showing and, after the next physics step, queues "RestaurantUpgradePopUp"
/// (title "Restaurant"); the zone is then not openable until its distance check, started when the
/// player leaves, has seen the player a unit or farther away. Unlike the other zones, each
/// restaurant zone has a check of its own (its own key), which stops when the zone is disabled
/// and ends at once when no player was seen.
class RestaurantUpgradeBuilding final : public engine::Component {
  ENGINE_COMPONENT(RestaurantUpgradeBuilding, "RestaurantUpgradeBuilding")

 public:
  static constexpr const char* Title = "Restaurant";

  RestaurantUpgradeBuilding() = default;
  RestaurantUpgradeBuilding(const RestaurantUpgradeBuilding& other)
      : engine::Component(other),
        _relatedUpgradeController(other._relatedUpgradeController),
        _isOpenable(other._isOpenable) {}

  void OnUpgradeZoneTriggerEnter(engine::Collider& other);
  void OnUpgradeZoneTriggerExit(engine::Collider& other);
  /// Starts the distance check when it does not run and the zone is not openable.
  void ExitUpgradePopup();
  void OnLevelComplete(bool success);

  [[nodiscard]] bool IsOpenable() const { return _isOpenable; }
  [[nodiscard]] RestaurantManager* GetRestaurantManager() const { return _restaurantManager; }
  /// The object that last entered or left the zone (the player); null when none or gone.
  [[nodiscard]] engine::GameObject* OtherTransform() const { return _otherTransform.Get(); }
  [[nodiscard]] const std::string& DistanceCheckRoutineKey() const { return _distanceCheckRoutineKey; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<UpgradeController> _relatedUpgradeController;
  bool _isOpenable = true;
  const float _panelClosedDistance = 1;

 private:
  void StopDistanceCheck() const;
  void RegisterPopup();

  RestaurantManager* _restaurantManager = nullptr;
  engine::Handle<engine::GameObject> _otherTransform;
  std::string _distanceCheckRoutineKey;
};

/// The zone trigger of a restaurant's upgrade zone: the player's entries and exits while the
/// airport is played; an entry marks the player busy for the pet, an exit clears it.
class RestaurantUpgradeZoneTrigger final : public engine::Component {
  ENGINE_COMPONENT(RestaurantUpgradeZoneTrigger, "RestaurantUpgradeZoneTrigger")

 public:
  RestaurantUpgradeZoneTrigger() = default;
  RestaurantUpgradeZoneTrigger(const RestaurantUpgradeZoneTrigger& other) : engine::Component(other) {}

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  RestaurantUpgradeBuilding* _upgradeBuilding = nullptr;
};

}  // namespace airport
