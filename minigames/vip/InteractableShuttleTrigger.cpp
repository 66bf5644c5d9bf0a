/*
 * Keeps a list of the counted colliders inside a stop's door zone and works the door and the
 * ground circle from it. Enter and exit use the same filter, so both sides of the list agree. On
 * exit, the door is asked to close and the pulse ends once the list is empty. Awake has to read
 * the resting scale and colour before the first pulse, since StopPulse restores them.
 */
#include "minigames/vip/InteractableShuttleTrigger.h"

#include <algorithm>

#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/vip/ShuttleController.h"

namespace airport {

bool InteractableShuttleTrigger::Counts(const engine::Collider& other) {
  return PlayerTriggerOf(other) != nullptr ||
         other.GetGameObject().GetComponentInParent<EmployeeTrigger>(true) != nullptr;
}

void InteractableShuttleTrigger::Awake() {
  _shuttleController = GetGameObject().GetComponentInParent<ShuttleController>(true);
  if (engine::GameObject* circle = _spriteTransform.Get()) _initialScale = circle->GetTransform().LocalScale();
  if (const engine::SpriteRenderer* sprite = _sprite.Get()) _initialColor = sprite->GetColor();
}

void InteractableShuttleTrigger::OnDisable() {
  // The pulse loops without end, so it has to be killed rather than left to complete.
  if (engine::GameObject* circle = _spriteTransform.Get())
    engine::TweenSystem::Of(GetWorld()).Kill(circle->GetTransform());
}

void InteractableShuttleTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!Counts(other)) return;
  _activators.emplace_back(&other);
  _isWorking = true;
  if (ShuttleController* stop = _shuttleController.Get()) stop->TryOpenDoor(other);
  StartPulse();
}

void InteractableShuttleTrigger::OnTriggerExit(engine::Collider& other) {
  if (!Counts(other)) return;
  const auto it = std::find_if(_activators.begin(), _activators.end(),
                               [&other](const engine::Handle<engine::Collider>& h) { return h.Get() == &other; });
  if (it != _activators.end()) _activators.erase(it);
  // A handle to a destroyed collider resolves to null; left in the list, it would keep the door
  // from closing.
  std::erase_if(_activators, [](const engine::Handle<engine::Collider>& h) { return h.Get() == nullptr; });
  _isWorking = false;
  ShuttleController* stop = _shuttleController.Get();
  if (_activators.empty()) {
    if (stop != nullptr) stop->TryCloseDoor(other);
    StopPulse();
  }
  if (stop != nullptr && PlayerTriggerOf(other) != nullptr) stop->IsPlayerAcceptPassenger = false;
}

void InteractableShuttleTrigger::Reset() {
  _activators.clear();
  StopPulse();
}

void InteractableShuttleTrigger::StartPulse() {
  // Going back to the resting scale first keeps repeated entries from adding up: a circle caught
  // at 1.2 would otherwise pulse to 1.2 x 1.25 = 1.5.
  StopPulse();
  if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(engine::Color{0, 1, 0, 1});
  engine::GameObject* circle = _spriteTransform.Get();
  if (circle == nullptr) return;
  engine::Transform& t = circle->GetTransform();
  engine::TweenScale(t, t.LocalScale() * PulseScale, PulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void InteractableShuttleTrigger::StopPulse() {
  if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(_initialColor);
  engine::GameObject* circle = _spriteTransform.Get();
  if (circle == nullptr) return;
  // The tween goes before the scale is restored, or its next update would overwrite it.
  engine::TweenSystem::Of(GetWorld()).Kill(circle->GetTransform());
  circle->GetTransform().SetLocalScale(_initialScale);
}

void InteractableShuttleTrigger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_spriteTransform", _spriteTransform);
  engine::Field(v, "_sprite", _sprite);
}

}  // namespace airport
