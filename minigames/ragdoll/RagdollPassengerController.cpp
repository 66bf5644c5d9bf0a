/*
 * Takes one passenger from waiting to held and then to seated or back to its place, handing its
 * body over between the animator, physics and tweens. OnPickedUp frees the limbs and starts the
 * lift, and FixedUpdate then pulls the held body towards the manager's TargetPos. OnSeated flies
 * it to a seat, while OnResetPassenger returns it to the position recorded in Awake. Both flights
 * end in SchedulePickedUpRelease, which tells listeners that nothing is held or moving any more.
 * The flags for held, resetting and seated decide whether the manager may pick it up.
 */
#include "minigames/ragdoll/RagdollPassengerController.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerEmojiesBehaviour.h"
#include "minigames/ragdoll/RagdollPassengerIndicatorController.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "ui/feedback/HapticController.h"

namespace airport {

namespace {
/// Units per second of the flight back to the return point.
constexpr float kReturnSpeed = 10.0f;
/// Height the held body rises to at full vertical speed.
constexpr float kHoldHeight = 5.0f;
/// The pull towards the target per second of physics time.
constexpr float kFollowRate = 10.0f;
}  // namespace

void RagdollPassengerController::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_pickUpRb", _pickUpRb);
  engine::Field(v, "_armatureRoot", _armatureRoot);
  engine::Field(v, "_textBubbleBehaviour", _textBubbleBehaviour);
}

// The carry, both flights and the seat ray work on this transform rather than on the root, so the
// root's position does not tell where a carried passenger is. The passenger's own transform stands
// in when no body is set.
engine::Transform& RagdollPassengerController::HeldBody() const {
  if (engine::Rigidbody* body = _pickUpRb.Get()) return body->GetTransform();
  return const_cast<RagdollPassengerController*>(this)->GetTransform();
}

void RagdollPassengerController::Awake() {
  if (auto* indicator = GetGameObject().GetComponentInChildren<RagdollPassengerIndicatorController>(true))
    _indicator = *indicator;
  if (auto* emojies = GetGameObject().GetComponent<RagdollPassengerEmojiesBehaviour>()) _emojies = *emojies;
  // Taken once, so the passenger has to stand at its waiting place by now; a failed drop brings it
  // back to this point.
  _returnPosition = HeldBody().Position();
}

void RagdollPassengerController::SetMarker(bool shown) {
  RagdollPassengerIndicatorController* indicator = _indicator.Get();
  if (indicator == nullptr) return;
  if (shown)
    indicator->ActivateIndicator();
  else
    indicator->DeactivateIndicator();
}

void RagdollPassengerController::Start() { ChooseSeatFlag(); }

void RagdollPassengerController::OnDisable() { ToggleRagdoll(false); }

void RagdollPassengerController::ChooseSeatFlag() {
  VehicleSeatManager* seats = VehicleSeatManager::Instance();
  if (seats == nullptr) return;
  std::vector<VehicleSeatType> candidates =
      seats->GetAvailableSeatTypes(VehicleSeatBehaviour::GetAllPassengerFlags(*this));
  // None is not a seat a passenger can ask for. If nothing else is left, the type and the bubble
  // text stay as they were.
  std::erase(candidates, VehicleSeatType::None);
  if (candidates.empty()) return;
  // Relies on Range leaving out its upper bound: three candidates must give an index from 0 to 2.
  RagdollPassengerSeatType =
      candidates[static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(candidates.size())))];
  _passengerSeatName = VehicleSeatBehaviour::GetFlagName(RagdollPassengerSeatType);
  if (TextBubbleBehaviour* bubble = _textBubbleBehaviour.Get()) bubble->SetText(_passengerSeatName);
}

// Animator and free physics exclude each other, as both would pose the same limbs. On the way into
// ragdoll the limbs' velocities are cleared so they start from rest; the held body is skipped
// because it stays kinematic.
void RagdollPassengerController::ToggleRagdoll(bool isRagdoll) {
  ToggleAnimator(!isRagdoll);
  ToggleKinematic(!isRagdoll);
  if (!isRagdoll) return;
  if (engine::GameObject* root = _armatureRoot.Get())
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true))
      if (body != _pickUpRb.Get()) body->SetVelocity(engine::Vector3{});
}

void RagdollPassengerController::ToggleAnimator(bool isEnabled) {
  if (engine::Animator* animator = GetGameObject().GetComponentInChildren<engine::Animator>(true))
    animator->SetEnabled(isEnabled);
}

