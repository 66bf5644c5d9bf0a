// Base of every carried stack: a chain of pieces placed in the content, switched on and off from the bottom up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class Renderer;
class TailSway;
}  // namespace engine

namespace airport {

/// One piece of a stack; its model sits inside it in the content.
class StackPieceBehaviour final : public engine::Component {
  ENGINE_COMPONENT(StackPieceBehaviour, "StackPieceBehaviour")

 public:
  /// The model object's transform; the piece's own when the content names none.
  [[nodiscard]] engine::Transform& ModelTransform() const {
    engine::GameObject* model = _modelTransform.Get();
    return model != nullptr ? model->GetTransform() : GetTransform();
  }
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_modelTransform", _modelTransform); }

 private:
  engine::Handle<engine::GameObject> _modelTransform;
};

/// Pieces 0..CurrentStackIndex() are shown (a piece added with a delay once the delay ends), the
/// others hidden. Pieces are found under the stack when it is created, bottom first, each the child
/// of the one below; with a gap above 0.005 each piece but the first sits that high above its parent.
/// A stack whose content has no pieces counts up to `_stackPieceCount` without showing anything.
class TailStackBehaviour : public engine::Component {
 public:
  static constexpr float JumpTweenDur = 0.45f;
  static constexpr float VacuumTweenDur = 0.35f;

  [[nodiscard]] std::int32_t MaxStackIndex() const { return _maxStackIndex; }
  [[nodiscard]] std::int32_t CurrentStackIndex() const { return _currentStackIndex; }
  [[nodiscard]] bool CanIncrease() const { return _currentStackIndex < _maxStackIndex; }
  [[nodiscard]] bool CanDecrease() const { return _currentStackIndex >= 0; }
  [[nodiscard]] const std::vector<StackPieceBehaviour*>& StackPieces() const { return _stackPieces; }
  [[nodiscard]] bool IsTailAnimatorEnabled() const { return _tailAnimatorOn; }

  /// The one place that moves the index: up shows the new piece (after `delay` s of real time
  /// when above 0.01) and switches the sway on unless toggled by hand; down hides the top piece and
  /// switches the sway off when the last one goes. Callers test CanIncrease / CanDecrease.
  void UpdateStack(bool isIncrease, float delay);
  /// Adds a piece at once and runs `onStackIncrease`; a full stack does neither.
  void IncreaseStack(const std::function<void()>& onStackIncrease);
  /// Hides the top piece at once and runs `onStackDecrease`; an empty stack does neither.
  void DecreaseStack(const std::function<void()>& onStackDecrease);
  /// Hides every piece at once.
  void DecreaseAllStack(const std::function<void()>& onStackDecrease);
  /// Hides everything, then shows RestoreIteration pieces from the bottom.
  virtual void Restore();
  void ToggleTailAnimator(bool isEnabled);
  /// Every renderer under the stack on or off; the count does not change.
  void ToggleRenderers(bool isEnabled);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  float _stackPieceGap = 0.075f;
  bool _manualAnimatorToggle = false;
  std::int32_t _stackPieceCount = 50;

 protected:
  TailStackBehaviour() = default;
  TailStackBehaviour(const TailStackBehaviour& other)
      : engine::Component(other),
        _stackPieceGap(other._stackPieceGap),
        _manualAnimatorToggle(other._manualAnimatorToggle),
        _stackPieceCount(other._stackPieceCount) {}

  std::int32_t RestoreIteration = 0;
  std::vector<engine::Renderer*> StackPieceRenderers;

 private:
  void ShowPiece(std::int32_t index, bool shown);

  std::vector<StackPieceBehaviour*> _stackPieces;
  engine::TailSway* _tailAnimator = nullptr;
  bool _tailAnimatorOn = false;
  std::int32_t _maxStackIndex = -1;
  std::int32_t _currentStackIndex = -1;
};

}  // namespace airport
