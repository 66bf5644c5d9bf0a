// Customer order bubbles and their manager.
#include <algorithm>

#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/feedback/CustomerBubbleManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace airport {

// Leaves the camera and canvas pointers, the shown flag and the first size at their defaults. They
// are runtime state that Awake and ToggleCanvas set on the copy itself; copied raw pointers would
// still lead to the source's canvas.
CustomerBubbleBehaviour::CustomerBubbleBehaviour(const CustomerBubbleBehaviour& other)
    : engine::Component(other),
      _canvas(other._canvas),
      _productImg(other._productImg),
      _productImgRectTransform(other._productImgRectTransform),
      _hamburgerSprite(other._hamburgerSprite),
      _coffeeSprite(other._coffeeSprite),
      _donutSprite(other._donutSprite),
      _freeShopSprite(other._freeShopSprite),
      _clothingStoreSprite(other._clothingStoreSprite),
      _alcoholSprite(other._alcoholSprite),
      _perfumeSprite(other._perfumeSprite),
      _chocolateSprite(other._chocolateSprite),
      _pantSprite(other._pantSprite),
      _tShirtSprite(other._tShirtSprite),
      _shoesSprite(other._shoesSprite),
      _anotherShirtSprite(other._anotherShirtSprite) {}

// Has to run before the first order is shown or hidden: it records the image size that
// ToggleCanvas(false) restores, and the burger case overwrites that size.
void CustomerBubbleBehaviour::Awake() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (engine::Canvas* canvas = _canvas.Get()) {
    canvas->SetWorldCamera(camera);
    _canvasTransform = &canvas->GetTransform();
  }
  // Without a main camera this stays null, and UpdateRotation then leaves the canvas as it is.
  _camTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
  if (engine::RectTransform* rect = _productImgRectTransform.Get()) _initialSizeDelta = rect->SizeDelta();
}

// Listing follows the component's enabled state, not the bubble's visibility: a hidden bubble
// stays listed, and UpdateRotation returns early for it.
void CustomerBubbleBehaviour::OnEnable() { CustomerBubbleManager::AddBubbleBehaviour(this); }
void CustomerBubbleBehaviour::OnDisable() { CustomerBubbleManager::RemoveBubbleBehaviour(this); }

void CustomerBubbleBehaviour::Show(const std::string& sprite) {
  if (engine::Image* image = _productImg.Get()) image->SetSprite(sprite);
  ToggleCanvas(true);
}

void CustomerBubbleBehaviour::EnableRestaurantCustomerBubble(RestaurantBubbleType restaurantType) {
  switch (restaurantType) {
    case RestaurantBubbleType::Donut: Show(_donutSprite); return;
    case RestaurantBubbleType::Coffee: Show(_coffeeSprite); return;
    // Only this case changes the image size, and Show doesn't set it back. Hide the bubble between
    // orders, or the next sprite is drawn at the burger's size.
    case RestaurantBubbleType::Burger:
      if (engine::RectTransform* rect = _productImgRectTransform.Get())
        rect->SetSizeDelta(engine::Vector2{0.5f, 0.458f});
      Show(_hamburgerSprite);
      return;
  }
  // Reached only by a value outside the three cases; the bubble opens with whatever sprite the
  // image already has.
  ToggleCanvas(true);
}

void CustomerBubbleBehaviour::EnableStoreCustomerBubble(StoreType storeType) {
  // Every value other than FreeShop gets the clothing store sprite.
  Show(storeType == StoreType::FreeShop ? _freeShopSprite : _clothingStoreSprite);
}

void CustomerBubbleBehaviour::EnableStoreItemCustomerBubble(StoreItemType storeItemType) {
  switch (storeItemType) {
    case StoreItemType::AlcoholBottle: Show(_alcoholSprite); return;
    case StoreItemType::Chocolate: Show(_chocolateSprite); return;
    case StoreItemType::PerfumeBottle: Show(_perfumeSprite); return;
    case StoreItemType::Tshirt: Show(_tShirtSprite); return;
    case StoreItemType::Pants: Show(_pantSprite); return;
    case StoreItemType::Shoes: Show(_shoesSprite); return;
    case StoreItemType::HangTshirt: Show(_anotherShirtSprite); return;
  }
  ToggleCanvas(true);  // any other value: no sprite
}

