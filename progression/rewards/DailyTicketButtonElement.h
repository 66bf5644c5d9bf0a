// The daily free ticket's button: once a day it adds a remote amount of tickets to the balance.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"

namespace airport {

/// Sits in the store popup; hidden until the daily ticket manager shows it. A click on the button
/// of its own object runs OnClicked.
class DailyTicketButtonElement final : public engine::Component {
  ENGINE_COMPONENT(DailyTicketButtonElement, "DailyTicketButtonElement")

 public:
  /// Raised after a collection (the store button hides its badge).
  static inline engine::StaticEvent<> DailyTicketsCollected;

  /// The label becomes "+" and the remote daily amount.
  void InitializeText();
  /// Unless today's tickets were collected: pays "dailyTicketAmount" tickets (saved at once), sets
  /// the collected flag, hides the button, stores the collection's UTC time and raises
  /// DailyTicketsCollected.
  void OnClicked();

  engine::Handle<engine::Text> _ticketAmountTMP;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics() { DailyTicketsCollected.Clear(); }
  ENGINE_STATIC_RESET(DailyTicketButtonElement, ResetStatics);
};

}  // namespace airport
