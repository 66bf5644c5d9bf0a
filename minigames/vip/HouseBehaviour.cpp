/*
 * Makes a VIP at the spawn point and moves it by tween, either on foot to the house or in a jump
 * to the shuttle. Both ways draw a model first, give up with null when the model or the spawn
 * point is missing, and destroy the copy when its tween completes, so the returned pointer is good
 * only until then.
 */
#include "minigames/vip/HouseBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

// With one model set, that one is used without a draw; with neither, the result is null.
const engine::GameObject* HouseBehaviour::Model() {
  const engine::GameObject* vip = _vipPassenger.Get();
  const engine::GameObject* habibi = _vipHabibiPassenger.Get();
  if (vip == nullptr || habibi == nullptr) return vip != nullptr ? vip : habibi;
  return GetWorld().Rng().Range(0, 2) == 0 ? vip : habibi;
}

engine::GameObject* HouseBehaviour::DropPassenger() {
  const engine::GameObject* model = Model();
  engine::GameObject* from = _spawnPoint.Get();
  if (model == nullptr || from == nullptr) return nullptr;
  engine::World& world = GetWorld();
  engine::GameObject& vip =
      world.Instantiate(*model, from->GetTransform().Position(), engine::Quaternion::Identity(), &from->GetTransform());
  const engine::Vector3 house = GetTransform().Position();
  // Keeps the VIP's own height so that it walks level: a house at (10, 3, 4) and a VIP at height 0
  // give (10, 0, 4).
  const engine::Vector3 door{house.x, vip.GetTransform().Position().y, house.z};
  vip.GetTransform().LookAt(door);
  // A handle, since the VIP may be gone before the tween completes.
  engine::Handle<engine::GameObject> walking(&vip);
  engine::TweenMove(vip.GetTransform(), door, WalkSpeed).SetSpeedBased().OnComplete([walking, &world] {
    if (engine::GameObject* go = walking.Get()) world.Destroy(*go);
  });
  return &vip;
}

engine::GameObject* HouseBehaviour::ThrowPassenger(engine::Transform& shuttleTransform) {
  const engine::GameObject* model = Model();
  const engine::GameObject* from = _spawnPoint.Get();
  if (model == nullptr || from == nullptr) return nullptr;
  engine::World& world = GetWorld();
  engine::GameObject& vip =
      world.Instantiate(*model, from->GetTransform().Position(), engine::Quaternion::Identity(), &shuttleTransform);
  vip.GetTransform().LookAt(shuttleTransform.Position());
  engine::Handle<engine::GameObject> flying(&vip);
  // The VIP is a child of the shuttle, so the local zero it jumps to travels along with a moving
  // shuttle.
  engine::TweenLocalJump(vip.GetTransform(), engine::Vector3{}, JumpPower, 1, JumpSeconds).OnComplete([flying, &world] {
    if (engine::GameObject* go = flying.Get()) world.Destroy(*go);
  });
  return &vip;
}

void HouseBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_vipPassenger", _vipPassenger);
  engine::Field(v, "_vipHabibiPassenger", _vipHabibiPassenger);
  engine::Field(v, "_passenger", _passenger);
  engine::Field(v, "_spawnPoint", _spawnPoint);
  engine::Field(v, "_isDropHouse", _isDropHouse);
}

}  // namespace airport
