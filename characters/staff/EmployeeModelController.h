// A member of staff's model: the restaurant hats and skins it may wear.
#pragma once

#include <string>

#include "characters/base/CharacterModelController.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace airport {

class EmployeeModelController final : public CharacterModelController {
  ENGINE_COMPONENT(EmployeeModelController, "EmployeeModelController")

 public:
  EmployeeModelController() = default;
  EmployeeModelController(const EmployeeModelController& other) = default;

  /// Burger: the burger hat shows and the body takes the burger skin; Donut: the same with the
  /// donut pair; Coffee: no change. Parts not set are skipped.
  void UpdateModelForRestaurant(RestaurantBubbleType restaurantType);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::SkinnedMeshRenderer> _skinToBeReplaced;
  engine::Handle<engine::GameObject> _donutHat;
  std::string _donutSkin;  ///< a mesh name; empty when none
  engine::Handle<engine::GameObject> _burgerHat;
  std::string _burgerSkin;
};

}  // namespace airport
