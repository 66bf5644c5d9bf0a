// Knows the seats of both vehicles, which of them are free, and tells the vehicle when it is full.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"

namespace airport {

/// On the seating root. The vehicle counts as full 1 s of real time after a change of one of its
/// seats leaves no seat free.
class VehicleSeatManager final : public SingletonBehaviour<VehicleSeatManager> {
  ENGINE_COMPONENT(VehicleSeatManager, "VehicleSeatManager")

 public:
  VehicleSeatManager() = default;
  VehicleSeatManager(const VehicleSeatManager& other)
      : SingletonBehaviour(other),
        _planeSeatBehaviours(other._planeSeatBehaviours),
        _busSeatBehaviours(other._busSeatBehaviours) {}

  static inline engine::StaticEvent<> VehicleFullPropagation;
  static void ResetStatics() { VehicleFullPropagation.Clear(); }

  [[nodiscard]] std::vector<VehicleSeatBehaviour*> GetAvailableSeats() const;
  [[nodiscard]] std::vector<VehicleSeatBehaviour*> GetFilledSeats() const;
  [[nodiscard]] VehicleSeatBehaviour* GetFirstAvailableSeat() const;
  [[nodiscard]] bool IsVehicleFull() const;
  [[nodiscard]] int GetNumberOfAvailableSeat() const;
  /// Free seats whose flags equal `pSeatType` exactly.
  [[nodiscard]] VehicleSeatBehaviour* GetFirstAvailableSeatWithType(VehicleSeatType pSeatType) const;
  [[nodiscard]] int GetNumberOfAvailableSeatWithType(VehicleSeatType pSeatType) const;
  /// The single flags of the label table (its order) that some free seat offers and that are
  /// among `passengerSeatTypes`.
  [[nodiscard]] std::vector<VehicleSeatType> GetAvailableSeatTypes(
      const std::vector<VehicleSeatType>& passengerSeatTypes) const;
  /// Takes every seat of the plane, then of the bus (each one pays).
  void ResetSeats();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<VehicleSeatBehaviour>> _planeSeatBehaviours;
  std::vector<engine::Handle<VehicleSeatBehaviour>> _busSeatBehaviours;

 protected:
  void OnAwake() override;

 private:
  void CheckVehicleQuota(VehicleSeatBehaviour* seat, bool status);

  std::vector<engine::Handle<VehicleSeatBehaviour>> _vehicleSeatBehaviours;

  ENGINE_STATIC_RESET(VehicleSeatManager, ResetStatics);
};

}  // namespace airport
