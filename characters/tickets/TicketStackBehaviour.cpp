/*
 * Draws the ticket balance as a pile of pieces and animates tickets leaving it. Restore turns the
 * balance into a piece count and leaves the drawing to the base class, while
 * DecreaseStackForTicket sends one ticket off and reports its landing. Bag mode switches renderers
 * and the tail animator but not the count, so unpacking needs no recount. Work that finishes later
 * holds handles instead of pointers, because the stack or a flying ticket may be gone by then.
 */
#include "characters/tickets/TicketStackBehaviour.h"

#include <algorithm>
#include <cmath>

#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "services/gm/QorGm.h"
#include "services/quality/QorGmLiveTune.h"

namespace airport {

TicketStackBehaviour* TicketStackBehaviour::Find() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  // Asked once per collected piece and per spent ticket: the world is walked only when the one
  // found before is gone, inactive or of another world.
  if (TicketStackBehaviour* kept = _found.Get();
      kept != nullptr && &kept->GetWorld() == world && kept->GetGameObject().ActiveInHierarchy())
    return kept;
  TicketStackBehaviour* found = world->FindObjectOfType<TicketStackBehaviour>();
  // A failed search stores an empty handle, so the next call searches again instead of remembering
  // the miss.
  _found = engine::Handle<TicketStackBehaviour>(found);
  return found;
}

void TicketStackBehaviour::Restore() {
  // Divided as floats so that a part of a piece survives until ceil: with a TicketValue of 10, a
  // balance of 25 gives 2.5 and three pieces. The clamp turns a negative balance into an empty
  // pile.
  const float q = static_cast<float>(AutoSaveManager::CollectedTicketAmount()) /
                  static_cast<float>(CollectibleManager::TicketValue);
  const float shown = std::clamp(q, 0.0f, static_cast<float>(MaxStackIndex() + 1));
  // Has to be set before the base class's Restore, which is called with no count of its own.
  RestoreIteration = static_cast<std::int32_t>(std::ceil(shown));
  TailStackBehaviour::Restore();
}

