// The animation, model and state parts of passengers.
#include "airport/stages/ProcessStatus.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/base/CharacterStateController.h"
#include "characters/base/LevelRoot.h"
#include "characters/passengers/PassengerAnimationController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerModelController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/PassengerStateController.h"
#include "characters/passengers/PassengerStates.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

namespace {
// Seconds passed as the fade for the eating and angry animation switches below.
constexpr float kPassengerFade = 0.1f;
constexpr float kSeatSlide = 0.25f;
constexpr float kTableSlide = 0.1f;
}  // namespace

void PassengerAnimationController::Awake() {
  CharacterAnimationController::Awake();
  // Set after the base Awake, so this draw has the last word. The upper bound is exclusive:
  // Range(0, 2) gives 0 or 1, so both poses are equally likely.
  DefaultIdle = GetWorld().Rng().Range(0, 2) == 1 ? std::string(BriefcaseIdle) : std::string(HappyIdle);
}

void PassengerAnimationController::PlayEating() { SwitchAnimationState(Eating, kPassengerFade); }

// Draws 0, 1 or 2 with equal odds; 2 takes the default branch, which plays Waving.
void PassengerAnimationController::PlayAngry() {
  switch (GetWorld().Rng().Range(0, 3)) {
    case 0: SwitchAnimationState(Angry, kPassengerFade); break;
    case 1: SwitchAnimationState(Yelling, kPassengerFade); break;
    default: SwitchAnimationState(Waving, kPassengerFade); break;
  }
}

void PassengerModelController::Awake() {
  CharacterModelController::Awake();
  if (!_dontInitializeOutfit) InitializeOutfit();
}

// Tests the higher bound first: a draw of 95 shows the second outfit, 85 the first, 40 neither,
// which makes 10, 10 and 80 in 100. Nothing here hides an outfit, so a second call could leave
// both showing.
void PassengerModelController::InitializeOutfit() {
  const int o = GetWorld().Rng().Range(0, 100);
  if (o >= 90) {
    EnableOutfit(_outfit2);
  } else if (o >= 80) {
    EnableOutfit(_outfit1);
    engine::SkinnedMeshRenderer* skin = _skin.Get();
    engine::SkinnedMeshRenderer* shorts = _skinWithShorts.Get();
    // Only the mesh is swapped; the renderer stays. With either renderer missing the outfit still
    // shows, on the unchanged skin.
    if (skin != nullptr && shorts != nullptr) skin->SetSharedMesh(shorts->SharedMesh());
  }
}

void PassengerModelController::EnableOutfit(const std::vector<engine::Handle<engine::GameObject>>& outfit) {
  for (const auto& part : outfit)
    if (engine::GameObject* go = part.Get()) go->SetActive(true);
}

void PassengerModelController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_briefcase", _briefcase);
  engine::Field(v, "_bag", _bag);
  engine::Field(v, "_suitcase", _suitcase);
  engine::Field(v, "_outfit1", _outfit1);
  engine::Field(v, "_outfit2", _outfit2);
  engine::Field(v, "_skin", _skin);
  engine::Field(v, "_skinWithShorts", _skinWithShorts);
  engine::Field(v, "_dontInitializeOutfit", _dontInitializeOutfit);
}

void PassengerStateController::Awake() {
  CharacterStateController::Awake();
  // The idle state reads this pointer on entering and leaving, and does nothing while it is null.
  Passenger = GetGameObject().GetComponent<PassengerController>();
}

void PassengerStateController::InitializeStates() {
  IdleState = std::make_unique<PassengerIdleState>();
  MoveState = std::make_unique<PassengerMoveState>();
}

// Tries a waiting seat first, then a restaurant seat, then plain idle. Both seat branches pause
// the agent, which would otherwise go on steering the transform the tweens move.
void PassengerIdleState::EnterState(CharacterStateController& controller) {
  PassengerController* passenger = controller.Passenger;
  if (passenger == nullptr) return;
  const auto& slot = passenger->CurrentPlaceLocationData();
  if (passenger->CurrentProcessStatus() == ProcessStatus::InWaitingArea && slot && slot->targetTransform != nullptr) {
    if (auto* movement = passenger->GetPassengerMovementController()) movement->PauseAI();
    if (auto* animation = passenger->GetPassengerAnimationController()) animation->PlaySitting();
    engine::Transform& t = passenger->GetTransform();
    // Read before the slide changes the height, since ExitState puts the passenger back at this
    // value.
    _initialPosY = t.Position().y;
    // Keeps the world pose under the new parent, so the local tweens to zero start from where the
    // passenger stands instead of jumping to the seat.
    t.SetParent(slot->targetTransform, true);
    _posTween.Kill();
    _rotTween.Kill();
    _posTween = engine::TweenLocalMove(t, engine::Vector3{}, kSeatSlide);
    _rotTween = engine::TweenLocalRotate(t, engine::Quaternion::Identity(), kSeatSlide);
    return;
  }
  engine::Vector3 seatPosition;
  engine::Quaternion seatRotation;
  RestaurantCustomerBehaviour* customer = passenger->GetRestaurantCustomerBehaviour();
  if (customer != nullptr && customer->TryGetSeatPose(seatPosition, seatRotation)) {
    if (auto* movement = passenger->GetPassengerMovementController()) movement->PauseAI();
    if (auto* animation = passenger->GetPassengerAnimationController()) animation->PlaySitting();
    engine::Transform& t = passenger->GetTransform();
    _initialPosY = t.Position().y;
    _posTween.Kill();
    _rotTween.Kill();
    _posTween = engine::TweenMove(t, seatPosition, kTableSlide);
    engine::Handle<PassengerController> seated = passenger;
    // Both tweens last 0.1 s, so the end of the rotation also marks the end of the move. The
    // callback holds a handle and looks the parts up again, because the passenger may be gone by
    // then.
    _rotTween = engine::TweenRotate(t, seatRotation, kTableSlide).OnComplete([seated] {
      PassengerController* p = seated.Get();
      if (p == nullptr) return;
      if (auto* animation = p->GetPassengerAnimationController()) {
        animation->ToggleCarrying(false);
        animation->PlayEating();
      }
      if (RestaurantCustomerBehaviour* c = p->GetRestaurantCustomerBehaviour()) c->OnSittingTheTable();
    });
    return;
  }
  if (auto* animation = passenger->GetPassengerAnimationController()) animation->PlayIdle();
}

// Runs after each kind of idle, seated or not, and resumes the agent in all of them. The
// remembered height is not cleared, so after a plain idle it is still the one stored at the last
// sitting, or 0.
void PassengerIdleState::ExitState(CharacterStateController& controller) {
  PassengerController* passenger = controller.Passenger;
  if (passenger == nullptr) return;
  if (auto* movement = passenger->GetPassengerMovementController()) movement->ContinueAI();
  ReturnToLevelAtHeight(passenger->GetTransform(), _initialPosY);
  _posTween.Kill();
  _rotTween.Kill();
}

}  // namespace airport
