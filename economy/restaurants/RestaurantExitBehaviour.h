// A restaurant's exit zone: the player walking out drops the boxes it carries.
#pragma once

#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

class PlayerController;
class RestaurantInventoryController;

/// While boxes fly into the stock nothing happens; otherwise the player's box stack of the product
/// is scattered on the floor and PlayerScatterObjectsPropagation is raised (also with an empty stack).
class RestaurantExitBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RestaurantExitBehaviour, "RestaurantExitBehaviour")

 public:
  RestaurantExitBehaviour() = default;
  RestaurantExitBehaviour(const RestaurantExitBehaviour& other)
      : engine::Component(other),
        _productType(other._productType),
        _restaurantInventoryController(other._restaurantInventoryController) {}

  /// The player walked out through a restaurant exit; every stock zone and box marker hears it.
  static inline engine::StaticEvent<> PlayerScatterObjectsPropagation;

  /// The player passed through: drops its boxes of the product on the floor and raises the
  /// propagation, also with no box carried (nothing while boxes fly into the stock).
  void OnPlayerExit(PlayerController& player);

  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  ProductType _productType = ProductType::Burger;
  engine::Handle<RestaurantInventoryController> _restaurantInventoryController;

 public:
  static void ResetStatics() { PlayerScatterObjectsPropagation.Clear(); }
  ENGINE_STATIC_RESET(RestaurantExitBehaviour, ResetStatics);
};

}  // namespace airport