void TicketStackBehaviour::LandPiece(engine::World& world, engine::GameObject* collected,
                                     std::function<void()> callback) {
  engine::Handle<engine::GameObject> piece(collected);
  engine::TweenSystem::Of(world).DelayedCall(
      kJumpTweenDur + kVacuumTweenDur + 0.1f,
      [piece, callback = std::move(callback)] {
        // The piece may be destroyed during the wait. The callback below runs either way, so a
        // caller waiting for the landing is not left hanging.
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

void TicketStackBehaviour::Awake() {
  TailStackBehaviour::Awake();
  // Cleared first so that a second Awake would not list the objects twice. PackPiece looks them up
  // by renderer index, so the order of this visit matters.
  _tailObjects.clear();
  GetGameObject().VisitTree(true, [this](const engine::GameObject& go) {
    _tailObjects.emplace_back(const_cast<engine::GameObject*>(&go));
    return true;
  });
}

void TicketStackBehaviour::OnDisable() {
  // Killing the delay also drops the callback that would set the flag back. Without setting it
  // here, a stack disabled during a pause would show no flying ticket after it is enabled again.
  _visibleDelay.Kill();
  _ticketVisible = true;
}

void TicketStackBehaviour::DecreaseStackForTicket(engine::GameObject* jumpTarget,
                                                  std::function<void()> onTicketMoveCompleted,
                                                  float timeForOneIteration) {
  if (!CanDecrease()) return;
  // Taken before UpdateStack below, which can change the current index and with it the start of
  // the flight.
  const engine::Vector3 start = _ticketsInTheBag && _ticketBag.Get() != nullptr
                                    ? _ticketBag.Get()->GetTransform().Position()
                                    : PiecePosition(CurrentStackIndex());
  // A balance larger than the pile can show leaves the pile full. With MaxStackIndex 9 and a
  // TicketValue of 10, a balance of 500 gives 50 and nothing changes, while 90 gives 9 and the
  // pile is updated.
  if (MaxStackIndex() >= AutoSaveManager::CollectedTicketAmount() / CollectibleManager::TicketValue)
    UpdateStack(false, 0);
  engine::Handle<TicketStackBehaviour> self(this);
  // The caller's callback runs first and the handle is read after it, since the callback may
  // change the balance or destroy the stack. The redraw is for a pile below its top index while
  // tickets remain.
  auto landed = [self, done = std::move(onTicketMoveCompleted)] {
    if (done) done();
    TicketStackBehaviour* stack = self.Get();
    if (stack != nullptr && AutoSaveManager::CollectedTicketAmount() > 0 &&
        stack->CurrentStackIndex() < stack->MaxStackIndex())
      stack->Restore();
  };
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* ticket = _ticketVisible && pool != nullptr && jumpTarget != nullptr
                                   ? pool->SpawnObject(ObjectName::TicketModel, start, engine::Quaternion::Identity())
                                   : nullptr;
  if (ticket != nullptr) {
    engine::Handle<engine::GameObject> flyer(ticket);
    engine::TweenJump(ticket->GetTransform(), jumpTarget->GetTransform().Position(), kTicketJumpHeight, 1,
                      2 * VacuumTweenDur)
        .OnComplete([flyer, landed = std::move(landed)] {
          if (engine::GameObject* go = flyer.Get()) go->SetActive(false);
          landed();
        });
  } else {
    // With no ticket to show, the landing is still reported after the same time, so the caller's
    // timing does not depend on what is visible.
    tweens.DelayedCall(2 * VacuumTweenDur, std::move(landed));
  }
  if (!_ticketVisible) return;
  _ticketVisible = false;
  // Quick payments get the longer pause to thin out the tickets: at a step of 0.02 s and a pause
  // of 0.09 s, about one spend in five shows one.
  const float pause = timeForOneIteration <= 0.03f  ? kLongDelay
                      : timeForOneIteration <= 0.1f ? kMediumDelay
                                                    : kShortDelay;
  _visibleDelay.Kill();
  _visibleDelay = tweens.DelayedCall(pause, [self] {
    if (TicketStackBehaviour* stack = self.Get()) stack->_ticketVisible = true;
  });
  // A payment is a busy moment: a good one to measure the frame rate for the quality tuning.
  QorGmLiveTune* tune = QorGm::LiveTune();
  // Reached only by spends that found the flag set, not by each step of a payment.
  // _isTakingSnapshot then blocks further snapshots until the delayed call below has applied the
  // result.
  if (tune == nullptr || tune->IsTuningCompleted || _isTakingSnapshot) return;
  _isTakingSnapshot = true;
  tune->TakeSnapshot(2, false);
  tweens.DelayedCall(3.0f, [self] {
    if (QorGmLiveTune* t = QorGm::LiveTune()) t->ApplyResult();
    if (TicketStackBehaviour* stack = self.Get()) stack->_isTakingSnapshot = false;
  });
}

namespace {

// The stack is its owner: the routine ends with it.
engine::Routine PackRoutine(TicketStackBehaviour* stack, std::size_t count,
                            void (*step)(TicketStackBehaviour*, std::size_t)) {
  // Walks from the top piece down, testing before the decrement because the unsigned index cannot
  // go below 0. Waiting only after odd indices hides pieces in pairs: a count of 5 runs 4, 3,
  // wait, 2, 1, wait, 0.
  for (std::size_t i = count; i-- > 0;) {
    step(stack, i);
    if (i % 2 == 1) co_yield engine::WaitForSeconds(TicketStackBehaviour::kPackInterval);
  }
}

}  // namespace

void TicketStackBehaviour::PutTicketsToBag(bool withAnimation) {
  if (_ticketsInTheBag) return;
  _ticketsInTheBag = true;
  if (engine::GameObject* bag = _ticketBag.Get()) bag->SetActive(true);
  ToggleTailAnimator(false);
  if (!withAnimation || AutoSaveManager::CollectedTicketAmount() <= 0) {
    ToggleRenderers(false);
    return;
  }
  std::size_t enabled = 0;
  // The count is used as an index range, so this relies on the enabled renderers being the lowest
  // ones: with 6 enabled, pieces 5 down to 0 are packed.
  for (engine::Renderer* r : StackPieceRenderers)
    if (r != nullptr && r->IsEnabled()) ++enabled;
  StartCoroutine(PackRoutine(this, enabled, [](TicketStackBehaviour* s, std::size_t i) { s->PackPiece(i); }));
}

void TicketStackBehaviour::PackPiece(std::size_t index) {
  if (index < StackPieceRenderers.size() && StackPieceRenderers[index] != nullptr)
    StackPieceRenderers[index]->SetEnabled(false);
  if (index % 2 == 0) return;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* bag = _ticketBag.Get();
  engine::GameObject* from = index < _tailObjects.size() ? _tailObjects[index].Get() : nullptr;
  // The renderer is already off here, so a missing pool, bag or tail object costs the flight but
  // not the packing.
  if (pool == nullptr || bag == nullptr || from == nullptr) return;
  engine::GameObject* ticket = pool->SpawnObject(ObjectName::TicketModel, from->GetTransform().Position(),
                                                 engine::Quaternion::Identity(), &bag->GetTransform());
  if (ticket == nullptr) return;
  // The ticket is a child of the bag, so local zero is the bag's own origin and the flight follows
  // a moving bag.
  engine::TweenLocalMove(ticket->GetTransform(), engine::Vector3{0, 0, 0}, kPackFlight);
  engine::Handle<engine::GameObject> flyer(ticket);
  engine::TweenScale(ticket->GetTransform(), 0.5f, kPackFlight).OnComplete([flyer] {
    engine::GameObject* go = flyer.Get();
    if (go == nullptr) return;
    go->SetActive(false);
    ReturnFlyer(*go);
    // The flight shrank the ticket to half size; setting the scale back keeps that from carrying
    // over to its next use.
    go->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
  });
}

void TicketStackBehaviour::ReturnTicketsFromBag() {
  if (!_ticketsInTheBag) return;
  _ticketsInTheBag = false;
  // Has to come before the renderers go on: a pack animation still running would switch pieces off
  // again. It ends the other coroutines of this stack too.
  StopAllCoroutines();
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
