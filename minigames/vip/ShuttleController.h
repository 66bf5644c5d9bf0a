// A VIP shuttle stop: a buyable building with its vehicle, boarding the VIPs the VIP queue gives it.
#pragma once

#include <cstdint>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/ZoneGauge.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "playerdata/records/ShuttleData.h"

namespace airport {

class EmployeeController;
class InteractableShuttleTrigger;
class PassengerController;
class PlayerController;
class ShuttleBehaviour;
class ShuttleDriverController;
class ShutterManager;
class ShuttleUIElement;

/// The stop's quota (5 to 9 drawn per trip) and the VIPs still to board are saved in
/// `PlayerData.ShuttleData` under the building's id. While VIPs remain, whoever stands in the door
/// zone opens the vehicle's door and the boarding loop takes the VIPs the queue assigns one at a
/// time; once the last one has vanished into the vehicle the door zone goes off and the drive-start
/// zone on. The player (or a hired driver) standing there for 2 s starts the road drive.
class ShuttleController final : public BuildingControllerBase {
  ENGINE_COMPONENT(ShuttleController, "ShuttleController")

 public:
  ShuttleController() = default;
  ShuttleController(const ShuttleController& other)
      : BuildingControllerBase(other),
        _shuttleEntryPoint(other._shuttleEntryPoint),
        _fillImg(other._fillImg),
        _canvas(other._canvas),
        _shuttleEnteranceActivationZone(other._shuttleEnteranceActivationZone),
        _passengerAcceptanceInteractionZoneCollider(other._passengerAcceptanceInteractionZoneCollider),
        _passengerAcceptanceInteractionZoneSprite(other._passengerAcceptanceInteractionZoneSprite),
        _shuttleUIElement(other._shuttleUIElement) {}

  /// A stop was bought.
  static inline engine::StaticEvent<> OnShuttleActivated;
  /// A stop became full (its last VIP is inside).
  static inline engine::StaticEvent<ShuttleController&> ShuttleReadyPropagation;
  static void ResetStatics() {
    OnShuttleActivated.Clear();
    ShuttleReadyPropagation.Clear();
  }

  /// A trip's quota is drawn from kQuotaMin..kQuotaMax VIPs.
  static constexpr std::int32_t kQuotaMin = 5;
  static constexpr std::int32_t kQuotaMax = 9;
  /// Seconds the door takes to slide open, and to slide closed when someone leaves.
  static constexpr float DoorOpenSeconds = 1.25f;
  static constexpr float DoorCloseSeconds = 2.0f;
  /// Seconds the door takes to close when boarding opens or ends.
  static constexpr float DoorSeconds = 1.0f;
  /// The player must have been seen in the drive-start zone this recently when the gauge fills.
  static constexpr float PlayerSeenSeconds = 0.1f;
  /// The boarding loop's wait while nobody is queued.
  static constexpr double IdleWait = 0.1;

  /// On a drive.
  bool IsBusy = false;
  /// A hired driver has taken the stop.
  bool IsBeingProcessed = false;
  /// The player stands in the door zone loading passengers.
  bool IsPlayerAcceptPassenger = false;
  /// The VIP that filled the quota is still on its way into the vehicle.
  bool IsWaitingForLastAcceptedPassenger = false;

