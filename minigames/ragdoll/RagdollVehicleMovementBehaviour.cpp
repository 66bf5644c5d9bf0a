/*
 * Plays a vehicle's departure once its seats are full, then ends the mini game. RunVehicle closes
 * the movable parts, and the end of that sequence calls StartVehicleShake, which turns on the
 * exhaust and starts the drive. When the drive completes, ResetVehicle puts the vehicle back and
 * EndMiniGame is called. With the constants below this takes 1 + 0.9 + 1.5 = 3.4 s. The heights
 * saved in OnEnable and the position saved in Start are what the closing and the reset return to.
 */
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

namespace {
constexpr float kOpenHeight = 15.0f;
constexpr float kOpenSeconds = 1.4f;
constexpr float kCloseSeconds = 0.9f;
constexpr float kCloseWaitSeconds = 1.0f;
constexpr float kDriveDistance = 30.0f;
constexpr float kDriveSpeed = 20.0f;
constexpr float kShakeSeconds = 1.0f;
}  // namespace

void RagdollVehicleMovementBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_exhaustParticle", _exhaustParticle);
  engine::Field(v, "_busOpenStuffs", _busOpenStuffs);
}

void RagdollVehicleMovementBehaviour::OnEnable() {
  _busOpenStuffFirstPos.clear();
  // The heights are read afresh on each enable, so the parts should be closed at that moment. An
  // empty entry still adds a 0, which keeps both lists matched by index.
  for (const auto& part : _busOpenStuffs)
    _busOpenStuffFirstPos.push_back(part.Get() != nullptr ? part.Get()->GetTransform().Position().y : 0.0f);
  if (MiniGame* game = GetGameObject().GetComponentInParent<MiniGame>(true)) _miniGame = *game;
  VehicleSeatManager::VehicleFullPropagation.Add(*this, &RagdollVehicleMovementBehaviour::RunVehicle);
}

void RagdollVehicleMovementBehaviour::OnDisable() {
  VehicleSeatManager::VehicleFullPropagation.Remove(*this, &RagdollVehicleMovementBehaviour::RunVehicle);
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
}

void RagdollVehicleMovementBehaviour::Start() { _defaultPos = GetTransform().Position(); }

void RagdollVehicleMovementBehaviour::SetExhaust(bool on) {
  if (engine::GameObject* exhaust = _exhaustParticle.Get()) exhaust->SetActive(on);
}

// A vehicle with no environment manager above it counts as not being a bus, so it drives off
// without the shake.
bool RagdollVehicleMovementBehaviour::IsBus() const {
  const auto* environment = GetGameObject().GetComponentInParent<VehicleEnvironmentManager>(true);
  return environment != nullptr && environment->GetVehicleEnvironment() == VehicleEnvironment::Bus;
}

void RagdollVehicleMovementBehaviour::OpenBusStuff() {
  // The target is a world height, so all parts end at y = 15 wherever they started.
  for (const auto& part : _busOpenStuffs)
    if (engine::GameObject* go = part.Get()) engine::TweenMoveY(go->GetTransform(), kOpenHeight, kOpenSeconds);
  _isVehicleStuffOpened = true;
}

// A callback also brings a pause: the parts then move from 1.0 s to 1.9 s and the callback
// follows. Without one they move from 0 to 0.9 s. The opened flag drops at once, before the parts
// arrive.
void RagdollVehicleMovementBehaviour::CloseBusStuff(std::function<void()> tweenCallback) {
  engine::Sequence sequence = engine::TweenSystem::Of(GetWorld()).NewSequence();
  if (tweenCallback) sequence.AppendInterval(kCloseWaitSeconds);
  // Insert takes a time from the start of the sequence, so the interval above does not delay the
  // parts by itself.
  const float at = tweenCallback ? kCloseWaitSeconds : 0.0f;
  for (std::size_t i = 0; i < _busOpenStuffs.size(); ++i)
    if (engine::GameObject* go = _busOpenStuffs[i].Get())
      sequence.Insert(
          at, engine::TweenMoveY(go->GetTransform(), i < _busOpenStuffFirstPos.size() ? _busOpenStuffFirstPos[i] : 0.0f,
                                 kCloseSeconds));
  // The closing lasts its 0.9 s even without parts to move.
  sequence.InsertCallback(at + kCloseSeconds, [] {});
  if (tweenCallback) sequence.OnComplete(std::move(tweenCallback));
  _isVehicleStuffOpened = false;
}

void RagdollVehicleMovementBehaviour::RunVehicle() {
  if (OnVehicleMove.HasSubscribers()) OnVehicleMove.Raise(false);
  const engine::Handle<RagdollVehicleMovementBehaviour> self(*this);
  CloseBusStuff([self] {
    if (RagdollVehicleMovementBehaviour* vehicle = self.Get()) vehicle->StartVehicleShake();
  });
}

void RagdollVehicleMovementBehaviour::StartVehicleShake() {
  SetExhaust(true);
  if (IsBus())
    engine::TweenShakeRotation(GetTransform(), kShakeSeconds, engine::Vector3{1.3f, 1.3f, 1.3f}, 100, 90, true);
  // Called without waiting for the shake, so the 1 s shake runs during the first part of the 1.5 s
  // drive.
  DoMoveNextPoint();
}

void RagdollVehicleMovementBehaviour::DoMoveNextPoint() {
  const engine::Handle<RagdollVehicleMovementBehaviour> self(*this);
  // The goal is relative to the current local z, so a vehicle at 5 drives to -25. Dividing
  // distance by speed gives 30 / 20 = 1.5 s.
  engine::TweenLocalMoveZ(GetTransform(), GetTransform().LocalPosition().z - kDriveDistance,
                          kDriveDistance / kDriveSpeed)
      .OnComplete([self] {
        RagdollVehicleMovementBehaviour* vehicle = self.Get();
        if (vehicle == nullptr) return;
        // Runs before EndMiniGame, so the vehicle is back in place with its exhaust off when the
        // game ends.
        vehicle->ResetVehicle();
        if (MiniGame* game = vehicle->_miniGame.Get()) game->EndMiniGame();
      });
}

void RagdollVehicleMovementBehaviour::ResetVehicle() {
  // Tweens go first, since one still running would overwrite the position set next.
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  GetTransform().SetPosition(_defaultPos);
  SetExhaust(false);
}

}  // namespace airport
