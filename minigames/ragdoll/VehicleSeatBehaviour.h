// One numbered seat of the seating game's plane or bus: its flags, its label bubble and whether it is free.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "minigames/ragdoll/VehicleSeatType.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

class RagdollPassengerController;

/// Lives under the seating root, in its vehicle's environment. A seat is free only once its
/// environment has been shown; taking it, by a passenger or by a reset, pays one ticket gain.
class VehicleSeatBehaviour final : public engine::Component {
  ENGINE_COMPONENT(VehicleSeatBehaviour, "VehicleSeatBehaviour")

 public:
  /// (seat, free) Raised on every change of availability except the one of showing the seat.
  static inline engine::StaticEvent<VehicleSeatBehaviour*, bool> SeatStatusChangedPropagation;
  static void ResetStatics() { SeatStatusChangedPropagation.Clear(); }

  /// The labels a passenger may ask for, in lookup order (the first match wins). Seat 19's label
  /// keeps its trailing blank.
  [[nodiscard]] static const std::vector<std::pair<std::string, VehicleSeatType>>& NameTypePair();
  /// Every bit of `b` is in `a`.
  [[nodiscard]] static bool HasFlag(VehicleSeatType a, VehicleSeatType b);
  /// The flags of the label table, in its order, that lie within `vehicleSeatType` (None always).
  [[nodiscard]] static std::vector<VehicleSeatType> GetSeatFlags(VehicleSeatType vehicleSeatType);
  [[nodiscard]] static std::vector<VehicleSeatType> GetAllPassengerFlags(
      const RagdollPassengerController& passengerController);
  /// The largest of the passenger's flags.
  [[nodiscard]] static VehicleSeatType GetPassengerFlag(const RagdollPassengerController& passengerController);
  /// The first label whose flag equals `seatType` exactly; empty when there is none.
  [[nodiscard]] static std::string GetFlagName(VehicleSeatType seatType);

  /// Stores the status and tells the listeners; a seat that becomes taken pays one ticket gain.
  void ToggleSeatAvailability(bool status);
  /// Every asked bit is among the seat's flags (None matches every seat).
  [[nodiscard]] bool IsPassengerAvailableToSeat(VehicleSeatType vehicleSeatType) const;
  /// Takes the seat, seats the passenger (happy when the seat matches its ask), hides the label.
  void PutPassengerToSeat(RagdollPassengerController& passenger);

  [[nodiscard]] bool IsSeatAvailable() const { return _isSeatAvailable; }
  [[nodiscard]] MissionStageType GetMissionStageType() const { return _missionStageType; }

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _seatPoint;
  MissionStageType _missionStageType = MissionStageType::None;
  VehicleSeatType seatType = VehicleSeatType::None;
  engine::Handle<engine::GameObject> _seatBubble;

 private:
  bool _isSeatAvailable = false;

  ENGINE_STATIC_RESET(VehicleSeatBehaviour, ResetStatics);
};

}  // namespace airport
