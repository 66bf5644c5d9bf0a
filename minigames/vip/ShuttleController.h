// A VIP shuttle stop: a buyable building with its vehicle, given VIP passengers by the VIP queue.
#pragma once

#include <cstdint>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "playerdata/records/ShuttleData.h"

namespace airport {

class ShuttleBehaviour;

/// The stop's quota (5 to 9 drawn per trip) and the VIPs still to board are saved in
/// `PlayerData.ShuttleData`. Whoever stands in the door zone opens the vehicle's door; while it is
/// open the VIP queue appends VIPs to the stop's queue. Boarding and the road drive are not in this
/// build: assigned VIPs wait in the stop's queue.
class ShuttleController final : public BuildingControllerBase {
  ENGINE_COMPONENT(ShuttleController, "ShuttleController")

 public:
  ShuttleController() = default;
  ShuttleController(const ShuttleController& other)
      : BuildingControllerBase(other),
        _passengerAcceptanceInteractionZoneCollider(other._passengerAcceptanceInteractionZoneCollider),
        _shuttleEnteranceActivationZone(other._shuttleEnteranceActivationZone) {}

  /// A stop was bought.
  static inline engine::StaticEvent<> OnShuttleActivated;
  static void ResetStatics() { OnShuttleActivated.Clear(); }

  /// A trip's quota is drawn from kQuotaMin..kQuotaMax VIPs.
  static constexpr std::int32_t kQuotaMin = 5;
  static constexpr std::int32_t kQuotaMax = 9;

  /// Seconds the door takes to slide open or closed.
  static constexpr float DoorSeconds = 1.0f;

  /// On a drive.
  bool IsBusy = false;
  /// A hired driver has taken the stop.
  bool IsBeingProcessed = false;
  /// The player stands in the door zone loading passengers.
  bool IsPlayerAcceptPassenger = false;
  bool IsWaitingForLastAcceptedPassenger = false;

  [[nodiscard]] bool IsShuttleAvailable() const { return !IsBusy && !IsBeingProcessed; }
  /// The trip's quota is filled.
  [[nodiscard]] bool IsReadyForLanding() const { return _savedShuttleDatum.remainingNumberOfPassengers == 0; }
  [[nodiscard]] std::int32_t Quota() const { return _savedShuttleDatum.quota; }
  [[nodiscard]] const ShuttleData& SavedShuttleDatum() const { return _savedShuttleDatum; }
  /// The vehicle among the children (inactive included); null when the content has none.
  [[nodiscard]] ShuttleBehaviour* GetShuttleBehaviour() const;
  /// The door zone, where whoever stands opens the door while VIPs board; null when not placed.
  [[nodiscard]] engine::Collider* InteractionZone() const { return _passengerAcceptanceInteractionZoneCollider.Get(); }
  /// The drive-start zone of a full shuttle; null when not placed.
  [[nodiscard]] engine::GameObject* ShuttleEntranceActivationZone() const {
    return _shuttleEnteranceActivationZone.Get();
  }

  /// Someone steps into the door zone (the player when `byPlayer`): the door opens.
  void TryOpenDoor(bool byPlayer);
  /// Someone leaves the door zone: the door closes.
  void TryCloseDoor(bool byPlayer);
  /// A new quota, everyone still to board, the door closed and not busy.
  void RestartPassengerAdmission();
  void SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota);

  void ActivateBuilding() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Collider> _passengerAcceptanceInteractionZoneCollider;
  engine::Handle<engine::GameObject> _shuttleEnteranceActivationZone;

 private:
  [[nodiscard]] std::string StopId() const;
  [[nodiscard]] std::int32_t DrawQuota();

  ShuttleData _savedShuttleDatum;

  ENGINE_STATIC_RESET(ShuttleController, ResetStatics);
};

}  // namespace airport
