/*
 * Maps popup and button events to four records on one source. Awake resolves the records and Start
 * subscribes. Since each sound restarts the source, the latest event is the one heard when two
 * come close together.
 */
#include "ui/audio/UISoundBehaviour.h"

#include "ui/hud/TopLeftGroupElement.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/GeneralUpgradeButtonBase.h"

namespace airport {

void UISoundBehaviour::Awake() {
  AudioSourceContainer::Awake();
  _popUp = Record(AudioType::PopUp);
  _popDown = Record(AudioType::PopDown);
  _generalButton = Record(AudioType::GeneralButton);
  _innerMenuButton = Record(AudioType::InnerMenuButton);
  // A record added to this class must join this list too, or it is never handed to FollowVolume.
  for (const engine::Handle<AudioInformation>& record : {_popUp, _popDown, _generalButton, _innerMenuButton})
    FollowVolume(record.Get());
}

void UISoundBehaviour::Start() {
  AudioSourceContainer::Start();
  // The popup events belong to a manager object, unlike the two static events below. If there is
  // no manager at this point, popups stay silent but the button sounds still work.
  if (PopupManager* popups = Nav::Popup()) {
    popups->Opened.Add(*this, &UISoundBehaviour::OnPopupOpened);
    popups->Closed.Add(*this, &UISoundBehaviour::OnPopupClosed);
  }
  TopLeftGroupElement::OnButtonClicked.Add(*this, &UISoundBehaviour::PlayGeneralButtonSound);
  GeneralUpgradeButtonBase::OnUpgradeButtonClicked.Add(*this, &UISoundBehaviour::PlayInnerMenuButton);
}

// The event passes the popup's content type, which is dropped: popups of every type share one
// opening sound.
void UISoundBehaviour::OnPopupOpened(const std::string& contentType) {
  (void)contentType;
  PlayPopUpSound();
}

void UISoundBehaviour::OnPopupClosed(const std::string& contentType) {
  (void)contentType;
  PlayPopDownSound();
}

void UISoundBehaviour::PlayPopUpSound() { RestartRecord(_popUp.Get()); }
void UISoundBehaviour::PlayPopDownSound() { RestartRecord(_popDown.Get()); }
void UISoundBehaviour::PlayGeneralButtonSound() { RestartRecord(_generalButton.Get()); }
void UISoundBehaviour::PlayInnerMenuButton() { RestartRecord(_innerMenuButton.Get()); }

}  // namespace airport
