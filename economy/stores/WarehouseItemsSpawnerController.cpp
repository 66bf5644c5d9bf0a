/*
 * Keeps a warehouse pile topped up through one long-running coroutine. ApplyGeneration schedules
 * StartGeneration after a short delay, which sets the continue flag and starts the routine. Awake
 * has to run before that: it turns the level's intervals into the waits between passes.
 */
#include "economy/stores/WarehouseItemsSpawnerController.h"

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/StoreInitializeController.h"
#include "economy/stores/StoreItemBehaviour.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

namespace {
constexpr float kGenerationDelay = 0.5f;  // real seconds from ApplyGeneration to the first good
}  // namespace

// Copies only the level's settings; the flag and the derived waits keep their defaults until the
// copy's own Awake and start.
WarehouseItemsSpawnerController::WarehouseItemsSpawnerController(const WarehouseItemsSpawnerController& other)
    : engine::Component(other),
      _warehouseShelf(other._warehouseShelf),
      _freeShopItemBulk(other._freeShopItemBulk),
      _mainLoopIterationInterval(other._mainLoopIterationInterval),
      _intermediateIterationInterval(other._intermediateIterationInterval) {}

void WarehouseItemsSpawnerController::Awake() {
  _mainLoopIterationTime = _mainLoopIterationInterval;
  // This interval counts frames, hence the product: with a DeltaTime of 0.02, 3.5 frames become
  // 0.07 s.
  _intermediateIterationTime =
      static_cast<double>(_intermediateIterationInterval) * GeneralEngineDataUtility::DeltaTime;
}

void WarehouseItemsSpawnerController::ApplyGeneration() {
  // The call holds a handle instead of `this`, so a spawner destroyed during the delay is simply
  // skipped.
  engine::Handle<WarehouseItemsSpawnerController> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kGenerationDelay, [self] {
    if (WarehouseItemsSpawnerController* s = self.Get()) s->StartGeneration();
  });
}

void WarehouseItemsSpawnerController::StartGeneration() {
  // Set before the routine starts, because the routine ends at its first check when this is false.
  _shouldGenerateInventoryRoutineContinue = true;
  (void)StartCoroutine(GenerateInventoryRoutine(this));
}

engine::Routine WarehouseItemsSpawnerController::GenerateInventoryRoutine(
    engine::Handle<WarehouseItemsSpawnerController> self) {
  while (true) {
    // Looked up again on each pass: the component can be gone after a yield, so no pointer is
    // carried across one.
    WarehouseItemsSpawnerController* s = self.Get();
    if (s == nullptr || !s->_shouldGenerateInventoryRoutineContinue) co_return;
    CollectibleBulkBehaviour* pile = s->_freeShopItemBulk.Get();
    // A missing pile is handled like a full one: wait and look again, without ending the routine.
    if (pile == nullptr || pile->CurrentCollectibleCount() >= pile->MaxCollectibleCount()) {
      co_yield engine::WaitForSeconds(s->_mainLoopIterationTime);
      continue;
    }
    // With the stores off nothing is thrown, yet the pass still waits below and tries again.
    if (StoreInitializeController::AreStoresPresent()) {
      engine::Vector3 from = s->GetTransform().Position();
      if (const StoreWarehouseShelfController* shelf = s->_warehouseShelf.Get())
        if (const StoreItemBehaviour* item = shelf->StoreItem()) from = item->GetTransform().Position();
      pile->PutCollectibleToBulk(from, false);
    }
    const double wait = s->_intermediateIterationTime;
    // A wait of zero becomes one frame, so the loop yields on every pass and cannot spin.
    co_yield wait > 0 ? engine::WaitForSeconds(wait) : engine::NextFrame();
  }
}

void WarehouseItemsSpawnerController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_warehouseShelf", _warehouseShelf);
  engine::Field(v, "_freeShopItemBulk", _freeShopItemBulk);
  engine::Field(v, "_mainLoopIterationInterval", _mainLoopIterationInterval);
  engine::Field(v, "_intermediateIterationInterval", _intermediateIterationInterval);
}

}  // namespace airport
