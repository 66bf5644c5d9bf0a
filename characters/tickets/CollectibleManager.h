// Turns collected pieces into stack animations and balance gains; holds the ticket value, the
// profit-boost flag and the spend gate, and pays for purchases.
#pragma once

#include <cstdint>
#include <functional>

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class BaggageCollectibleBehaviour;
class CoffeeBoxCollectibleBehaviour;
class CollectibleBulkBehaviour;
class PlayerOriginSoundBehaviour;
class RestaurantInventorySoundBehaviour;
class HamburgerBoxCollectibleBehaviour;
class StoreItemCollectibleBehaviour;
class TicketCollectibleBehaviour;

/// Lives on the level with the auto-save. Gains go through AutoSaveManager's balance setter.
class CollectibleManager final : public SingletonBehaviour<CollectibleManager> {
  ENGINE_COMPONENT(CollectibleManager, "CollectibleManager")

 public:
  CollectibleManager() = default;
  CollectibleManager(const CollectibleManager& other) : SingletonBehaviour(other) {}

  /// Tickets per piece: 5 × `GameConfig.IncomeValuePercentage` / 100 rounded half to even, held
  /// to 1..1000 (1 with the default 20); recomputed when a manager is created.
  static inline std::int32_t TicketValue = 5;
  /// True while the rewarded profit boost runs.
  static inline bool IsProfitActive = false;
  /// The ticket value for a percentage (the rule above).
  [[nodiscard]] static std::int32_t TicketValueFor(std::int32_t incomeValuePercentage);
  /// The profit multiplier, `GameConfig.RewardedProfitMultiplier` held to 1..100.
  [[nodiscard]] static std::int32_t ProfitMultiplier();

  /// False from a collect until its animation has ended (1 s of real time); nothing is paid meanwhile.
  bool IsReadyToSpend = true;
  /// Cleared while the player stands in the baggage drop point: baggage piles are not collected.
  bool CanCollectBaggage = true;

  /// One piece thrown into the pile from `startPos` raised by 1 unit; counted for saving.
  void SpawnCollectible(engine::Vector3 startPos, CollectibleBulkBehaviour* collectibleBulkBehaviour);
  /// One piece placed straight onto the pile; counted for saving.
  void SpawnCollectible(CollectibleBulkBehaviour* collectibleBulkBehaviour);
  /// Pays for a purchase (hire, upgrade) and saves at once. False, and nothing changed, while the
  /// spend gate is shut or when the balance is below the price: callers go on only when paid.
  [[nodiscard]] bool SpendTicket(std::int32_t ticketsSpend);
  /// One animated payment step of a buy zone: the balance drops by `ticketAmountToSpend` (saved by
  /// the buy zone when the price is complete and by the auto-save), then `multiplier` tickets fly
  /// (once below 2), each running `onTicketMoveCompleted` when it lands. False, and nothing
  /// changed, while the gate is shut or when the balance cannot pay the amount.
  [[nodiscard]] bool SpendTicket(engine::GameObject* ticketTarget, std::function<void()> onTicketMoveCompleted,
                                 float timeForOneIteration, std::int32_t ticketAmountToSpend, std::int32_t multiplier);
  /// A grant from a chest or welcome-back popup: whole ticket values of `ticket`, saved at once.
  void OnChestPopUpTicketCollected(std::int32_t ticket);
  /// One piece's worth without an animation (× the profit multiplier while boosted).
  void OnTicketCollectedWithPlane();
  /// Gains for pile pieces that were counted but not shown.
  void OnExcessTicketCollected(std::int32_t excess);
  /// A ticket piece was collected from a pile; `canIncreaseTickets` false pays nothing.
  void OnTicketCollected(TicketCollectibleBehaviour& ticket, bool canIncreaseTickets);
  /// A baggage piece was collected: the tickets pack when it is the first bag carried, and the bag
  /// flies into the player's baggage stack with its texture variant; the carried count goes up
  /// when it lands.
  void OnBaggageCollected(BaggageCollectibleBehaviour& baggage, float offsetY);
  /// A box was collected from the supply truck: the tickets pack (the baggage hides), and the box
  /// flies into the player's box stack of its kind. No tickets, and the spend gate stays open.
  void OnHamburgerBoxCollected(HamburgerBoxCollectibleBehaviour& box);
  void OnCoffeeBoxCollected(CoffeeBoxCollectibleBehaviour& box);
  /// A store good was collected: the tickets pack (the baggage hides), and the good flies into
  /// the player's goods stack of `storeType` showing `storeItemType`; the carried goods count goes
  /// up when it lands.
  void OnFreeShopItemCollected(StoreItemCollectibleBehaviour& storeItem, StoreType storeType,
                               StoreItemType storeItemType);
  /// Shared steps of the box and goods collects.
  void OnBoxCollected();
  void OnItemCollected();
  /// Shuts the spend gate for one collect animation (every further collect restarts the delay).
  void OnCollected();

  /// Ticket value and flags back to process start (a new run in the same process).
  static void ResetStatics();

  void OnEnable() override;
  void OnDisable() override;
  /// 0.1 s of real time after its first frame the ticket stack is redrawn from the loaded balance.
  void Start() override;

 protected:
  void OnAwake() override;

 private:
  static void HideCarriedBaggage();

  engine::Tween _spendToggleTween;
  engine::Handle<PlayerOriginSoundBehaviour> _playerOriginSoundBehaviour;
  engine::Handle<RestaurantInventorySoundBehaviour> _restaurantInventorySoundBehaviour;
  engine::ScopedConnection _ticketCollected;
  engine::ScopedConnection _baggageCollected;
  engine::ScopedConnection _hamburgerBoxCollected;
  engine::ScopedConnection _coffeeBoxCollected;
  engine::ScopedConnection _freeShopItemCollected;
  engine::ScopedConnection _levelDisposed;

  ENGINE_STATIC_RESET(CollectibleManager, ResetStatics);
};

}  // namespace airport
