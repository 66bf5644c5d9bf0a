// The interstitial chest's object: it falls next to the player, opens its lid and shows its banner.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace airport {

/// The lid's open rotation is taken from the lid as placed in the level content (Euler angles made
/// positive) when the chest is initialised; the lid is then closed. The banner is a world-space
/// canvas turned like the main camera. Game time, except where said.
class InterstitialChest final : public engine::Component {
  ENGINE_COMPONENT(InterstitialChest, "InterstitialChest")

 public:
  static constexpr float kDropHeight = 20.0f;
  static constexpr float kDropSpread = 1.5f;
  static constexpr float kLandingHeight = 0.4f;
  static constexpr float kFallSeconds = 0.5f;
  static constexpr float kLidSeconds = 0.5f;
  static constexpr float kBannerSeconds = 0.75f;

  /// The canvas for the main camera and turned like it; the open rotation read; the lid closed.
  void Initialize();
  /// The lid closed; the chest 20 units above the player (shifted by up to 1.5 on each horizontal
  /// axis), falling to height 0.4 in 0.5 s; then `onMoveComplete`.
  void StartMotion(std::function<void()> onMoveComplete);
  /// The lid to its open rotation in 0.5 s (InQuint); then `onChestOpened`.
  void OpenChest(std::function<void()> onChestOpened);
  /// The lid's local rotation to zero.
  void CloseChest();
  /// Where the chest starts its fall: above the player, shifted at random.
  [[nodiscard]] engine::Vector3 GetStartPos();
  /// The banner shown, its text growing from 0.1 to 1 in 0.75 s (OutBack).
  void StartTextAnimation();

  [[nodiscard]] engine::Vector3 TopOpenRotation() const { return _topOpenRot; }

  /// The banner's tweens end and the banner hides.
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _topTransform;
  engine::Handle<engine::GameObject> _canvas;
  engine::Handle<engine::GameObject> _textTransform;

 private:
  engine::Vector3 _topOpenRot{};
  engine::Tween _textTween;
};

}  // namespace airport
