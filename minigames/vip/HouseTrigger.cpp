/*
 * Turns a shuttle's contact with a house's zone into one passenger exchange, telling the vehicle
 * first and the house second.
 */
#include "minigames/vip/HouseTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/vip/HouseBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"

namespace airport {

void HouseTrigger::Awake() {
  _houseBehaviour = GetGameObject().GetComponentInParent<HouseBehaviour>(true);
  // Only the renderer goes; the object and its other components stay, so contacts still arrive.
  if (engine::MeshRenderer* mesh = GetGameObject().GetComponent<engine::MeshRenderer>()) GetWorld().Destroy(*mesh);
}

void HouseTrigger::OnTriggerEnter(engine::Collider& other) {
  ShuttleBehaviour* shuttle = other.GetGameObject().GetComponentInParent<ShuttleBehaviour>(true);
  HouseBehaviour* house = _houseBehaviour.Get();
  // Colliders that belong to no shuttle change nothing.
  if (shuttle == nullptr || house == nullptr) return;
  if (house->IsDropHouse()) {
    shuttle->OnPassengerDrop();
    house->DropPassenger();
  } else {
    shuttle->OnPassengerPickedUp();
    house->ThrowPassenger(shuttle->GetTransform());
  }
}

}  // namespace airport
