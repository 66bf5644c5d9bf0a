// The display's calendar button: opens the calendar and waits for a popup to close.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace airport {

/// Hidden in the content; the calendar shows it once active. A press greys it, opens the calendar
/// and lets the pacing check for an interstitial; the next popup to close makes it pressable
/// again (one subscription, however often it is pressed).
class DailyRewardedButtonElement final : public engine::Component {
  ENGINE_COMPONENT(DailyRewardedButtonElement, "DailyRewardedButtonElement")

 public:
  DailyRewardedButtonElement() = default;
  DailyRewardedButtonElement(const DailyRewardedButtonElement& other)
      : engine::Component(other), _button(other._button) {}

  void OpenDailyRewardedPopUp();
  void ToggleInteractable(bool interactable);
  void PopUpClosed(const std::string& contentType);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _button;

 private:
  engine::ScopedConnection _click;
  engine::ScopedConnection _popupClosed;
  /// The popup manager listened to (compared only, never followed).
  const void* _listenedTo = nullptr;
};

}  // namespace airport
