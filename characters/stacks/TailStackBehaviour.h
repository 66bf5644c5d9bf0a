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
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "foundation/pool/ObjectName.h"

namespace engine {
class TailSway;
}  // namespace engine

namespace airport {

/// One piece of a stack; its model sits inside it in the content.
class StackPieceBehaviour : public engine::Component {
  ENGINE_COMPONENT(StackPieceBehaviour, "StackPieceBehaviour")

 public:
  /// The model object's transform; the piece's own when the content names none.
  [[nodiscard]] engine::Transform& ModelTransform() const {
    engine::GameObject* model = _modelTransform.Get();
    return model != nullptr ? model->GetTransform() : GetTransform();
  }
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_modelTransform", _modelTransform); }
  /// The first component of type T on the piece's own object, else on its model's object.
  template <class T>
  [[nodiscard]] T* PieceComponent() const {
    if (T* own = GetGameObject().GetComponent<T>()) return own;
    engine::GameObject* model = _modelTransform.Get();
    return model != nullptr ? model->GetComponent<T>() : nullptr;
  }

 private:
  engine::Handle<engine::GameObject> _modelTransform;
};

/// A piece whose model renderer is named in the content (bags and goods change its look).
class StackPieceRendererBehaviour : public StackPieceBehaviour {
 public:
  [[nodiscard]] engine::Renderer* Renderer() const { return _renderer.Get(); }
  void VisitFields(engine::FieldVisitor& v) override {
    StackPieceBehaviour::VisitFields(v);
    engine::Field(v, "_renderer", _renderer);
  }

 protected:
  StackPieceRendererBehaviour() = default;
  StackPieceRendererBehaviour(const StackPieceRendererBehaviour&) = default;

 private:
  engine::Handle<engine::Renderer> _renderer;
};

/// A bag piece of the baggage stack.
class StackPieceBaggageBehaviour final : public StackPieceRendererBehaviour {
  ENGINE_COMPONENT(StackPieceBaggageBehaviour, "StackPieceBaggageBehaviour")
};

/// A goods piece of a goods stack.
class StackPieceStoreItemBehaviour final : public StackPieceRendererBehaviour {
  ENGINE_COMPONENT(StackPieceStoreItemBehaviour, "StackPieceStoreItemBehaviour")
};

/// Pieces 0..CurrentStackIndex() are shown (a piece added with a delay once the delay ends), the
/// others hidden. Pieces are found under the stack when it is created, bottom first, each the child
/// of the one below; with a gap above 0.005 each piece but the first sits that high above its parent.
/// A stack whose content has no pieces counts up to `_stackPieceCount` without showing anything.
///
/// Objects flying in or out are pooled copies animated by transform tweens on the scaled clock; a
/// flown-in piece shows after a real-time delay of JumpTweenDur + VacuumTweenDur.
class TailStackBehaviour : public engine::Component {
 public:
  static constexpr float kJumpTweenDur = 0.45f;
  static constexpr float kVacuumTweenDur = 0.35f;
  /// The wait between two throws of DecreaseAllStack, scaled seconds.
  static constexpr float kThrowInterval = 0.15f;
  /// After a scatter the tickets (or the baggage) show again this many real seconds later.
  static constexpr float kScatterReturnDelay = 0.25f;

  /// Length of the first leg of a fly-in and of a throw-out jump, seconds.
  float JumpTweenDur = kJumpTweenDur;
  /// Length of the suck-in leg of a fly-in, seconds.
  float VacuumTweenDur = kVacuumTweenDur;

  [[nodiscard]] std::int32_t MaxStackIndex() const { return _maxStackIndex; }
  [[nodiscard]] std::int32_t CurrentStackIndex() const { return _currentStackIndex; }
  [[nodiscard]] bool CanIncrease() const { return _currentStackIndex < _maxStackIndex; }
  [[nodiscard]] bool CanDecrease() const { return _currentStackIndex >= 0; }
  [[nodiscard]] const std::vector<StackPieceBehaviour*>& StackPieces() const { return _stackPieces; }
  [[nodiscard]] bool IsTailAnimatorEnabled() const { return _tailAnimatorOn; }
  /// True from the start of a fly-in until its suck-in ends.
  [[nodiscard]] bool IsAnimPlaying() const { return _isAnimPlaying; }
  [[nodiscard]] ObjectName StackPieceName() const { return _stackPieceName; }
  void StackPieceGap(float gap) { _stackPieceGap = gap; }

