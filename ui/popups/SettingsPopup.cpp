/*
 * Lets the player switch music, sound effects and haptics. Awake connects the clicks and picks the
 * haptics button, and Start shows or hides the two audio switches and gives them their saved look.
 * Each click handler changes the saved setting, directly or through the AudioManager, and then
 * redraws its own switch. PlayerData is the shared state, so the popup keeps no copy of the
 * settings.
 */
#include "ui/popups/SettingsPopup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/audio/AudioManager.h"
#include "ui/feedback/HapticController.h"

namespace airport {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

// The music and effects fields hold game objects, not buttons, so the button is searched for on
// the object or below it. A missing object gives null and the caller skips the connection.
engine::Button* ButtonOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponentInChildren<engine::Button>(true) : nullptr;
}

}  // namespace

// Copies the handles but not the click connections; each copy makes its own in Awake.
SettingsPopup::SettingsPopup(const SettingsPopup& other)
    : PopupView(other),
      _musicButton(other._musicButton),
      _musicEnabledImage(other._musicEnabledImage),
      _musicDisabledImage(other._musicDisabledImage),
      _sfxButton(other._sfxButton),
      _sfxEnabledImage(other._sfxEnabledImage),
      _sfxDisabledImage(other._sfxDisabledImage),
      _hapticOnButton(other._hapticOnButton),
      _hapticOffButton(other._hapticOffButton) {}

void SettingsPopup::Awake() {
  if (engine::Button* music = ButtonOf(_musicButton.Get()))
    _musicClick = music->OnClick.Add(*this, &SettingsPopup::OnMusicButtonClicked);
  if (engine::Button* sfx = ButtonOf(_sfxButton.Get()))
    _sfxClick = sfx->OnClick.Add(*this, &SettingsPopup::OnSFXButtonClicked);
  if (engine::Button* on = _hapticOnButton.Get())
    _hapticOnClick = on->OnClick.Add(*this, &SettingsPopup::OnHapticOnClicked);
  if (engine::Button* off = _hapticOffButton.Get())
    _hapticOffClick = off->OnClick.Add(*this, &SettingsPopup::OnHapticOffClicked);
  ShowHapticButtons(PlayerData::Instance().HapticEnabled());
}

void SettingsPopup::Start() {
  const PlayerData& player = PlayerData::Instance();
  // These flags only decide whether a switch is visible. The saved mute flags are left as they
  // are, and the looks below are set even for a hidden switch.
  SetShown(_musicButton.Get(), GameConfig::MusicSystemEnabled().Value());
  SetShown(_sfxButton.Get(), GameConfig::SoundSystemEnabled().Value());
  ShowSwitch(_musicEnabledImage.Get(), _musicDisabledImage.Get(), player.IsMusicMuted());
  ShowSwitch(_sfxEnabledImage.Get(), _sfxDisabledImage.Get(), player.IsSFXMuted());
}

// Each button offers the opposite of the current state: with enabled true, the on button is hidden
// and the off button shown. Either handle may be empty without affecting the other.
void SettingsPopup::ShowHapticButtons(bool enabled) {
  if (engine::Button* on = _hapticOnButton.Get()) on->GetGameObject().SetActive(!enabled);
  if (engine::Button* off = _hapticOffButton.Get()) off->GetGameObject().SetActive(enabled);
}

// Exactly one of the two images is active when both are present; muted true shows the disabled
// one.
void SettingsPopup::ShowSwitch(engine::Image* enabledImage, engine::Image* disabledImage, bool muted) {
  if (enabledImage != nullptr) enabledImage->GetGameObject().SetActive(!muted);
  if (disabledImage != nullptr) disabledImage->GetGameObject().SetActive(muted);
}

void SettingsPopup::OnHapticOnClicked() {
  // The setting is stored before the pulse is requested, so haptics are already on at that point.
  PlayerData::Instance().SetHapticEnabled(true);
  ShowHapticButtons(true);
  HapticController::StartMediumHaptic();
}

void SettingsPopup::OnHapticOffClicked() {
  PlayerData::Instance().SetHapticEnabled(false);
  ShowHapticButtons(false);
}

void SettingsPopup::OnMusicButtonClicked() {
  PlayerData& player = PlayerData::Instance();
  // The new state is the opposite of the saved one: a saved false gives true here, and the
  // disabled image is shown once that is stored.
  const bool muted = !player.IsMusicMuted();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->MuteMusic(muted);
  } else {
    player.SetIsMusicMuted(muted);  // no sounds to mute: the switch is still saved
  }
  // Reads the flag back instead of using the local value, so the look follows what was stored.
  // With an AudioManager present, this relies on MuteMusic to store it.
  ShowSwitch(_musicEnabledImage.Get(), _musicDisabledImage.Get(), player.IsMusicMuted());
}

// Works as the music handler does, on the effects flag: the AudioManager is asked first, the flag
// is written directly only without one, and the look comes from the saved value.
void SettingsPopup::OnSFXButtonClicked() {
  PlayerData& player = PlayerData::Instance();
  const bool muted = !player.IsSFXMuted();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->MuteSound(muted);
  } else {
    player.SetIsSFXMuted(muted);
  }
  ShowSwitch(_sfxEnabledImage.Get(), _sfxDisabledImage.Get(), player.IsSFXMuted());
}

void SettingsPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_musicButton", _musicButton);
  engine::Field(v, "_musicEnabledImage", _musicEnabledImage);
  engine::Field(v, "_musicDisabledImage", _musicDisabledImage);
  engine::Field(v, "_sfxButton", _sfxButton);
  engine::Field(v, "_sfxEnabledImage", _sfxEnabledImage);
  engine::Field(v, "_sfxDisabledImage", _sfxDisabledImage);
  engine::Field(v, "_hapticOnButton", _hapticOnButton);
  engine::Field(v, "_hapticOffButton", _hapticOffButton);
}

}  // namespace airport
