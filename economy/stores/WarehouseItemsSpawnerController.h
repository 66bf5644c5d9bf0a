// Fills one warehouse pile with new goods while it has room, from its storage shelf's opening on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class CollectibleBulkBehaviour;
class StoreWarehouseShelfController;

/// A new good is thrown onto the pile from the warehouse shelf's display item every
/// `_intermediateIterationInterval` frames' time while the pile has room and the stores are on; a
/// full pile is looked at every `_mainLoopIterationInterval` seconds. The goods thrown are not
/// counted for saving: the pile fills again after every load.
class WarehouseItemsSpawnerController final : public engine::Component {
  ENGINE_COMPONENT(WarehouseItemsSpawnerController, "WarehouseItemsSpawnerController")

 public:
  WarehouseItemsSpawnerController() = default;
  WarehouseItemsSpawnerController(const WarehouseItemsSpawnerController& other);

  /// Starts the generation 0.5 s of real time later.
  void ApplyGeneration();
  /// Starts the spawn routine now (an engine routine of this object); it runs for the level's life.
  void StartGeneration();
  [[nodiscard]] bool ShouldGenerateInventoryRoutineContinue() const { return _shouldGenerateInventoryRoutineContinue; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<StoreWarehouseShelfController> _warehouseShelf;
  engine::Handle<CollectibleBulkBehaviour> _freeShopItemBulk;
  float _mainLoopIterationInterval = 0.15f;
  float _intermediateIterationInterval = 3.5f;

 private:
  static engine::Routine GenerateInventoryRoutine(engine::Handle<WarehouseItemsSpawnerController> self);

  bool _shouldGenerateInventoryRoutineContinue = false;
  double _mainLoopIterationTime = 0.15;
  double _intermediateIterationTime = 0;
};

}  // namespace airport
