// The stack of tickets on the player's back: its height follows the balance, collected pieces fly
// in, buy-zone tickets fly out, and the bag mode packs the tickets away while other goods are carried.
#pragma once

#include <cstdint>
#include <functional>

#include "characters/stacks/TailStackBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// Shows pieces 0..CurrentStackIndex of MaxStackIndex + 1. Completions run on the simulated clock: a fly-in lands
/// JumpTweenDur + VacuumTweenDur (0.8 s) of scaled time after it starts, a ticket out lands 2 × VacuumTweenDur (0.7 s)
/// of real time later.
class TicketStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(TicketStackBehaviour, "TicketStackBehaviour")

 public:
  /// Raised after each ticket gain animation and each grant.
  static inline engine::Event<> TicketAnimationEnded;
  /// One collect animation plus a margin: the spend gate and the excess gains are timed with it.
  static constexpr float TotalCollectTweenDur = JumpTweenDur + VacuumTweenDur + 0.2f;

  /// The first ticket stack of the running world (the player's), or null.
  [[nodiscard]] static TicketStackBehaviour* Find();

  /// Redraws the height from the balance: ceil(balance / TicketValue) pieces, at most the capacity.
  void Restore() override;
  using TailStackBehaviour::IncreaseStack;
  /// Flies `collected` into the stack: shows one more piece when there is room; when it lands the
  /// object is returned to the pool (or hidden) and `callback` runs, full stack or not.
  void IncreaseStack(engine::GameObject* collected, std::function<void()> callback);
  /// The landing of a fly-in in `world`: JumpTweenDur + VacuumTweenDur of scaled time from now
  /// `collected` (when given) goes back to the pool and `callback` runs. Used by IncreaseStack and,
  /// with no stack in the level, by the collect paths directly.
  static void LandPiece(engine::World& world, engine::GameObject* collected, std::function<void()> callback);
  /// One ticket of a buy-zone step flies out toward `jumpTarget` (the balance is already lowered):
  /// nothing when the stack is empty; otherwise `onTicketMoveCompleted` runs when it lands.
  void DecreaseStackForTicket(engine::GameObject* jumpTarget, std::function<void()> onTicketMoveCompleted,
                              float timeForOneIteration);
  /// Packs the tickets: the bag shows, the pieces' renderers and the sway go off; the count stays.
  /// Packing twice does nothing the second time.
  void PutTicketsToBag(bool withAnimation);
  /// Unpacks: sway and renderers on, bag hidden, the poof particle on; nothing when not packed.
  void ReturnTicketsFromBag();
  static void InvokeTicketAnimationEnded() { TicketAnimationEnded.Raise(); }

  [[nodiscard]] bool TicketsInTheBag() const { return _ticketsInTheBag; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _ticketBag;
  engine::Handle<engine::GameObject> _ticketBagPoofParticle;

 private:
  bool _ticketsInTheBag = false;
};

}  // namespace airport