void CustomerBubbleBehaviour::ToggleCanvas(bool isEnabled) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(isEnabled);
  // Set even when no canvas is bound, so IsCanvasEnabled reports the last request rather than the
  // canvas's own state.
  _isCanvasEnabled = isEnabled;
  if (!isEnabled)
    if (engine::RectTransform* rect = _productImgRectTransform.Get()) rect->SetSizeDelta(_initialSizeDelta);
}

void CustomerBubbleBehaviour::UpdateRotation() {
  if (!_isCanvasEnabled || _camTransform == nullptr || _canvasTransform == nullptr) return;
  // Copying the rotation keeps the canvas parallel to the camera's view plane wherever it stands,
  // which aiming it at the camera's position would not do.
  _canvasTransform->SetRotation(_camTransform->Rotation());
}

void CustomerBubbleBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_canvas", _canvas);
  engine::Field(v, "_productImg", _productImg);
  engine::Field(v, "_productImgRectTransform", _productImgRectTransform);
  engine::Field(v, "_hamburgerSprite", _hamburgerSprite);
  engine::Field(v, "_coffeeSprite", _coffeeSprite);
  engine::Field(v, "_donutSprite", _donutSprite);
  engine::Field(v, "_freeShopSprite", _freeShopSprite);
  engine::Field(v, "_clothingStoreSprite", _clothingStoreSprite);
  engine::Field(v, "_alcoholSprite", _alcoholSprite);
  engine::Field(v, "_perfumeSprite", _perfumeSprite);
  engine::Field(v, "_chocolateSprite", _chocolateSprite);
  engine::Field(v, "_pantSprite", _pantSprite);
  engine::Field(v, "_tShirtSprite", _tShirtSprite);
  engine::Field(v, "_shoesSprite", _shoesSprite);
  engine::Field(v, "_anotherShirtSprite", _anotherShirtSprite);
}

// Scans the list before adding, so enabling a bubble again can't list it twice. Null is ignored.
void CustomerBubbleManager::AddBubbleBehaviour(CustomerBubbleBehaviour* bubbleBehaviour) {
  if (bubbleBehaviour == nullptr) return;
  for (const auto& h : _customerBubbleBehaviours)
    if (h.Get() == bubbleBehaviour) return;
  _customerBubbleBehaviours.emplace_back(bubbleBehaviour);
}

// Also drops entries whose bubble no longer exists, so dead handles don't pile up; passing null
// removes just those.
void CustomerBubbleManager::RemoveBubbleBehaviour(CustomerBubbleBehaviour* bubbleBehaviour) {
  std::erase_if(_customerBubbleBehaviours,
                [bubbleBehaviour](const auto& h) { return h.Get() == nullptr || h.Get() == bubbleBehaviour; });
}

void CustomerBubbleManager::Update() {
  // The interval comes from the visited fields, so zero or less is possible. Treating it as 1
  // avoids a modulo by zero and turns the bubbles every frame.
  const int frames = _invokeFrame > 0 ? _invokeFrame : 1;
  // With an interval of 5 the counter runs 1, 2, 3, 4, 0, so the first turn comes on the fifth
  // update and all bubbles turn in that same frame.
  _invokeCounter = (_invokeCounter + 1) % frames;
  if (_invokeCounter != 0) return;
  for (std::size_t i = 0; i < _customerBubbleBehaviours.size(); ++i)
    if (CustomerBubbleBehaviour* bubble = _customerBubbleBehaviours[i].Get()) bubble->UpdateRotation();
}

// Only the interval is exposed; the counter is runtime state and starts at 0.
void CustomerBubbleManager::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_invokeFrame", _invokeFrame); }

}  // namespace airport