  [[nodiscard]] bool IsShuttleAvailable() const { return !IsBusy && !IsBeingProcessed; }
  /// The trip's quota is filled.
  [[nodiscard]] bool IsReadyForLanding() const { return _savedShuttleDatum.remainingNumberOfPassengers == 0; }
  [[nodiscard]] std::int32_t Quota() const { return _savedShuttleDatum.quota; }
  [[nodiscard]] std::int32_t CurrentNumberOfPassengers() const {
    return _savedShuttleDatum.quota - _savedShuttleDatum.remainingNumberOfPassengers;
  }
  [[nodiscard]] const ShuttleData& SavedShuttleDatum() const { return _savedShuttleDatum; }
  [[nodiscard]] PassengerController* LastAcceptedPassenger() const;
  /// The vehicle among the children (inactive included); null when the content has none.
  [[nodiscard]] ShuttleBehaviour* GetShuttleBehaviour() const;
  /// The door zone, where whoever stands opens the door while VIPs board; null when not placed.
  [[nodiscard]] engine::Collider* InteractionZone() const { return _passengerAcceptanceInteractionZoneCollider.Get(); }
  /// The drive-start zone of a full shuttle; null when not placed.
  [[nodiscard]] engine::GameObject* ShuttleEntranceActivationZone() const {
    return _shuttleEnteranceActivationZone.Get();
  }
  /// The drive-start gauge's fill (1 when there is no gauge).
  [[nodiscard]] float Fill() const;
  [[nodiscard]] bool IsCanvasShown() const;
  [[nodiscard]] bool IsDriveStartRoutineRunning() const;

  /// Someone's collider steps into the door zone: the door opens while VIPs remain and the stop
  /// is not driving; the player is then loading. Always true.
  bool TryOpenDoor(engine::Collider& other);
  /// The same for a hired driver (no flag, no haptic).
  bool TryOpenDoor(ShuttleDriverController* driver);
  /// The last one leaves the door zone: the door closes over 2 s and the queued VIPs go back.
  void TryCloseDoor(engine::Collider& other);
  void TryCloseDoor(ShuttleDriverController* driver);
  /// A new quota, everyone still to board, boarding open and not busy.
  void RestartPassengerAdmission();
  void SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota);
  /// Boarding off, the drive-start zone on, and the ready signal.
  void PrepareShuttleForLanding();
  /// On: door zone on, drive-start zone off; off: the other way round. The door closes either way.
  void ToggleActivationZone(bool isCustomerAcceptance);
  /// Gives every queued VIP back to the VIP queue.
  void ResetPassengerQueue();
  /// A hired driver's drive shows its countdown (the stop's indicator, when placed).
  void StartTimer(float seconds);

  /// Contacts of the drive-start zone.
  void OnDriveZoneEnter(engine::Collider& other);
  void OnDriveZoneStay(engine::Collider& other);
  void OnDriveZoneExit(engine::Collider& other);

  void ActivateBuilding() override;
  void Dispose() override;
  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _shuttleEntryPoint;
  engine::Handle<engine::Image> _fillImg;
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::GameObject> _shuttleEnteranceActivationZone;
  engine::Handle<engine::Collider> _passengerAcceptanceInteractionZoneCollider;
  engine::Handle<engine::Renderer> _passengerAcceptanceInteractionZoneSprite;
  /// The stop's world indicator (boarding count, ready, in use, the hired drive's countdown);
  /// taken from the stop's children when the content sets none.
  engine::Handle<ShuttleUIElement> _shuttleUIElement;

 private:
  [[nodiscard]] std::string StopId() const;
  [[nodiscard]] std::int32_t DrawQuota();
  [[nodiscard]] bool OpensDoor() const;
  void OpenDoor();
  void CloseDoorAndReturnQueue();
  void UpdateShuttleData(PassengerController& passenger);
  void OnPassengerEntered(PassengerController* passenger);
  void CompleteDriveGauge();
  static engine::Routine BoardingRoutine(engine::Handle<ShuttleController> self);
  static engine::Routine DriveStartRoutine(engine::Handle<ShuttleController> self);

  ShuttleData _savedShuttleDatum;
  engine::Handle<InteractableShuttleTrigger> _shuttleTrigger;
  engine::Handle<ShutterManager> _shuttleManager;
  engine::Handle<PassengerController> _lastAcceptedPassenger;
  engine::Handle<PlayerController> _activatorPlayer;
  engine::Handle<EmployeeController> _activatorEmployee;
  float _playerCheckTimer = 0;
  /// The drive-start gauge on `_canvas`: 20 steps of 0.1 s; reads 1 without its image.
  ZoneGauge _gauge{1.0f};

  ENGINE_STATIC_RESET(ShuttleController, ResetStatics);
};

}  // namespace airport
