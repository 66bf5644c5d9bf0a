#include "characters/stacks/TailStackBehaviour.h"

#include "engine/anim/TailSway.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void TailStackBehaviour::Awake() {
  engine::GameObject& go = GetGameObject();
  _stackPieces = go.GetComponentsInChildren<StackPieceBehaviour>(true);
  StackPieceRenderers = go.GetComponentsInChildren<engine::Renderer>(true);
  _tailAnimator = go.GetComponent<engine::TailSway>();
  _maxStackIndex = _stackPieces.empty() ? _stackPieceCount - 1 : static_cast<std::int32_t>(_stackPieces.size()) - 1;
  for (std::size_t i = 0; i < _stackPieces.size(); ++i) {
    engine::GameObject& piece = _stackPieces[i]->GetGameObject();
    piece.SetActive(false);
    if (i == 0 || _stackPieceGap <= 0.005f) continue;
    engine::Vector3 local = piece.GetTransform().LocalPosition();
    local.y = _stackPieceGap;
    piece.GetTransform().SetLocalPosition(local);
  }
}

void TailStackBehaviour::ShowPiece(std::int32_t index, bool shown) {
  if (index < 0 || static_cast<std::size_t>(index) >= _stackPieces.size()) return;
  _stackPieces[static_cast<std::size_t>(index)]->GetGameObject().SetActive(shown);
}

void TailStackBehaviour::UpdateStack(bool isIncrease, float delay) {
  if (!isIncrease) {
    ShowPiece(_currentStackIndex, false);
    --_currentStackIndex;
    if (_currentStackIndex < 0) ToggleTailAnimator(false);
    return;
  }
  ++_currentStackIndex;
  if (!_manualAnimatorToggle) ToggleTailAnimator(true);
  if (delay <= 0.01f) {
    ShowPiece(_currentStackIndex, true);
    return;
  }
  // The piece belongs to this index only while the index still reaches it when the delay ends.
  engine::Handle<TailStackBehaviour> self(this);
  const std::int32_t index = _currentStackIndex;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(delay, [self, index] {
    if (TailStackBehaviour* stack = self.Get(); stack != nullptr && index <= stack->_currentStackIndex)
      stack->ShowPiece(index, true);
  });
}

void TailStackBehaviour::IncreaseStack(const std::function<void()>& onStackIncrease) {
  if (!CanIncrease()) return;
  UpdateStack(true, 0);
  if (onStackIncrease) onStackIncrease();
}

void TailStackBehaviour::DecreaseStack(const std::function<void()>& onStackDecrease) {
  if (!CanDecrease()) return;
  UpdateStack(false, 0);
  if (onStackDecrease) onStackDecrease();
}

void TailStackBehaviour::DecreaseAllStack(const std::function<void()>& onStackDecrease) {
  for (std::int32_t n = _currentStackIndex + 1; n > 0; --n) DecreaseStack(onStackDecrease);
}

void TailStackBehaviour::Restore() {
  _currentStackIndex = -1;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(_stackPieces.size()); ++i) ShowPiece(i, false);
  for (std::int32_t i = 0; i < RestoreIteration; ++i) UpdateStack(true, 0);
}

void TailStackBehaviour::ToggleTailAnimator(bool isEnabled) {
  _tailAnimatorOn = isEnabled;
  if (_tailAnimator != nullptr) _tailAnimator->SetEnabled(isEnabled);
}

void TailStackBehaviour::ToggleRenderers(bool isEnabled) {
  for (engine::Renderer* renderer : StackPieceRenderers)
    if (renderer != nullptr) renderer->SetEnabled(isEnabled);
}

void TailStackBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_stackPieceGap", _stackPieceGap);
  engine::Field(v, "_manualAnimatorToggle", _manualAnimatorToggle);
  engine::Field(v, "_stackPieceCount", _stackPieceCount);
}

}  // namespace airport
