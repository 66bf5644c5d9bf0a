// The heads-up display's unlocked-area counter and the sprite that flies into it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace airport {

class UnlockedSpriteCoinAnimator;

/// Counts the saved opened buildings once, when created, and from then on only counts up: each
/// MoveUnlockedAreaSprite adds one when its sprite reaches the icon (1.2 s later, game time).
/// Flights that overlap share the one sprite, and its arrival adds one for each of them.
class UnlockedAreaElement final : public engine::Component {
  ENGINE_COMPONENT(UnlockedAreaElement, "UnlockedAreaElement")

 public:
  /// Writes the count as a plain integer into the text.
  void UpdateUnlockedAreaCount();
  /// Flies the sprite from the main camera's screen point of `worldPosition` to the icon.
  void MoveUnlockedAreaSprite(engine::Vector3 worldPosition);
  /// The icon the sprite flies to; null when the content names none.
  [[nodiscard]] engine::RectTransform* AreaImageRect() const;

  [[nodiscard]] std::int32_t AreaCount() const { return areaCount; }
  [[nodiscard]] const std::string& ShownText() const { return _shownText; }
  /// Flights started and not yet arrived.
  [[nodiscard]] std::int32_t FlightsUnderWay() const { return _flightsUnderWay; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Handle<engine::Text> _areaCountText;
  engine::Handle<engine::Image> _areaImage;
  engine::Handle<UnlockedSpriteCoinAnimator> _movingUnlockedAreaAnimator;
  engine::Handle<engine::RectTransform> _initialTransformRef;
  std::int32_t areaCount = 0;
  engine::Handle<engine::Camera> _camera;

 private:
  void OnSpriteArrived();

  std::string _shownText;
  std::int32_t _flightsUnderWay = 0;
};

}  // namespace airport
