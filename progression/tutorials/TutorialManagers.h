// The level's side tutorials: four keep a later feature's buy zones hidden until it unlocks, then
// reveal them and point the camera there; two point the arrows at a short task. Each keeps a saved
// flag once it has done its job.
#pragma once

#include <vector>

#include "airport/buildings/BuildingType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "progression/tutorials/MainTutorialManager.h"
#include "progression/tutorials/TutorialManagerBase.h"

namespace airport {

class BuildingContainer;
class BaggageCollectibleBehaviour;

using BuildingContainerList = std::vector<engine::Handle<BuildingContainer>>;

/// The VIP buildings' zones stay hidden until the level's first landing gate opens (a gate open at
/// load counts: the event fires for it while the level starts); then `VIPUnlocked` is saved, the
/// zones show and, 1 s of real time later, the camera shows the VIP building's buy zone for 1.5 s
/// (not a tutorial shot: it plays in mission mode too). With VIPs off remotely the manager's object
/// is removed when created and the zones keep their state.
class VIPTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(VIPTutorialManager, "VIPTutorialManager")

 public:
  static constexpr float kShotWait = 1.0f;
  static constexpr float kShotSeconds = 1.5f;

  /// Zones hidden and waiting for a landing gate.
  [[nodiscard]] bool IsLocked() const { return _locked; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  BuildingContainerList _vipBuildings;
  engine::Handle<BuildingContainer> _vipParkingLot;

 private:
  void OnBuildingActivated(BuildingType type);

  bool _removed = false;
  bool _locked = false;
  engine::ScopedConnection _buildingActivated;
};

/// The shops' zones stay hidden until the first landing gate opens; then `StoresUnlocked` is saved,
/// the zones show and 1 s later the camera shows the first shop's buy zone for 1.5 s (not a
/// tutorial shot). Removed when created where stores are not active: neither store switch on
/// (`StoreEnabled`, `NewAirportsEnabled`), or the airport's mechanics lack Store.
class ShopTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(ShopTutorialManager, "ShopTutorialManager")

 public:
  static constexpr float kShotWait = 1.0f;
  static constexpr float kShotSeconds = 1.5f;

  [[nodiscard]] bool IsLocked() const { return _locked; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  BuildingContainerList _shopActivationZones;

 private:
  void OnBuildingActivated(BuildingType type);

  bool _removed = false;
  bool _locked = false;
  engine::ScopedConnection _buildingActivated;
};

/// Two lessons. The unlock: the zones of the restaurants whose objects are active stay hidden until
/// the first landing gate opens; then `CateringUnlocked` is saved, those zones show and 1 s later
/// the camera shows the first restaurant's (`TargetRestaurant`) buy zone for 1.5 s. The truck
/// lesson: StartTruckTutorial points the arrows at the truck's cargo pile, the bouncing one 1.25
/// above it (while the restaurants are hidden, once they show); FinishTruckTutorial hides them
/// and saves `TruckTutorialCompleted`.
class CateringTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(CateringTutorialManager, "CateringTutorialManager")

 public:
  static constexpr float kArrowOffset = 1.25f;
  static constexpr float kShotWait = 1.0f;
  static constexpr float kShotSeconds = 1.5f;

  void StartTruckTutorial(engine::Transform& truckBulkTransform);
  void FinishTruckTutorial();
  /// The truck lesson's arrows are out.
  [[nodiscard]] bool IsTruckTutorialShown() const { return _truckTutorialShown; }
  [[nodiscard]] bool IsLocked() const { return _locked; }
  /// The first restaurant of the list; null when the list is empty.
  [[nodiscard]] BuildingContainer* TargetRestaurant() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  BuildingContainerList _restaurants;

 private:
  void OnBuildingActivated(BuildingType type);

  bool _truckTutorialShown = false;
  bool _locked = false;
  /// The truck pile of a lesson asked for while the restaurants were hidden.
  engine::Handle<engine::GameObject> _waitingTruck;
  engine::ScopedConnection _buildingActivated;
};

/// The bus stop's zone is hidden from the moment the manager is enabled. At the scene's start,
/// with the seating games off remotely it stays hidden for good; with `BusTutorialCompleted` saved
/// it shows. Otherwise, 1 s of real time later, the stop unlocks at once when more than
/// `BusActivationThreshold` buildings are open, else on the building opening that takes the count
/// past it: the flag is saved, the zone shows and the camera shows it for 2 s (a tutorial shot).
class BusTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(BusTutorialManager, "BusTutorialManager")

 public:
  static constexpr float kCheckWait = 1.0f;
  static constexpr float kShotSeconds = 2.0f;

  /// Waiting for enough buildings (the 1 s check has run and found too few).
  [[nodiscard]] bool IsListening() const { return _listening; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<BuildingContainer> _bus;

 private:
  void OnBuildingActivated();
  /// More than the threshold open, counting `justOpened` buildings the count has not taken in yet.
  [[nodiscard]] static bool EnoughOpen(int justOpened);
  void Unlock();
  void ToggleBus(bool shown);

  bool _listening = false;
  engine::ScopedConnection _buildingActivated;
  engine::Tween _check;
};

/// The baggage lessons. The first bag collected (the collect flag unset) saves
/// `BaggageCollectTutorialCompleted`, shows the drop point for 1 s (a tutorial shot) and starts the
/// drop lesson: the arrows at `_baggageDropPoint` until a delivery there completes, which saves
/// `BaggageDropTutorialCompleted`. A start with baggage carrying on, the first lesson done and the
/// second not starts the drop lesson again.
class BaggageTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(BaggageTutorialManager, "BaggageTutorialManager")

 public:
  static constexpr float kArrowOffset = 1.25f;
  static constexpr float kShotSeconds = 1.0f;

  /// The drop lesson's arrows are out.
  [[nodiscard]] bool IsDropLessonShown() const { return _dropLesson; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _baggageDropPoint;

 private:
  void OnBaggageCollected();
  void StartDropLesson();
  void OnAllBaggageDropped();

  bool _dropLesson = false;
  engine::ScopedConnection _baggageCollected;
  engine::ScopedConnection _allDropped;
};

}  // namespace airport