  /// The one place that moves the index: up shows the new piece (after `delay` s of real time
  /// when above 0.01) and switches the sway on unless toggled by hand; down hides the top piece and
  /// switches the sway off when the last one goes. Callers test CanIncrease / CanDecrease.
  void UpdateStack(bool isIncrease, float delay);
  /// Adds a piece at once and runs `onStackIncrease`; a full stack does neither.
  void IncreaseStack(const std::function<void()>& onStackIncrease);
  /// Flies `collectedObject` into the stack: a jump out to a random point 2..3 above and within 3
  /// around the stack (JumpTweenDur, out-sine, spinning), then under `parent` (the player when
  /// null) a suck-in to (0, 1, 0) shrinking to 0.7 (VacuumTweenDur + 0.1); then the object goes
  /// back to the pool (hidden when no pool) at its first scale and `callback` runs. When there is
  /// room the index goes up at once and the new piece shows JumpTweenDur + VacuumTweenDur later;
  /// a full stack still plays the flight and calls back.
  void IncreaseStack(engine::GameObject* collectedObject, std::function<void()> callback,
                     engine::Transform* parent = nullptr);
  /// Jumps `collectedObject` onto the next piece's place (JumpTweenDur + 0.1), then returns it to
  /// the pool and runs `callback`; the piece shows JumpTweenDur later when there is room.
  void IncreaseStackJump(engine::GameObject* collectedObject, std::function<void()> callback);
  /// Hides the top piece at once and runs `onStackDecrease`; an empty stack does neither.
  void DecreaseStack(const std::function<void()>& onStackDecrease);
  /// Hides the top piece and throws a pooled `_stackPieceName` copy from its place to `jumpPos`
  /// (height 1, JumpTweenDur); at the landing the copy hides and `onMovementComplete(jumpPos)` runs.
  /// Nothing on an empty stack.
  virtual void DecreaseStack(engine::Vector3 jumpPos, std::function<void(engine::Vector3)> onMovementComplete);
  /// Throws every piece shown now, one each kThrowInterval of scaled time (the first at once), then
  /// runs `onLastJumpComplete` one interval after the last throw.
  void DecreaseAllStack(engine::Vector3 jumpPos, std::function<void(engine::Vector3)> onMovementComplete,
                        std::function<void()> onLastJumpComplete);
  /// Hides every piece at once.
  void DecreaseAllStack(const std::function<void()>& onStackDecrease);
  /// Drops everything carried on the floor as pooled scatter copies (a store stack picks each
  /// copy's kind from its model's name), empties the stack and the saved goods count, and 0.25 s of
  /// real time later shows the player's baggage again (baggage carried) or unpacks its tickets.
  void ScatterObjects(bool isStoreTailStack);
  /// Drops a scatter copy of the top piece; the count does not change.
  void ScatterTopObject();
  /// Hides everything, then shows RestoreIteration pieces from the bottom.
  virtual void Restore();
  void ToggleTailAnimator(bool isEnabled);
  /// Every renderer under the stack on or off; the count does not change.
  void ToggleRenderers(bool isEnabled);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  float _stackPieceGap = 0.075f;
  ObjectName _stackPieceName = ObjectName::TicketModel;
  ObjectName _scatterObjectName = ObjectName::TicketModel;
  bool _manualAnimatorToggle = false;
  std::int32_t _stackPieceCount = 50;

 protected:
  TailStackBehaviour() = default;
  TailStackBehaviour(const TailStackBehaviour& other)
      : engine::Component(other),
        _stackPieceGap(other._stackPieceGap),
        _stackPieceName(other._stackPieceName),
        _scatterObjectName(other._scatterObjectName),
        _manualAnimatorToggle(other._manualAnimatorToggle),
        _stackPieceCount(other._stackPieceCount) {}

  std::int32_t RestoreIteration = 0;
  std::vector<engine::Renderer*> StackPieceRenderers;

  /// The world position of piece `index` (the stack's own position when there is no such piece).
  [[nodiscard]] engine::Vector3 PiecePosition(std::int32_t index) const;
  /// Puts a flown object back: into the pool when there is one, else hidden.
  static void ReturnFlyer(engine::GameObject& flyer);

 private:
  void ShowPiece(std::int32_t index, bool shown);
  static void EndFlyIn(engine::Handle<TailStackBehaviour> self, engine::Handle<engine::GameObject> flyer,
                       engine::Vector3 scale, std::function<void()> callback);

  std::vector<StackPieceBehaviour*> _stackPieces;
  engine::TailSway* _tailAnimator = nullptr;
  bool _tailAnimatorOn = false;
  bool _isAnimPlaying = false;
  std::int32_t _maxStackIndex = -1;
  std::int32_t _currentStackIndex = -1;
};

}  // namespace airport
