// A restaurant's supply truck: drives in, unloads its boxes onto the cargo pile and drives away.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class BoxAreaBehaviour;
class CollectibleBulkBehaviour;

/// Parked away the truck model is inactive. MoveIn drives it (5 units per second) from the away
/// point to the unload point; on arrival the cargo marker lights and `_cargoCount` boxes are thrown
/// onto the cargo pile, one every 0.2 s of scaled time after a first 0.2 s, the pile closed to
/// collection meanwhile (the boxes are not counted in its saved amount); then the truck shakes
/// for 4 s and drives away. MoveOut on a parked truck does nothing.
class TruckController final : public engine::Component {
  ENGINE_COMPONENT(TruckController, "TruckController")

 public:
  TruckController() = default;
  TruckController(const TruckController& other)
      : engine::Component(other),
        truck(other.truck),
        _moveOutTransform(other._moveOutTransform),
        _moveInTransform(other._moveInTransform),
        _cargoBulk(other._cargoBulk),
        _kitchenInventoryBulk(other._kitchenInventoryBulk),
        _cargoUnloadPoint(other._cargoUnloadPoint),
        _cargoCount(other._cargoCount),
        _leftDoor(other._leftDoor),
        _rightDoor(other._rightDoor),
        _firstArea(other._firstArea) {}

  void MoveIn(std::function<void()> callback = {});
  void MoveOut(std::function<void()> callback = {});
  void UnloadCargo();
  /// The rear doors turn to y and -y degrees about the up axis in 0.2 s.
  void TruckDoors(float y);
  void Dispose();

  [[nodiscard]] bool OnMoveInAnimation() const { return _onMoveInAnimation; }
  [[nodiscard]] bool CargoSpaceFull() const;
  [[nodiscard]] bool KitchenInventoryFull() const;
  [[nodiscard]] bool IsParkedAway() const;
  [[nodiscard]] CollectibleBulkBehaviour* CargoBulk() const { return _cargoBulk.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> truck;
  engine::Handle<engine::GameObject> _moveOutTransform;
  engine::Handle<engine::GameObject> _moveInTransform;
  engine::Handle<CollectibleBulkBehaviour> _cargoBulk;
  engine::Handle<CollectibleBulkBehaviour> _kitchenInventoryBulk;
  engine::Handle<engine::GameObject> _cargoUnloadPoint;
  std::int32_t _cargoCount = 3;
  engine::Handle<engine::GameObject> _leftDoor;
  engine::Handle<engine::GameObject> _rightDoor;
  engine::Handle<BoxAreaBehaviour> _firstArea;

 private:
  static engine::Routine UnloadRoutine(engine::Handle<TruckController> self);
  void KillTruckTweens() const;

  bool _onMoveInAnimation = false;
  std::string _unloadRoutineKey;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
