// The VIP shuttle queue: VIP passengers wait in the VIP standing area and are given to open shuttle stops.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class BuildingControllerBase;
class PassengerController;
class ShuttleController;
class StandingAreaManager;

/// Lists the shuttle stops and other buildings below it (active or not). Each frame its boarding
/// routine gives at most one waiting VIP to each stop that is bought, not busy, not full and has
/// its door open, the stops where the player stands in the door zone first. A VIP with no free
/// standing slot goes back to the pool and VIP generation pauses until the poll (every second of
/// game time) sees a slot free.
class ShutterManager final : public engine::Component {
  ENGINE_COMPONENT(ShutterManager, "ShutterManager")

 public:
  ShutterManager() = default;
  ShutterManager(const ShutterManager& other)
      : engine::Component(other), _standingAreaManager(other._standingAreaManager) {}

  /// Frames between two rebuilds of the boarding routine's stop list.
  static constexpr int StopListPasses = 5;

  /// (VIP passenger, given to a stop) in the order of registration.
  using Availability = std::vector<std::pair<engine::Handle<PassengerController>, bool>>;

  /// Takes a new VIP passenger into a standing slot, or back to the pool when none is free.
  void RegisterPassenger(PassengerController& passenger);
  /// Stops both keyed routines when they run; subscribed to the level's disposal while enabled.
  void Dispose();
  /// One of the stops that are not busy, drawn uniformly; null when every stop is busy.
  [[nodiscard]] ShuttleController* GetRandomAvailableShuttle();
  [[nodiscard]] bool IsThereAvailableShutter() const;

  [[nodiscard]] const std::vector<engine::Handle<ShuttleController>>& ShuttleControllers() const {
    return _shuttleControllers;
  }
  [[nodiscard]] const std::vector<engine::Handle<BuildingControllerBase>>& BuildingControllerBases() const {
    return _buildingControllers;
  }
  [[nodiscard]] const Availability& VIPPassengerAvailabilityDict() const { return _vipPassengersAvailabilityDict; }
  /// Sets a held passenger's value (a stop that gives a passenger back sets it false); nothing
  /// for a passenger the manager does not hold.
  void SetPassengerAvailability(const PassengerController& passenger, bool assigned);
  /// Drops a passenger (it has entered its shuttle).
  void RemovePassenger(const PassengerController& passenger);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<StandingAreaManager> _standingAreaManager;

 private:
  static engine::Routine CheckAvailablePlaceInShutterRoutine(engine::Handle<ShutterManager> self);
  static engine::Routine CheckAvailablePlaceInStandingAreaRoutine(engine::Handle<ShutterManager> self);
  [[nodiscard]] std::vector<ShuttleController*> OpenStops() const;
  void GiveOnePassengerEach(std::vector<ShuttleController*>& stops);

  std::vector<engine::Handle<ShuttleController>> _shuttleControllers;
  std::vector<engine::Handle<BuildingControllerBase>> _buildingControllers;
  Availability _vipPassengersAvailabilityDict;
  std::string _checkAvailablePlaceInShutterRoutineKey;
  std::string checkAvailablePlaceInStandingAreaRoutineKey;
  bool _shouldCheckAvailablePlaceInShuttleRoutineContinue = true;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
