// The overlay that asks for the ad consent, with its privacy-policy link.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "ui/navigation/OverlayView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace airport {

/// The view of "ConsentOverlay". Opening writes the description with an underlined "privacy
/// policy" link to the platform's address (the Android one on Android, the other one elsewhere).
/// A tap on the link opens that address in the browser; only the two addresses set in the scene
/// are ever opened, whatever link the text holds. OK gives the consent and closes.
class ConsentOverlay final : public OverlayView, public engine::PointerClickHandler {
  ENGINE_COMPONENT(ConsentOverlay, "ConsentOverlay")

 public:
  ConsentOverlay() = default;
  ConsentOverlay(const ConsentOverlay& other);

  /// The description with `link` as the privacy policy's address.
  [[nodiscard]] static std::string Description(const std::string& link);

  void Awake() override;
  void OnOpened() override;
  /// The OK button's click.
  void OnOkButtonClicked();
  void OnPointerClick(engine::PointerEventData& e) override;

  [[nodiscard]] const std::string& SelectedPrivacyPolicyLink() const { return _selectedPrivacyPolicyLink; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Text> _linkText;
  engine::Handle<engine::Button> _okButton;
  std::string _iosPrivacyPolicyLink;
  std::string _androidPrivacyPolicyLink;

 private:
  [[nodiscard]] bool IsConfiguredLink(const std::string& link) const;

  std::string _selectedPrivacyPolicyLink;
  engine::ScopedConnection _okClick;
};

}  // namespace airport
