/*
 * Turns the player's carried baggage into ticket gains at a trigger. OnTriggerEnter closes the
 * shared CanCollectBaggage gate and hands the throwing to the player's baggage stack, whose
 * callbacks play the poofs and finally call CompleteDelivery. That method pays, clears the saved
 * count, reopens the gate and tells the listeners. Without a stack the delivery completes
 * directly.
 */
#include "airport/baggage/BaggageDropPointBehaviour.h"

#include <string>

#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/PlayerData.h"

namespace airport {
namespace {

constexpr std::int32_t kMaxDelivered = 1000;

}  // namespace

// Drops the listeners of the last run, which would otherwise still be called in the next one.
void BaggageDropPointBehaviour::ResetStatics() { AllBaggageDropped.Clear(); }

void BaggageDropPointBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_targetPoint", _targetPoint);
  engine::Field(v, "_lastTargetPoint", _lastTargetPoint);
}

// Only the target point and the trigger are demanded. _lastTargetPoint may be left out, so its
// absence is not reported.
void BaggageDropPointBehaviour::CheckContent(engine::ContentCheck& check) const {
  if (_targetPoint.Get() == nullptr) check.Fail(*this, "the drop point has a target point", "_targetPoint is not set");
  const engine::Collider* trigger = GetGameObject().GetComponent<engine::Collider>();
  if (trigger == nullptr || !trigger->IsTrigger()) check.Fail(*this, "the drop point has a trigger collider");
}

void BaggageDropPointBehaviour::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* player = other.GetGameObject().GetComponent<PlayerTrigger>();
  CollectibleManager* collect = CollectibleManager::Instance();
  // The gate lives on the CollectibleManager rather than on this object, so a delivery at one drop
  // point also holds back the others.
  if (player == nullptr || collect == nullptr || !collect->CanCollectBaggage) return;
  collect->CanCollectBaggage = false;
  _delivering = true;

  const engine::GameObject* target = _targetPoint.Get();
  const engine::GameObject* last = _lastTargetPoint.Get();
  const engine::Vector3 jumpPos = target != nullptr ? target->GetTransform().Position() : GetTransform().Position();
  const engine::Vector3 lastPos = last != nullptr ? last->GetTransform().Position() : engine::Vector3{};
  PlayerController* controller = player->GetPlayerController();
  BaggageStackBehaviour* stack = controller != nullptr ? controller->GetBaggageStackBehaviour() : nullptr;
  if (stack == nullptr) {
    CompleteDelivery();
    return;
  }
  // The throws finish later, when this object may be gone, so the callbacks hold a handle and
  // check it before use.
  engine::Handle<BaggageDropPointBehaviour> self(this);
  stack->DecreaseAllStack(
      jumpPos, lastPos, {},
      [self] {
        if (BaggageDropPointBehaviour* drop = self.Get()) drop->CompleteDelivery();
      },
      [self](engine::Vector3 landed) {
        BaggageDropPointBehaviour* drop = self.Get();
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        if (drop != nullptr && pool != nullptr)
          pool->SpawnObject(ObjectName::PassengerPoofParticle, landed, engine::Quaternion::Identity(),
                            &drop->GetTransform());
      });
}

// The count is read before it is cleared, as it decides the pay. With 1200 bags carried, 1000 are
// paid and the count still goes to 0, so the other 200 are dropped. A count of zero or less skips
// the loop.
void BaggageDropPointBehaviour::CompleteDelivery() {
  PlayerData& data = PlayerData::Instance();
  CollectibleManager* collect = CollectibleManager::Instance();
  std::int32_t carried = data.CollectedBaggageAmount();
  // The count comes from the save: a damaged one must not pay (or loop) without end.
  if (carried > kMaxDelivered) {
    engine::Debug::LogWarning("BaggageDropPointBehaviour: " + std::to_string(carried) + " bags carried; " +
                              std::to_string(kMaxDelivered) + " are paid");
    carried = kMaxDelivered;
  }
  if (collect != nullptr)
    for (std::int32_t i = 0; i < carried; ++i) collect->OnTicketCollectedWithPlane();
  data.SetCollectedBaggageAmount(0);
  if (TicketStackBehaviour* tickets = TicketStackBehaviour::Find()) tickets->ReturnTicketsFromBag();
  if (collect != nullptr) collect->CanCollectBaggage = true;
  _delivering = false;
  // Raised last, so listeners find the count at 0, the gate open and IsDelivering false.
  AllBaggageDropped.Raise();
}

}  // namespace airport