// The held body is kinematic in both modes, since FixedUpdate and the tweens set its position
// directly; the flag affects the other bodies.
void RagdollPassengerController::ToggleKinematic(bool isKinematic) {
  if (engine::GameObject* root = _armatureRoot.Get())
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true))
      body->SetKinematic(body == _pickUpRb.Get() ? true : isKinematic);
}

void RagdollPassengerController::OnPickedUp() {
  ToggleRagdoll(true);
  SetMarker(true);
  if (OnPassengerPickedUp.HasSubscribers()) OnPassengerPickedUp.Raise();
  _isPickedUp = true;
  if (TextBubbleBehaviour* bubble = _textBubbleBehaviour.Get()) bubble->Disabled();
  _verticalSpeed = 0;
  // An earlier lift must not go on writing the same value. The new one runs from 0 to 1 in 0.75 s,
  // and FixedUpdate multiplies it by kHoldHeight: at 0.5 the body is at y 2.5.
  _verticalSpeedTween.Kill();
  _verticalSpeedTween =
      engine::TweenSystem::Of(GetWorld())
          .To<float>(
              *this, [this] { return _verticalSpeed; }, [this](float value) { _verticalSpeed = value; }, 1.0f, 0.75f)
          .SetClock(engine::TweenClock::Scaled);
}

void RagdollPassengerController::FixedUpdate() {
  if (!_isPickedUp) return;
  RagdollMiniGameManager* manager = RagdollMiniGameManager::Instance();
  if (manager == nullptr) return;
  engine::Transform& body = HeldBody();
  const engine::Vector3 position = body.Position();
  const engine::Vector3 target = manager->TargetPos;
  // The share of the remaining x and z gap closed in each step. With a step of 0.02 s it is 0.2,
  // so a body at x 0 with its target at 10 moves to 2 and then to 3.6. A step longer than 0.1 s
  // would overshoot. The height ignores the target and comes from the lift alone.
  const float k = kFollowRate * GetWorld().Time().fixedDeltaTime;
  body.SetPosition(engine::Vector3{position.x + (target.x - position.x) * k, kHoldHeight * _verticalSpeed,
                                   position.z + (target.z - position.z) * k});
}

VehicleSeatBehaviour* RagdollPassengerController::TryGetSeat() const {
  // The ray starts one unit below the held body, at y 4 when it is carried at 5, and goes straight
  // down. The first hit decides: anything lying over the seat without a seat component gives null.
  const engine::Vector3 origin = HeldBody().Position() - engine::Vector3{0, 1, 0};
  const auto hit = engine::PhysicsSystem::Of(const_cast<RagdollPassengerController*>(this)->GetWorld())
                       .Raycast(origin, engine::Vector3{0, -1, 0});
  if (!hit || hit->collider == nullptr) return nullptr;
  return hit->collider->GetGameObject().GetComponent<VehicleSeatBehaviour>();
}

