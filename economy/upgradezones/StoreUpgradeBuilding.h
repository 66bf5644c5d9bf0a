// The upgrade zones of the two stores: standing in one opens its store's hire and upgrade popup
// until the player walks far enough away.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace engine {
class Collider;
}  // namespace engine

namespace airport {

class StoreManager;
class UpgradeController;

/// Present from the start. Openable, an entry closes the popup showing and queues the store's
/// "StoreUpgradePopUp"; the zone is then not openable until the distance check, started when the
/// player leaves, has seen the player `_panelClosedDistance` or farther away: in the next frame
/// the zone is openable again and the popup is closed. One check per zone class runs at a time,
/// under the scheduler's default key of the routine. The store is the enclosing StoreManager.
class StoreUpgradeBuilding : public engine::Component {
 public:
  void OnUpgradeZoneTriggerEnter(engine::Collider& other);
  void OnUpgradeZoneTriggerExit(engine::Collider& other);
  /// Starts the distance check when it does not run and the zone is not openable.
  void ExitUpgradePopup();
  void OnLevelComplete(bool success);

  [[nodiscard]] bool IsOpenable() const { return _isOpenable; }
  /// The object that last entered or left the zone (the player); null when none or gone.
  [[nodiscard]] engine::GameObject* OtherTransform() const { return _otherTransform.Get(); }
  [[nodiscard]] StoreManager* GetStoreManager() const { return storeManager; }
  /// "Clothing Store" or "Free Shop".
  [[nodiscard]] virtual const char* Title() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<UpgradeController> _relatedUpgradeController;
  bool _isOpenable = true;
  float _panelClosedDistance = 1;

 protected:
  StoreUpgradeBuilding() = default;
  StoreUpgradeBuilding(const StoreUpgradeBuilding& other);
  /// The key of the class's distance check.
  [[nodiscard]] virtual const char* DistanceCheckKind() const = 0;

 private:
  void StopDistanceCheck() const;

  StoreManager* storeManager = nullptr;
  engine::Handle<engine::GameObject> _otherTransform;
};

class ClothingStoreUpgradeBuilding final : public StoreUpgradeBuilding {
  ENGINE_COMPONENT(ClothingStoreUpgradeBuilding, "ClothingStoreUpgradeBuilding")

 public:
  [[nodiscard]] const char* Title() const override { return "Clothing Store"; }

 protected:
  [[nodiscard]] const char* DistanceCheckKind() const override {
    return "ClothingStoreUpgradeBuilding.DistanceCheckRoutine";
  }
};

class FreeShopUpgradeBuilding final : public StoreUpgradeBuilding {
  ENGINE_COMPONENT(FreeShopUpgradeBuilding, "FreeShopUpgradeBuilding")

 public:
  [[nodiscard]] const char* Title() const override { return "Free Shop"; }

 protected:
  [[nodiscard]] const char* DistanceCheckKind() const override {
    return "FreeShopUpgradeBuilding.DistanceCheckRoutine";
  }
};

/// The zone trigger of a store's upgrade zone: the player's entries and exits while the airport is
/// played (no re-entry guard); an entry marks the player busy for the pet, an exit clears it.
class StoreUpgradeZoneTrigger : public engine::Component {
 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  StoreUpgradeZoneTrigger() = default;
  StoreUpgradeZoneTrigger(const StoreUpgradeZoneTrigger& other) : engine::Component(other) {}

 private:
  StoreUpgradeBuilding* _upgradeBuilding = nullptr;
};

class ClothingStoreUpgradeZoneTrigger final : public StoreUpgradeZoneTrigger {
  ENGINE_COMPONENT(ClothingStoreUpgradeZoneTrigger, "ClothingStoreUpgradeZoneTrigger")
};

class FreeShopUpgradeZoneTrigger final : public StoreUpgradeZoneTrigger {
  ENGINE_COMPONENT(FreeShopUpgradeZoneTrigger, "FreeShopUpgradeZoneTrigger")
};

}  // namespace airport
