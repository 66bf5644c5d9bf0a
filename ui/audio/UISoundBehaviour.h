// The interface's sounds: popups opening and closing, the HUD's top-left buttons, upgrade and hire buttons.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioSourceContainer.h"

namespace airport {

/// From its start on (for as long as it lives) each sound restarts its record: a popup opened
/// PopUp, a popup closed PopDown, a top-left button GeneralButton, an upgrade or hire button
/// InnerMenuButton.
class UISoundBehaviour final : public AudioSourceContainer {
  ENGINE_COMPONENT(UISoundBehaviour, "UISoundBehaviour")

 public:
  void PlayPopUpSound();
  void PlayPopDownSound();
  void PlayGeneralButtonSound();
  void PlayInnerMenuButton();

  void Awake() override;
  void Start() override;

 private:
  void OnPopupOpened(const std::string& contentType);
  void OnPopupClosed(const std::string& contentType);

  engine::Handle<AudioInformation> _popUp;
  engine::Handle<AudioInformation> _popDown;
  engine::Handle<AudioInformation> _generalButton;
  engine::Handle<AudioInformation> _innerMenuButton;
};

}  // namespace airport