void RagdollPassengerController::OnSeated(engine::Transform* seatTransform, bool isRightSeat,
                                          std::function<void()> callback) {
  RagdollMiniGameManager* manager = RagdollMiniGameManager::Instance();
  // Listed as animating until the landing callback takes it off again, which holds back the
  // release event while it flies.
  if (manager != nullptr) manager->AddToPassengersAnimating(this);
  _verticalSpeedTween.Kill();
  if (engine::Collider* collider = GetGameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  _isPickedUp = false;
  _isSeated = true;
  SetMarker(false);
  if (seatTransform == nullptr) return;
  GetTransform().SetParent(seatTransform, true);
  engine::Transform& body = HeldBody();
  // Read once, so the flight aims at where the seat is now and does not follow a seat that moves
  // during it.
  const engine::Vector3 seatPoint = seatTransform->Position();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  const engine::Handle<RagdollPassengerController> self(*this);
  // The moves take 0.45 s to a point above the seat and 0.75 s down onto it, 1.2 s together. The
  // tilt is joined to the descent and is over before it ends.
  seq = tweens.NewSequence();
  seq.SetClock(engine::TweenClock::Fixed);
  engine::Vector3 tilted = body.Rotation().EulerAngles();
  tilted.x -= kSeatedTilt;
  seq.Append(engine::TweenMove(body, seatPoint + engine::Vector3{0, 3, -1}, 0.45f));
  seq.Append(engine::TweenMove(body, seatPoint, 0.75f).OnComplete([self, isRightSeat, callback = std::move(callback)] {
    RagdollPassengerController* passenger = self.Get();
    if (passenger == nullptr) return;
    HapticController::StartMediumHaptic();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
      pool->SpawnObject(ObjectName::RagdollPassengerMoneyParticle,
                        passenger->HeldBody().Position() + engine::Vector3{0, 1, 0}, engine::Quaternion::Identity(),
                        &pool->GetTransform());
    if (callback) callback();
    if (OnPassengerSeated.HasSubscribers()) OnPassengerSeated.Raise();
    // Has to happen before the release check, which the end of the sequence schedules 0.2 s later
    // and which gives up while a passenger is still listed.
    if (RagdollMiniGameManager* m = RagdollMiniGameManager::Instance()) m->RemoveFromPassengersAnimating(passenger);
    // Freezes the limbs as they landed. ToggleRagdoll(false) would also turn the animator back on
    // and replace that pose.
    passenger->ToggleKinematic(true);
    if (RagdollPassengerEmojiesBehaviour* emojies = passenger->_emojies.Get()) emojies->CallEmoji(isRightSeat);
  }));
  seq.Join(engine::TweenRotate(body, engine::Quaternion::Euler(tilted), 0.5f));
  seq.OnComplete([self] {
    if (RagdollPassengerController* passenger = self.Get()) passenger->SchedulePickedUpRelease(true);
  });
}

// The conditions are tested when the delay fires, so a passenger picked up within those 0.2 s
// suppresses the event. After a seating, a full vehicle suppresses it too; after a return,
// fullness is not tested. The call captures no passenger, so this one may be gone by then.
void RagdollPassengerController::SchedulePickedUpRelease(bool checkFull) {
  engine::TweenSystem::Of(GetWorld()).DelayedCall(0.2f, [checkFull] {
    RagdollMiniGameManager* manager = RagdollMiniGameManager::Instance();
    if (manager == nullptr || manager->HasPickedUpPassenger() || manager->IsPassengerAnimating()) return;
    if (checkFull)
      if (VehicleSeatManager* seats = VehicleSeatManager::Instance(); seats != nullptr && seats->IsVehicleFull())
        return;
    if (RagdollMiniGameManager::OnPassengerPickedUp.HasSubscribers())
      RagdollMiniGameManager::OnPassengerPickedUp.Raise(true);
  });
}

void RagdollPassengerController::OnResetPassenger(std::function<void()> callback) {
  _verticalSpeedTween.Kill();
  _isPickedUp = false;
  // Makes PickUpPassenger refuse this passenger until it has landed.
  _isResetting = true;
  SetMarker(false);
  engine::Transform& body = HeldBody();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  tweens.Kill(body);
  // Dividing by the speed keeps the pace the same from anywhere: 5 units take 0.5 s and 20 units
  // take 2 s.
  const float distance = (body.Position() - _returnPosition).Magnitude();
  const engine::Handle<RagdollPassengerController> self(*this);
  engine::TweenMove(body, _returnPosition, distance / kReturnSpeed)
      .SetClock(engine::TweenClock::Fixed)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, callback = std::move(callback)] {
        RagdollPassengerController* passenger = self.Get();
        if (passenger == nullptr) return;
        // The check runs 0.2 s later, by which time the callback below has cleared the manager's
        // held passenger; otherwise it would find one still held.
        passenger->SchedulePickedUpRelease(false);
        passenger->_isResetting = false;
        // The limbs stay loose during the flight, and the animator takes over again on arrival.
        passenger->ToggleRagdoll(false);
        passenger->ShowBubble();
        if (callback) callback();
      });
}

// Reuses the name chosen in Start, so a returned passenger still asks for the same kind of seat.
void RagdollPassengerController::ShowBubble() {
  TextBubbleBehaviour* bubble = _textBubbleBehaviour.Get();
  if (bubble == nullptr) return;
  bubble->GetGameObject().SetActive(true);
  bubble->SetText(_passengerSeatName);
}

// Stops the passenger where it is, whichever flight it is in. The seating flight is killed through
// seq; the return flight is not part of seq and is caught by the kill on the held body.
void RagdollPassengerController::ResetPassenger() {
  seq.Kill();
  _verticalSpeedTween.Kill();
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  tweens.Kill(GetTransform());
  tweens.Kill(HeldBody());
  _isPickedUp = false;
  _isResetting = false;
  SetMarker(false);
  ToggleRagdoll(false);
  ShowBubble();
}

void RagdollPassengerController::Dispose() { GetWorld().Destroy(GetGameObject()); }

}  // namespace airport
