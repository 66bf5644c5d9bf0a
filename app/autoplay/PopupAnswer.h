// How the scripted player answers a popup that shows, before it closes it.
#pragma once

namespace airport {
class PopupView;
}

namespace airport_app {

class GoalContext;

/// One kind of popup's answer. While a popup shows, the answer that takes it steps once per tick
/// (the thumb off the joystick); once it is done the player closes the popup through its close
/// button. A popup no answer takes is closed as soon as its close button shows.
class PopupAnswer {
 public:
  virtual ~PopupAnswer() = default;
  /// The popup is this answer's.
  [[nodiscard]] virtual bool Takes(const airport::PopupView& popup) const = 0;
  /// One step; true while the answer goes on, false once it is done.
  [[nodiscard]] virtual bool Step(GoalContext& ctx, airport::PopupView& popup) = 0;
};

}  // namespace airport_app
