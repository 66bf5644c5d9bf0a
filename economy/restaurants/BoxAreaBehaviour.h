// A floor marker under a box pile: lights up green where the player should go next.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace airport {

/// A restaurant has two: the cargo pile's (`_firstArea`) and the stock pile's. The truck's arrival
/// lights the cargo marker; taking the cargo turns it white and lights the stock marker; the
/// delivery turns that white; walking out through the exit turns both white.
class BoxAreaBehaviour final : public engine::Component {
  ENGINE_COMPONENT(BoxAreaBehaviour, "BoxAreaBehaviour")

 public:
  BoxAreaBehaviour() = default;
  BoxAreaBehaviour(const BoxAreaBehaviour& other)
      : engine::Component(other), _otherBoxAreaBehaviour(other._otherBoxAreaBehaviour), _firstArea(other._firstArea) {}

  /// White becomes green, anything else white (0.1 s).
  void PlayPointer();
  /// White (0.1 s); the cargo marker then lights the stock marker.
  void CollectCargos();
  /// White (0.1 s).
  void ResetPointers();
  void Dispose() { _colorTween.Kill(); }

  [[nodiscard]] engine::Color CurrentColor() const { return _currentColor; }
  [[nodiscard]] bool IsFirstArea() const { return _firstArea; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _colorTween.Kill(); }
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<BoxAreaBehaviour> _otherBoxAreaBehaviour;
  bool _firstArea = false;

 private:
  void TweenTo(engine::Color color);

  engine::Color _currentColor{1, 1, 1, 1};
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::Tween _colorTween;
  engine::ScopedConnection _levelDisposed;
  engine::ScopedConnection _scatter;
};

}  // namespace airport
