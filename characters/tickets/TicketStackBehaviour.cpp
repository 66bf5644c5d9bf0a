#include "characters/tickets/TicketStackBehaviour.h"

#include <algorithm>
#include <cmath>

#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"

namespace airport {

TicketStackBehaviour* TicketStackBehaviour::Find() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->FindObjectOfType<TicketStackBehaviour>() : nullptr;
}

void TicketStackBehaviour::Restore() {
  const float q = static_cast<float>(AutoSaveManager::CollectedTicketAmount()) /
                  static_cast<float>(CollectibleManager::TicketValue);
  const float shown = std::clamp(q, 0.0f, static_cast<float>(MaxStackIndex() + 1));
  RestoreIteration = static_cast<std::int32_t>(std::ceil(shown));
  TailStackBehaviour::Restore();
}

void TicketStackBehaviour::IncreaseStack(engine::GameObject* collected, std::function<void()> callback) {
  if (CanIncrease()) UpdateStack(true, JumpTweenDur + VacuumTweenDur);
  LandPiece(GetWorld(), collected, std::move(callback));
}

void TicketStackBehaviour::LandPiece(engine::World& world, engine::GameObject* collected,
                                     std::function<void()> callback) {
  engine::Handle<engine::GameObject> piece(collected);
  engine::TweenSystem::Of(world).DelayedCall(
      JumpTweenDur + VacuumTweenDur,
      [piece, callback = std::move(callback)] {
        if (engine::GameObject* go = piece.Get()) {
          if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
            pool->ReturnToPool(go);
          else
            go->SetActive(false);
        }
        if (callback) callback();
      },
      engine::TweenClock::Scaled);
}

void TicketStackBehaviour::DecreaseStackForTicket(engine::GameObject* jumpTarget,
                                                  std::function<void()> onTicketMoveCompleted,
                                                  float timeForOneIteration) {
  (void)jumpTarget;
  (void)timeForOneIteration;
  if (!CanDecrease()) return;
  if (MaxStackIndex() >= AutoSaveManager::CollectedTicketAmount() / CollectibleManager::TicketValue)
    UpdateStack(false, 0);
  engine::Handle<TicketStackBehaviour> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(2 * VacuumTweenDur, [self, done = std::move(onTicketMoveCompleted)] {
    if (done) done();
    TicketStackBehaviour* stack = self.Get();
    if (stack != nullptr && AutoSaveManager::CollectedTicketAmount() > 0 &&
        stack->CurrentStackIndex() < stack->MaxStackIndex())
      stack->Restore();
  });
}

void TicketStackBehaviour::PutTicketsToBag(bool withAnimation) {
  (void)withAnimation;  // the pieces go off at once; the packing flight is a look only
  if (_ticketsInTheBag) return;
  _ticketsInTheBag = true;
  if (engine::GameObject* bag = _ticketBag.Get()) bag->SetActive(true);
  ToggleTailAnimator(false);
  ToggleRenderers(false);
}

void TicketStackBehaviour::ReturnTicketsFromBag() {
  if (!_ticketsInTheBag) return;
  _ticketsInTheBag = false;
  ToggleTailAnimator(true);
  ToggleRenderers(true);
  if (engine::GameObject* bag = _ticketBag.Get()) bag->SetActive(false);
  if (engine::GameObject* poof = _ticketBagPoofParticle.Get()) poof->SetActive(true);
}

void TicketStackBehaviour::VisitFields(engine::FieldVisitor& v) {
  TailStackBehaviour::VisitFields(v);
  engine::Field(v, "_ticketBag", _ticketBag);
  engine::Field(v, "_ticketBagPoofParticle", _ticketBagPoofParticle);
}

}  // namespace airport
