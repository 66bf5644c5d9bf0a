// Base of every building of a level: its opened state, its parts, who works it, and its counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "airport/buildings/BuildingType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"

namespace airport {

class BuildingInformation;
class CharacterControllerBase;
class CollectibleBulkBehaviour;
class PassengerController;
class PassengerProcessSoundBehaviour;
class QueueManager;
class EmployeeController;
class WorkingCircleBehaviour;

/// The store a building belongs to, for mission signals.
enum class BuildingStoreType : std::int32_t { None = 0, Clothing = 1, FreeShop = 2 };

/// Opened when restored from the save, free from the start, or bought (ActivateBuilding, which the
/// buy zone calls only once the price is paid). Buying adds one to the player level.
class BuildingControllerBase : public engine::Component {
 public:
  /// A building opened: true when restored or free at level start, false when bought just now.
  static inline engine::StaticEvent<BuildingType, bool> BuildingActivated;
  /// Buildings of the loaded level counted 1 s after their initialisation, and the opened ones
  /// (free buildings excluded); reset when the airport changes.
  static inline std::int32_t TotalBuildingCount = 0;
  static inline std::int32_t ActivatedBuildingCount = 0;
  static void ResetBuildingCounts() {
    TotalBuildingCount = 0;
    ActivatedBuildingCount = 0;
  }
  static void ResetStatics() {
    ResetBuildingCounts();
    BuildingActivated.Clear();
  }
  /// Every building of the level is open.
  [[nodiscard]] static bool IsAllBuildingsActivated() { return ActivatedBuildingCount >= TotalBuildingCount; }

  /// Raised when an employee is assigned and when its worker-speed upgrade changes.
  engine::Event<> AssignedEmployeeUpgradeInformationPropagation;
  /// An employee is assigned and has reached the work spot (the player then does not take over).
  [[nodiscard]] bool IsEmployeeOnProcessing() const { return IsEmployeeOnProcessing(false, false); }

  /// Opened (bought, restored or free).
  bool IsActivated = false;
  /// Takes part in this airport.
  bool IsInUse = true;
  /// The player works the building (set and cleared by the player's work state).
  bool IsPlayerOnProcessing = false;
  /// The assigned employee has reached the work spot.
  bool IsEmployeeReadyForWork = false;
  /// Serving routines end when they find it false.
  bool ShouldStageProcessRoutineContinue = true;
  PassengerController* CurrentProcessingPassenger = nullptr;
  /// Plain list kept by RegisterPassengerToQueue / RemovePassengerFromQueue.
  std::vector<engine::Handle<PassengerController>> PassengerQueue;

  /// Called by the buy zone when it starts, with the saved opened state.
  virtual void Initialize(bool currentStatus);
  /// The building is bought; nothing when already opened.
  virtual void ActivateBuilding();
  virtual void GetNextPassenger() {}
  virtual void RegisterPassengerToQueue(PassengerController* passenger);
  virtual void RemovePassengerFromQueue(PassengerController* passenger);
  /// Stops the serving routine; subscribed to the level's disposal while enabled.
  virtual void Dispose();

  void IncreaseActivatedBuildingCount();
  /// With an employee assigned: true when either flag is set, else whether it reached the spot.
  [[nodiscard]] bool IsEmployeeOnProcessing(bool checkForHire, bool checkForSpawn) const;
  /// The player works it, or an employee at the spot who is not fatigued.
  [[nodiscard]] bool IsWorked() const;
  /// Seconds of the next serving: boosted employee, employee, or the player's.
  [[nodiscard]] float ChosenProcessWait() const;
  /// Makes `employee` the building's worker. A first-time hire walks to the work spot (an engine
  /// routine of the building) and there switches to its work state and is ready for work; one
  /// placed again (from the save) is warped onto the spot, switched to work 0.5 s later (real
  /// time; not cleaners, shelf staff or shuttle drivers), and made ready by the caller.
  void AssignEmployee(EmployeeController* employee, bool isFirstTime);
  [[nodiscard]] EmployeeController* AssignedEmployee() const;
  void InvokeAssignedEmployeeUpgradeInformationPropagation();
  /// Called when the player steps onto the work spot: takes the building unless an employee has it.
  void OnCharacterEnterForProcess(bool isPlayer);
  /// The work spot's countdown completed for `character`: the player (when no employee works the
  /// building) makes this its working building, which its work state then works.
  void OnCharacterEnterForProcess(CharacterControllerBase* character);
  /// Switches the buy zone's canvas and collider; the lock sprite shows exactly while they are off.
  void ToggleActivationElements(bool isEnabled);
  /// The passenger-processed sound of the scene, when there is one (served by the player).
  void PlayPassengerProcessSound() const;
  /// Called by the serving loops when a passenger at the front is taken into service.
  virtual void StartServing(PassengerController& /*passenger*/) {}
  /// Called by the serving loops once the passenger's tickets are dropped, before it leaves the queue.
  virtual void EndServing(PassengerController& /*passenger*/) {}

