// The home button of the flight and seating overlays: leaves the mini-game being played.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Button.h"

namespace airport {

/// While enabled the button follows the seating game: not interactable while a passenger is held
/// or the vehicle drives off, interactable again once the passenger is seated or put back. A press
/// leaves the button non-interactive; the overlay makes it interactable again when it is next
/// shown.
class HomeButtonElement final : public engine::Component {
  ENGINE_COMPONENT(HomeButtonElement, "HomeButtonElement")

 public:
  /// The player asked to leave the seating game; the seating game listens while it is shown.
  static inline engine::StaticEvent<> OnHomeButtonClicked;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() { OnHomeButtonClicked.Clear(); }

  /// The button's handler, by the game shown: the seating game is asked to end (and the hand
  /// tutorial stops); the flight returns to the airport unless the plane is over the airport
  /// already (the landing brings the player back); in the airport nothing happens.
  void OnButtonClicked();
  void ToggleButtonInteractable(bool isInteractable);
  /// The button; null when the content names none.
  [[nodiscard]] engine::Button* Button() const { return _button.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::Button> _button;

 private:
  engine::ScopedConnection _click;
  engine::ScopedConnection _vehicleMove;
  engine::ScopedConnection _passengerPickedUp;

  ENGINE_STATIC_RESET(HomeButtonElement, ResetStatics);
};

}  // namespace airport
