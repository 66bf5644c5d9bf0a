// The storage shelf holding a warehouse spawner: opens by itself with the first of its customer shelves.
#pragma once

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/Transform.h"

namespace airport {

class ShelfController;
class WarehouseItemsSpawnerController;

/// Bought never: a check routine (under the building's process key, every frame) waits until one
/// of `_shelfControllers` is open, then opens the storage shelf once: its spawner and model show
/// and the spawner starts. It sits outside the pipeline, so it counts in no opened share.
class StorageShelfController final : public BuildingControllerBase {
  ENGINE_COMPONENT(StorageShelfController, "StorageShelfController")

 public:
  StorageShelfController() = default;
  StorageShelfController(const StorageShelfController& other);

  void OpenStorageShelf();
  [[nodiscard]] bool IsOpen() const { return _isOpen; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<ShelfController>> _shelfControllers;
  engine::Handle<WarehouseItemsSpawnerController> _storageInventory;
  engine::Handle<engine::GameObject> _storageShelfModel;

 private:
  static engine::Routine CheckShelvesRoutine(engine::Handle<StorageShelfController> self);

  bool _isOpen = false;
};

}  // namespace airport
