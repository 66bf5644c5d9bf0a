// The stack of tickets on the player's back, in its least form: its height follows the balance,
// collected pieces fly in, buy-zone tickets fly out, and the bag mode switches the look.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Shows pieces 0..CurrentStackIndex of MaxStackIndex + 1 (the content's `_stackPieceCount`).
/// Completions run on the simulated clock: a fly-in lands JumpTweenDur + VacuumTweenDur (0.8 s) of
/// scaled time after it starts, a ticket out lands 2 × VacuumTweenDur (0.7 s) of real time later.
class TicketStackBehaviour final : public engine::Component {
  ENGINE_COMPONENT(TicketStackBehaviour, "TicketStackBehaviour")

 public:
  /// Raised after each ticket gain animation and each grant.
  static inline engine::Event<> TicketAnimationEnded;
  static constexpr float JumpTweenDur = 0.45f;
  static constexpr float VacuumTweenDur = 0.35f;
  /// One collect animation plus a margin: the spend gate and the excess gains are timed with it.
  static constexpr float TotalCollectTweenDur = JumpTweenDur + VacuumTweenDur + 0.2f;

  /// The first ticket stack of the running world (the player's), or null.
  [[nodiscard]] static TicketStackBehaviour* Find();

  /// Redraws the height from the balance: ceil(balance / TicketValue) pieces, at most the capacity.
  void Restore();
  /// Flies `collected` into the stack: shows one more piece when there is room; when it lands the
  /// object is returned to the pool (or hidden) and `callback` runs, full stack or not.
  void IncreaseStack(engine::GameObject* collected, std::function<void()> callback);
  /// The landing of a fly-in in `world`: JumpTweenDur + VacuumTweenDur of scaled time from now
  /// `collected` (when given) goes back to the pool and `callback` runs. Used by IncreaseStack and,
  /// with no stack in the level, by the collect paths directly.
  static void LandPiece(engine::World& world, engine::GameObject* collected, std::function<void()> callback);
  /// Adds a piece at once and runs `onStackIncrease`; a full stack does neither.
  void IncreaseStack(const std::function<void()>& onStackIncrease);
  /// One ticket of a buy-zone step flies out toward `jumpTarget` (the balance is already lowered):
  /// nothing when the stack is empty; otherwise `onTicketMoveCompleted` runs when it lands.
  void DecreaseStackForTicket(engine::GameObject* jumpTarget, std::function<void()> onTicketMoveCompleted,
                              float timeForOneIteration);
  void PutTicketsToBag(bool withAnimation);
  void ReturnTicketsFromBag();
  static void InvokeTicketAnimationEnded() { TicketAnimationEnded.Raise(); }

  [[nodiscard]] bool TicketsInTheBag() const { return _ticketsInTheBag; }
  [[nodiscard]] std::int32_t MaxStackIndex() const { return _stackPieceCount - 1; }
  [[nodiscard]] std::int32_t CurrentStackIndex() const { return _currentStackIndex; }
  [[nodiscard]] bool CanIncrease() const { return _currentStackIndex < MaxStackIndex(); }
  [[nodiscard]] bool CanDecrease() const { return _currentStackIndex >= 0; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::int32_t _stackPieceCount = 50;

 private:
  std::int32_t _currentStackIndex = -1;
  bool _ticketsInTheBag = false;
};

}  // namespace airport
