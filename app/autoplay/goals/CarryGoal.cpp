// Carry: take the supply truck's boxes to the restaurant's stock, or warehouse goods to a shelf
// short of them.
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/Thumb.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/stacks/TailStackBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "engine/core/World.h"

namespace airport_app {

namespace {

using airport::CollectibleBulkBehaviour;

constexpr double kPickUpWait = 2.0;   // on the pile: how long to wait for the load
constexpr double kDeliverWait = 4.0;  // at a stock or shelf zone: how long to wait for the load to go

class CarryGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    const airport::PlayerController* player = ctx.Player();
    if (player == nullptr) return false;
    engine::World& world = ctx.World();
    // The supply truck's boxes, once unloaded, to the restaurant's stock.
    for (const airport::RestaurantInventoryController* stock :
         world.FindObjectsOfType<airport::RestaurantInventoryController>()) {
      const CollectibleBulkBehaviour* cargo = stock->TruckBulk();
      if (cargo == nullptr || !cargo->IsReady || cargo->CurrentCollectibleCount() == 0) continue;
      if (!cargo->GetGameObject().ActiveInHierarchy() || ctx.Dropped(cargo->GetGameObject())) continue;
      goal.target = cargo->GetTransform().Position();
      goal.object = &cargo->GetGameObject();
      goal.name = cargo->GetGameObject().Name();
      goal.deliverTo = stock->GetTransform().Position();
      goal.deliverObject = &stock->GetGameObject();
      return true;
    }
    // Warehouse goods to the first bought shelf of their kind short of goods.
    for (const airport::StoreWarehouseShelfController* warehouse :
         world.FindObjectsOfType<airport::StoreWarehouseShelfController>()) {
      const CollectibleBulkBehaviour* pile = warehouse->GetCollectibleBulkBehaviour();
      if (pile == nullptr || pile->CurrentCollectibleCount() == 0 || !pile->GetGameObject().ActiveInHierarchy() ||
          ctx.Dropped(pile->GetGameObject()))
        continue;
      for (const airport::ShelfController* shelf : world.FindObjectsOfType<airport::ShelfController>()) {
        const airport::StoreInventoryController* zone = shelf->InventoryController();
        if (!shelf->IsActivated || shelf->ItemType() != warehouse->ItemType() || shelf->ProcessStartedForStack ||
            zone == nullptr || shelf->RequiredStockCount() <= 0 || shelf->StockCount() > 0)
          continue;
        goal.target = pile->GetTransform().Position();
        if (Flat(ctx.PlayerPosition(), goal.target) < kStepOffWithin) goal.via = StepOffPoint(world, goal.target);
        goal.object = &pile->GetGameObject();
        goal.name = pile->GetGameObject().Name();
        goal.deliverTo = zone->GetTransform().Position();
        goal.deliverObject = &zone->GetGameObject();
        return true;
      }
    }
    return false;
  }

  void Begin(GoalContext& /*ctx*/, Pursuit& /*p*/) override { _picked = false; }

  void Advance(GoalContext& ctx, Pursuit& p) override {
    // The load is on the player's back: now to the stock or the shelf.
    if (_picked || !CarriesLoad(ctx, p.goal) || !p.goal.deliverTo) return;
    _picked = true;
    p.goal.target = *p.goal.deliverTo;
    p.goal.via.reset();
    p.phase = Pursuit::Phase::Walking;
    p.started = ctx.Now();
    ctx.GetThumb().ForgetPath();
  }

  bool Stands(GoalContext& ctx, const Pursuit& p) override {
    if (_picked) return CarriesLoad(ctx, p.goal);
    const auto* pile = p.goal.object.Get()->GetComponent<CollectibleBulkBehaviour>();
    return pile != nullptr && (pile->CurrentCollectibleCount() > 0 || CarriesLoad(ctx, p.goal));
  }

  HoldOutcome Hold(GoalContext& /*ctx*/, Pursuit& /*p*/, double held) override {
    return held > (_picked ? kDeliverWait : kPickUpWait) ? HoldOutcome::Dropped : HoldOutcome::Stay;
  }

 private:
  /// The player carries the goal's load now.
  static bool CarriesLoad(const GoalContext& ctx, const Goal& goal) {
    const airport::PlayerController* player = ctx.Player();
    const engine::GameObject* to = goal.deliverObject.Get();
    if (player == nullptr || to == nullptr) return false;
    if (const auto* stock = to->GetComponent<airport::RestaurantInventoryController>()) {
      const airport::TailStackBehaviour* boxes =
          airport::RestaurantInventoryController::PlayerBoxStack(*player, stock->GetProductType());
      return boxes != nullptr && boxes->CanDecrease();
    }
    if (const auto* zone = to->GetComponent<airport::StoreInventoryController>()) {
      const airport::StoreItemStackBehaviour* goods = player->GetStoreItemStack(zone->GetStoreType());
      return goods != nullptr && goods->GetNumberOfSpecificTypeInCurrentList(zone->GetStoreItemType()) > 0;
    }
    return false;
  }

  bool _picked = false;  ///< the load was picked up
};

}  // namespace

std::unique_ptr<GoalRule> MakeCarryGoal() { return std::make_unique<CarryGoal>(); }

}  // namespace airport_app