  /// The seconds of one poll of a serving loop: ten frames of the frame time at the call.
  [[nodiscard]] static float PollSeconds();
  /// Spawns `count` ticket pieces from `from` into the building's pile.
  void SpawnTickets(engine::Vector3 from, int count) const;

  [[nodiscard]] bool CanBePlaced() const { return IsInUse && IsActivated; }
  [[nodiscard]] bool IsFreeBuilding() const { return _isFreeBuilding; }
  [[nodiscard]] const std::string& ProcessRoutineKey() const { return _processRoutineKey; }
  /// The record on the same object; null when the content has none.
  [[nodiscard]] BuildingInformation* GetBuildingInformation() const;
  /// The building's kind from its record (None without one).
  [[nodiscard]] BuildingType GetBuildingType() const;
  /// The working ring among the children, inactive ones included; null when none.
  [[nodiscard]] WorkingCircleBehaviour* GetWorkingCircleBehaviour() const;
  /// The stage queue among the children, inactive ones included; null when none.
  [[nodiscard]] QueueManager* GetQueueManager() const { return _queueManager; }
  [[nodiscard]] CollectibleBulkBehaviour* GetCollectibleBulkBehaviour() const;
  [[nodiscard]] engine::GameObject* OpenedBuildingActivationZone() const { return _openedBuildingActivationZone.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _activatedBuilding;
  engine::Handle<engine::GameObject> _lockBuildingSprite;
  engine::Handle<engine::GameObject> _lockBuildingPlatform;
  engine::Handle<engine::Collider> _activationCollider;
  engine::Handle<engine::Canvas> _activationCanvas;
  /// The model that pops when the building is bought, and the local rotation the pop reaches.
  engine::Handle<engine::GameObject> _activatedModel;
  engine::Vector3 _targetRot{30, 0, 0};
  /// Show the working ring after the pop.
  bool _withInteractible = true;
  /// Enabled at the end of the pop.
  engine::Handle<engine::Collider> _interactionCollider;
  engine::Handle<engine::GameObject> _closedBuildingActivationZone;
  engine::Handle<engine::GameObject> _openedBuildingActivationZone;
  engine::Handle<CollectibleBulkBehaviour> collectibleBulkBehaviour;
  BuildingStoreType _storeType = BuildingStoreType::None;
  bool _isFreeBuilding = false;

 protected:
  BuildingControllerBase() = default;
  BuildingControllerBase(const BuildingControllerBase& other);

  /// The waits of the serving loops, in seconds: the player's, the employee's and the boosted
  /// employee's. Recomputed from the employee's worker-speed upgrade when it changes.
  float _playerProcessIterationTime = 0.75f;
  float _employeeProcessIterationTime = 0.5f;
  float _boostEmployeeProcessIterationTime = 0.34f;
  /// The boosted wait is the employee's divided by this.
  static constexpr float kBoostFactor = 1.5f;
  void UpdatePerPassengerProcessIterationTime();
  /// The building's type for mission signals (its store's type for store buildings).
  [[nodiscard]] BuildingType MissionBuildingType() const;
  /// The opened model's pop, as when the building is bought (for buildings that open by themselves).
  void ActivationAnimation() { PlayActivationPop(); }

 private:
  std::string _processRoutineKey;
  QueueManager* _queueManager = nullptr;
  static engine::Routine HiredEmployeeWalkRoutine(engine::Handle<BuildingControllerBase> self,
                                                  engine::Handle<EmployeeController> employee);
  void SetEmployeeReadyAtSpot(EmployeeController& employee);

  engine::Handle<EmployeeController> _assignedEmployee;
  void PlayActivationPop();
  /// The buy zone's activation effect, made at its spawn point (nothing when either is missing).
  void SpawnActivationParticle();
  engine::Handle<PassengerProcessSoundBehaviour> _passengerProcessSound;

  engine::ScopedConnection _levelDisposed;
  engine::ScopedConnection _upgradeChanged;
  engine::ScopedConnection _workSpotEntered;

  ENGINE_STATIC_RESET(BuildingControllerBase, ResetStatics);
};

}  // namespace airport
