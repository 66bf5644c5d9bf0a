/*
 * Fills a consent text with the privacy-policy address of the running platform and reacts to taps
 * on it. OnOpened picks the address and writes the text; OnPointerClick turns a tap position back
 * into the link id held in that text and opens it only when it matches a configured address. The
 * OK click, connected in Awake, passes the consent to the ad controller and asks for the close.
 */
#include "ui/templates/ConsentOverlay.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "services/ads/QorAdController.h"

namespace airport {

std::string ConsentOverlay::Description(const std::string& link) {
  return "Your privacy is our concern.\nWe intend to provide\ntransparency and ensure \nuser privacy. Please learn "
         "more about how we process the data\nthat can be obtained about you\nor your device. By continuing\nyou "
         "confirm that you acknowledge and accept our <u><link=\"" +
         link + "\">privacy policy</link></u>.";
}

// A copy takes the scene references and both addresses, but not the click connection or the
// selected address: its own Awake and OnOpened set those.
ConsentOverlay::ConsentOverlay(const ConsentOverlay& other)
    : OverlayView(other),
      _linkText(other._linkText),
      _okButton(other._okButton),
      _iosPrivacyPolicyLink(other._iosPrivacyPolicyLink),
      _androidPrivacyPolicyLink(other._androidPrivacyPolicyLink) {}

void ConsentOverlay::Awake() {
  if (engine::Button* ok = _okButton.Get()) _okClick = ok->OnClick.Add(*this, &ConsentOverlay::OnOkButtonClicked);
}

void ConsentOverlay::OnOpened() {
  OverlayView::OnOpened();
  const engine::Device* device = GetWorld().GetSystem<engine::Device>();
  // Without a device system this is false, so the iOS address is used.
  const bool android = device != nullptr && device->Platform() == engine::DevicePlatform::Android;
  _selectedPrivacyPolicyLink = android ? _androidPrivacyPolicyLink : _iosPrivacyPolicyLink;
  if (engine::Text* text = _linkText.Get()) text->SetText(Description(_selectedPrivacyPolicyLink));
}

void ConsentOverlay::OnOkButtonClicked() {
  if (QorAdController* ads = QorAdController::Instance()) ads->SetContent(true);
  CloseOverlay();
}

bool ConsentOverlay::IsConfiguredLink(const std::string& link) const {
  // The empty test keeps an address left unset in the scene from matching an empty link id.
  return !link.empty() && (link == _androidPrivacyPolicyLink || link == _iosPrivacyPolicyLink);
}

void ConsentOverlay::OnPointerClick(engine::PointerEventData& e) {
  const engine::Text* text = _linkText.Get();
  if (text == nullptr) return;
  const std::optional<std::string> link = text->LinkIdAt(e.position);
  if (!link) return;
  if (!IsConfiguredLink(*link)) {
    engine::Debug::LogWarning("ConsentOverlay: a link that is not one of its privacy-policy addresses was not opened");
    return;
  }
  if (engine::Device* device = GetWorld().GetSystem<engine::Device>()) device->OpenURL(*link);
}

void ConsentOverlay::VisitFields(engine::FieldVisitor& v) {
  OverlayView::VisitFields(v);
  engine::Field(v, "_linkText", _linkText);
  engine::Field(v, "_okButton", _okButton);
  engine::Field(v, "_iosPrivacyPolicyLink", _iosPrivacyPolicyLink);
  engine::Field(v, "_androidPrivacyPolicyLink", _androidPrivacyPolicyLink);
}

}  // namespace airport
