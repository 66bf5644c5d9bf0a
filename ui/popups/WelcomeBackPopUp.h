// The welcome-back popup: one row per airport with its offline income.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Text;
}

namespace airport {

class WelcomeBackPopUpAirport;

/// "WelcomeBackPopUp". Opening refreshes every row in list order under the header "Welcome
/// Back!"; the HUD button's press turns the header to "Airport Income!" through
/// WelcomeBackPopUpButton. With `GameConfig.NewAirportsEnabled` off it does not open: the popup
/// manager is told at once that it closed, so nothing waits behind it.
class WelcomeBackPopUp final : public PopupView {
  ENGINE_COMPONENT(WelcomeBackPopUp, "WelcomeBackPopUp")

 public:
  WelcomeBackPopUp() = default;
  WelcomeBackPopUp(const WelcomeBackPopUp& other);

  static constexpr const char* WelcomeHeader = "Welcome Back!";
  static constexpr const char* IncomeHeader = "Airport Income!";

  /// (welcome) Raised by the HUD button with false once it has opened the popup.
  static inline engine::StaticEvent<bool> WelcomeBackPopUpButton;
  static void ResetStatics() { WelcomeBackPopUpButton.Clear(); }

  bool OpenPopup(std::shared_ptr<PopupParams> params) override;
  void Open(std::shared_ptr<ContentParams> params) override;
  /// "Welcome Back!" when `welcome`, else "Airport Income!".
  void SetHeaderText(bool welcome);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<engine::Handle<WelcomeBackPopUpAirport>> _airports;
  engine::Handle<engine::Text> _headerText;

  ENGINE_STATIC_RESET(WelcomeBackPopUp, ResetStatics);
};

}  // namespace airport
