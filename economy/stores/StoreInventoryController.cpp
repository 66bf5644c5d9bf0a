/*
 * Moves goods of one kind from a carried stack to a shelf's pile. The player's collider leads
 * OnTriggerEnter to the matching stack, and PlaceItemsToShelf sends each good off; the pile grows
 * only later, in the arrival callbacks. The two public flags change on entry and are restored by a
 * delayed call.
 */
#include "economy/stores/StoreInventoryController.h"

#include "characters/player/PlayerController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/stores/StoreController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

namespace {
constexpr float kReadyAgainAfter = 0.5f;  // real seconds
}  // namespace

void StoreInventoryController::Awake() {
  _inventoryBulk = GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
  _storeController = GetGameObject().GetComponentInParent<StoreController>(true);
}

void StoreInventoryController::OnTriggerEnter(engine::Collider& other) {
  const PlayerTrigger* trigger = other.GetComponent<PlayerTrigger>();
  const PlayerController* player = trigger != nullptr ? trigger->GetPlayerController() : nullptr;
  StoreItemStackBehaviour* stack = player != nullptr ? player->GetStoreItemStack(_storeType) : nullptr;
  // A stack in mid-animation leaves both flags as they were, because nothing would be started.
  if (stack == nullptr || stack->IsAnimPlaying()) return;
  IsReady = false;
  OnInventoryAnim = true;
  PlaceItemsToShelf(stack, true);
}

void StoreInventoryController::PlaceItemsToShelf(StoreItemStackBehaviour* stack, bool isPlayer) {
  CollectibleBulkBehaviour* pile = _inventoryBulk;
  if (stack != nullptr && stack->CanDecrease() && pile != nullptr) {
    const std::int32_t n = stack->GetNumberOfSpecificTypeInCurrentList(_storeItemType);
    // Room is judged once for the whole batch. With 8 of 10 places taken and 5 goods carried, all
    // 5 fly; the first 2 arrivals are counted and the last 3 find the pile full.
    const bool room = pile->CurrentCollectibleCount() < pile->MaxCollectibleCount();
    // A full shelf: the player keeps its goods, a shelf employee's are dropped as they fly.
    if (room || !isPlayer) {
      const engine::Handle<CollectibleBulkBehaviour> target = pile;
      const engine::Vector3 to = pile->GetTransform().Position();
      for (std::int32_t i = 0; i < n; ++i)
        stack->RemoveFromList(isPlayer, _storeItemType, to, engine::Vector3{}, [target, room](engine::Vector3) {
          CollectibleBulkBehaviour* p = target.Get();
          // A good arriving at a pile filled meanwhile adds nothing.
          if (room && p != nullptr && p->CurrentCollectibleCount() < p->MaxCollectibleCount())
            p->PutCollectibleToBulk(true);
        });
    }
  }
  // The delay is started even when no good moved, since OnTriggerEnter has already cleared IsReady
  // and nothing else here sets it again.
  engine::Handle<StoreInventoryController> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kReadyAgainAfter, [self] {
    if (StoreInventoryController* zone = self.Get()) {
      zone->IsReady = true;
      zone->OnInventoryAnim = false;
    }
  });
}

void StoreInventoryController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_storeType", _storeType);
  engine::Field(v, "_storeItemType", _storeItemType);
}

}  // namespace airport
