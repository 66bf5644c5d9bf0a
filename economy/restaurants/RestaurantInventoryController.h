// A restaurant's stock zone: the stock of food boxes the kitchens serve from, refilled by the
// player with the boxes the supply truck unloads.
#pragma once

#include <cstdint>
#include <vector>

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/restaurants/Box.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace airport {

class RestaurantInventorySoundBehaviour;
class Box;
class BoxAreaBehaviour;
class CateringTutorialManager;
class CollectibleBulkBehaviour;
class PlayerController;
class RestaurantController;
class TailStackBehaviour;

/// The stock is the boxes on the stock pile (its count is saved, so the stock survives a restart;
/// their charges are not). Every kitchen serving spends one serving of the last box; a box spent
/// to 0 leaves the pile, and with the last one gone the sign pulses and the truck is called. The
/// truck's boxes on the cargo pile are not saved: after a restart with an empty stock the truck
/// comes again.
class RestaurantInventoryController final : public engine::Component {
  ENGINE_COMPONENT(RestaurantInventoryController, "RestaurantInventoryController")

 public:
  RestaurantInventoryController() = default;
  RestaurantInventoryController(const RestaurantInventoryController& other)
      : engine::Component(other),
        _resourceNeededText(other._resourceNeededText),
        _productType(other._productType),
        _truckBulk(other._truckBulk),
        _boxAreaBehaviour(other._boxAreaBehaviour) {}

  [[nodiscard]] bool CheckStocks() const { return !_stockedBoxes.empty(); }
  /// Spends from the current box; false when the stock is not ready or empty.
  bool TrySpendStock(std::int32_t numberOfSpendedBox);
  [[nodiscard]] Box* GetCurrentBox() const;
  /// A box spent to 0: the current box leaves the stock (a box of another stock is ignored).
  void RemoveBox(Box& spendedBox);
  void AddBox(Box& box);
  /// The player walked out through an exit: with nothing in stock or at the truck, the truck comes.
  void OnPlayerScatterBoxes();
  /// 0.1 s of real time after the start: the truck comes or leaves, the stock is read from the pile.
  void InitialStackCheck();
  void ToggleText(bool isEnabled);
  void Dispose();

  /// Whether the player may hand boxes over now: nothing in stock, nothing left at the truck, the
  /// truck not driving in or unloading.
  [[nodiscard]] bool CanTakeDelivery() const;
  /// Delivery steps, driven by the player's box stack: the stock is closed while boxes fly; each box
  /// lands on the stock pile (counted in its saved amount); after the last, 1 s of real time later,
  /// the stock is read from the pile and opened again.
  void BeginDelivery();
  void OnBoxDelivered();
  void OnDeliveryEnded();

  [[nodiscard]] bool IsReady() const { return _isReady; }
  [[nodiscard]] bool OnInventoryAnim() const { return _onInventoryAnim; }
  [[nodiscard]] ProductType GetProductType() const { return _productType; }
  [[nodiscard]] CollectibleBulkBehaviour* TruckBulk() const { return _truckBulk.Get(); }
  [[nodiscard]] CollectibleBulkBehaviour* InventoryBulk() const { return _inventoryBulk.Get(); }
  [[nodiscard]] RestaurantController* GetRestaurantController() const { return _restaurantController.Get(); }
  [[nodiscard]] std::size_t StockedBoxCount() const { return _stockedBoxes.size(); }
  [[nodiscard]] bool IsTextShown() const;
  /// The player's box stack of the product: coffee boxes for Coffee, hamburger boxes otherwise.
  [[nodiscard]] static TailStackBehaviour* PlayerBoxStack(const PlayerController& player, ProductType productType);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _resourceNeededText;
  ProductType _productType = ProductType::Burger;
  engine::Handle<CollectibleBulkBehaviour> _truckBulk;
  engine::Handle<BoxAreaBehaviour> _boxAreaBehaviour;

 private:
  void ReadStockFromPile();
  void CallTruck() const;
  /// The truck lesson of the catering tutorial, pointing at the cargo pile, until it is done.
  void StartTruckTutorial() const;

  std::vector<engine::Handle<Box>> _stockedBoxes;
  engine::Handle<CollectibleBulkBehaviour> _inventoryBulk;
  engine::Handle<RestaurantController> _restaurantController;
  engine::Handle<CateringTutorialManager> _cateringTutorialManager;
  engine::Handle<RestaurantInventorySoundBehaviour> _restaurantInventorySoundBehaviour;
  bool _isReady = false;
  bool _onInventoryAnim = false;
  engine::Tween _textTween;
  engine::ScopedConnection _levelDisposed;
  engine::ScopedConnection _boxSpended;
  engine::ScopedConnection _scatter;
};

}  // namespace airport
