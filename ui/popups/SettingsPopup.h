// The popup of the player's three switches: music, sound effects and haptics.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace airport {

/// The view of "SettingsPopup". When made it shows the haptics button that fits the saved switch
/// (the off button while haptics are on, the on button while they are off); when it starts it
/// shows the music and effects switches only where their remote system is on, each with the look
/// of its saved mute flag. Afterwards its looks change only through its own buttons, and each
/// switch is saved at once in the player data. Turning haptics on plays one medium haptic.
class SettingsPopup final : public PopupView {
  ENGINE_COMPONENT(SettingsPopup, "SettingsPopup")

 public:
  SettingsPopup() = default;
  SettingsPopup(const SettingsPopup& other);

  void Awake() override;
  void Start() override;

  void OnHapticOnClicked();
  void OnHapticOffClicked();
  void OnMusicButtonClicked();
  void OnSFXButtonClicked();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _musicButton;
  engine::Handle<engine::Image> _musicEnabledImage;
  engine::Handle<engine::Image> _musicDisabledImage;
  engine::Handle<engine::GameObject> _sfxButton;
  engine::Handle<engine::Image> _sfxEnabledImage;
  engine::Handle<engine::Image> _sfxDisabledImage;
  engine::Handle<engine::Button> _hapticOnButton;
  engine::Handle<engine::Button> _hapticOffButton;

 private:
  void ShowHapticButtons(bool enabled);
  static void ShowSwitch(engine::Image* enabledImage, engine::Image* disabledImage, bool muted);

  engine::ScopedConnection _musicClick;
  engine::ScopedConnection _sfxClick;
  engine::ScopedConnection _hapticOnClick;
  engine::ScopedConnection _hapticOffClick;
};

}  // namespace airport
