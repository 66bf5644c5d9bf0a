#include "characters/base/CharacterAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "foundation/startup/ApplicationManager.h"

namespace airport {

namespace {
constexpr float kTransition = 0.1f;
constexpr float kSlowFps = 20.0f;
constexpr float kImmediate = 0.01f;
}  // namespace

CharacterAnimationController::CharacterAnimationController(const CharacterAnimationController& other)
    : engine::Component(other),
      DefaultIdle(other.DefaultIdle),
      _currentState(other._currentState),
      _useMeshAnimation(other._useMeshAnimation),
      _isCarrying(other._isCarrying) {}

void CharacterAnimationController::Awake() {
  if (_useMeshAnimation)
    _meshAnimationPlayer = GetGameObject().GetComponentInChildren<engine::MeshAnimationPlayer>(true);
  else
    _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void CharacterAnimationController::SwitchAnimationState(std::string_view newState, float transitionDur) {
  if (newState == _currentState) return;
  _currentState = newState;
  if (ApplicationManager::ApproximateFPS < kSlowFps) transitionDur = 0;
  if (_useMeshAnimation) {
    if (_meshAnimationPlayer == nullptr) return;
    if (transitionDur < kImmediate)
      _meshAnimationPlayer->Play(newState);
    else
      _meshAnimationPlayer->CrossFade(newState, transitionDur);
    return;
  }
  if (_animator == nullptr) return;
  if (transitionDur < kImmediate)
    _animator->Play(newState);
  else
    _animator->CrossFade(newState, transitionDur);
}

void CharacterAnimationController::PlayIdle() {
  SwitchAnimationState(_isCarrying ? CarryingIdle : std::string_view(DefaultIdle), kTransition);
}

void CharacterAnimationController::PlayMove() {
  if (_isCarrying)
    SwitchAnimationState(CarryingWalking, kTransition);
  else
    SwitchAnimationState(Walking, 0);
}

void CharacterAnimationController::PlayStandingWorking() { SwitchAnimationState(StandingWorking, kTransition); }
void CharacterAnimationController::PlaySittingWorking() { SwitchAnimationState(SittingWorking, kTransition); }
void CharacterAnimationController::PlaySitting() { SwitchAnimationState(Sitting, kTransition); }

void CharacterAnimationController::ToggleCarrying(bool isActive) {
  _isCarrying = isActive;
  if (_currentState == DefaultIdle)
    PlayIdle();
  else if (_currentState == Walking)
    PlayMove();
}

void CharacterAnimationController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_useMeshAnimation", _useMeshAnimation);
}

}  // namespace airport
