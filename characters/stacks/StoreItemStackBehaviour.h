// A goods stack (the player's free-shop and clothing-store stacks, a shelf worker's stack): keeps the
// goods it carries in order so that each piece shows its good and goods come out by type.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "characters/stacks/TailStackBehaviour.h"
#include "characters/tickets/CollectibleType.h"

namespace airport {

class CharacterControllerBase;
class CollectibleBehaviour;
class StoreItemCollectibleBehaviour;

/// Goods fly 1.5 times faster than other pieces. `_freeShopItems` holds the goods carried, oldest
/// first, each entry the collectible of the piece showing it. The player's goods count is
/// `PlayerData.CollectedFreeShopItemAmount`, cleared when any goods stack starts: carried goods do
/// not survive a restart.
class StoreItemStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(StoreItemStackBehaviour, "StoreItemStackBehaviour")

 public:
  static constexpr float kFasterBy = 1.5f;
  /// After the last good is out the tickets come out of the bag this many real seconds later.
  static constexpr float kUnpackDelay = 0.5f;

  /// The newest piece shows `storeItemType` and joins the list (nothing past the capacity).
  void UpdateFreeStoreItemModel(StoreItemType storeItemType);
  /// A shelf worker takes a good from a pile: it flies into the stack under the worker. Anything
  /// that is not a store good is ignored.
  void AddToStack(CollectibleBehaviour& collectedObject);
  /// Takes the newest listed good of `storeItemType` out and throws a pooled copy of it to
  /// `jumpPos` (height 1, JumpTweenDur); at the landing it hides and `onMovementComplete(jumpPos)`
  /// runs. The player's count goes down by one. Nothing, and no call, when no such good is carried.
  /// `lastPos` is not used.
  void RemoveFromList(bool isPlayer, StoreItemType storeItemType, engine::Vector3 jumpPos, engine::Vector3 lastPos,
                      std::function<void(engine::Vector3)> onMovementComplete);
  /// One piece lower, then pieces 0..n-1 show the listed goods in order (no gap where a good left
  /// the middle). For the player the tickets (and the baggage) are packed while goods are carried,
  /// and the tickets come out kUnpackDelay after the goods run out.
  void RefreshStack(bool isPlayer);
  /// Drops the newest listed good from the list (scattering).
  void RemoveFromLast();
  [[nodiscard]] std::int32_t GetNumberOfSpecificTypeInCurrentList(StoreItemType storeItemType) const;
  [[nodiscard]] std::int32_t GetCurrentStackIndex() const { return CurrentStackIndex(); }
  [[nodiscard]] std::int32_t GetMaxStackIndex() const { return MaxStackIndex(); }
  /// The goods carried, oldest first.
  [[nodiscard]] std::vector<StoreItemType> CarriedGoods() const;
  /// The shelf worker carrying the stack; none on the player's stacks.
  [[nodiscard]] CharacterControllerBase* Employee() const;

  void Awake() override;
  void Start() override;

 private:
  [[nodiscard]] StoreItemCollectibleBehaviour* PieceGood(std::int32_t index) const;

  engine::Handle<engine::GameObject> _employee;
  std::vector<engine::Handle<StoreItemCollectibleBehaviour>> _freeShopItems;
};

}  // namespace airport
