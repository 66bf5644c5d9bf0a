// The order bubble over a restaurant or store customer: shows what it wants, turned toward the camera.
#pragma once

#include <string>

#include "characters/tickets/CollectibleType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace airport {

/// The sprites are sprite names set in content. The burger icon shrinks the image to 0.5 x 0.458;
/// hiding the bubble restores the image's first size for the next customer.
class CustomerBubbleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(CustomerBubbleBehaviour, "CustomerBubbleBehaviour")

 public:
  CustomerBubbleBehaviour() = default;
  CustomerBubbleBehaviour(const CustomerBubbleBehaviour& other);

  void EnableRestaurantCustomerBubble(RestaurantBubbleType restaurantType);
  void EnableStoreCustomerBubble(StoreType storeType);
  void EnableStoreItemCustomerBubble(StoreItemType storeItemType);
  void DisableCustomerBubble() { ToggleCanvas(false); }
  void ToggleCanvas(bool isEnabled);
  /// While shown, the canvas takes the camera's world rotation.
  void UpdateRotation();
  [[nodiscard]] bool IsCanvasEnabled() const { return _isCanvasEnabled; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::Image> _productImg;
  engine::Handle<engine::RectTransform> _productImgRectTransform;
  std::string _hamburgerSprite, _coffeeSprite, _donutSprite, _freeShopSprite, _clothingStoreSprite, _alcoholSprite,
      _perfumeSprite, _chocolateSprite, _pantSprite, _tShirtSprite, _shoesSprite, _anotherShirtSprite;

 private:
  void Show(const std::string& sprite);

  engine::Transform* _camTransform = nullptr;     ///< the main camera's, found when created
  engine::Transform* _canvasTransform = nullptr;  ///< the canvas object's
  bool _isCanvasEnabled = false;
  engine::Vector2 _initialSizeDelta{};
};

}  // namespace airport
