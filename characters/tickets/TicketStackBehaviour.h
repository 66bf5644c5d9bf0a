// The stack of tickets on the player's back: its height follows the balance, collected pieces fly
// in, buy-zone tickets fly out, and the bag mode packs the tickets away while other goods are carried.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "characters/stacks/TailStackBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Shows pieces 0..CurrentStackIndex of MaxStackIndex + 1. A fly-in (the base's) lands 0.9 s after it starts;
/// a ticket out lands 2 × VacuumTweenDur (0.7 s) later, as a pooled `TicketModel` jumping to the zone
/// when one may show (at most one each 0.05 to 0.09 s of real time), else unseen.
class TicketStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(TicketStackBehaviour, "TicketStackBehaviour")

 public:
  /// Raised after each ticket gain animation and each grant.
  static inline engine::Event<> TicketAnimationEnded;
  /// One collect animation plus a margin: the spend gate and the excess gains are timed with it.
  static constexpr float TotalCollectTweenDur = kJumpTweenDur + kVacuumTweenDur + 0.2f;
  /// Height of a ticket's jump to a buy zone.
  static constexpr float kTicketJumpHeight = 3.0f;
  /// The pause between two flying tickets by the payment's step time: at most 0.03 s, at most
  /// 0.1 s, longer.
  static constexpr float kLongDelay = 0.09f;
  static constexpr float kMediumDelay = 0.07f;
  static constexpr float kShortDelay = 0.05f;
  /// A packed piece's flight into the bag, and the wait between two of them (scaled).
  static constexpr float kPackFlight = 0.4f;
  static constexpr float kPackInterval = 0.04f;

  /// The first ticket stack of the running world (the player's), or null. The one found is kept
  /// while it is active in that world; only then is the world searched again.
  [[nodiscard]] static TicketStackBehaviour* Find();
  /// Drops the subscribers of TicketAnimationEnded and the stack found (a new run in the same process).
  static void ResetStatics() {
    TicketAnimationEnded.Clear();
    _found = {};
  }

  /// Redraws the height from the balance: ceil(balance / TicketValue) pieces, at most the capacity.
  void Restore() override;
  /// The landing of a fly-in with no stack to fly to: as long as a fly-in from now `collected`
  /// (when given) goes back to the pool and `callback` runs.
  static void LandPiece(engine::World& world, engine::GameObject* collected, std::function<void()> callback);
  /// One ticket of a buy-zone step flies out toward `jumpTarget` (the balance is already lowered):
  /// nothing when the stack is empty; otherwise `onTicketMoveCompleted` runs when it lands.
  void DecreaseStackForTicket(engine::GameObject* jumpTarget, std::function<void()> onTicketMoveCompleted,
                              float timeForOneIteration);
  /// Packs the tickets: the bag shows, the sway goes off, and the pieces' renderers go off (with
  /// the animation: from the top, one each kPackInterval, every second one flying into the bag);
  /// the count stays. Packing twice does nothing the second time.
  void PutTicketsToBag(bool withAnimation);
  /// Unpacks: sway and renderers on, bag hidden, the poof particle on; nothing when not packed.
  void ReturnTicketsFromBag();
  static void InvokeTicketAnimationEnded() { TicketAnimationEnded.Raise(); }

  [[nodiscard]] bool TicketsInTheBag() const { return _ticketsInTheBag; }
  /// A flying ticket may show for the next spend.
  [[nodiscard]] bool TicketVisible() const { return _ticketVisible; }

  void Awake() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _ticketBag;
  engine::Handle<engine::GameObject> _ticketBagPoofParticle;

 private:
  /// The pack animation's step for renderer `index`.
  void PackPiece(std::size_t index);

  std::vector<engine::Handle<engine::GameObject>> _tailObjects;
  bool _ticketsInTheBag = false;
  bool _ticketVisible = true;
  bool _isTakingSnapshot = false;
  engine::Tween _visibleDelay;
  static inline engine::Handle<TicketStackBehaviour> _found;
  ENGINE_STATIC_RESET(TicketStackBehaviour, ResetStatics);
};

}  // namespace airport
