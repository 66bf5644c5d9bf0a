/*
 * Runs the preview frame's mask and exit button from a single on/off state. RenderTextureSetStatus
 * sets _onEnable, connects or disconnects the button through Listen, and shows the mask at once or
 * schedules its hiding. ExitButton goes through the same path to switch off, then closes the popup
 * and gives the view back to the follow camera.
 */
#include "ui/camera/TextureRenderCamBehaviour.h"

#include <utility>

#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/tween/TweenSystem.h"
#include "ui/camera/CameraManager.h"

namespace airport {

void TextureRenderCamBehaviour::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<TextureRenderCamBehaviour>::VisitFields(v);
  engine::Field(v, "_mask", _mask);
  engine::Field(v, "_exitButton", _exitButton);
}

void TextureRenderCamBehaviour::OnDestroy() {
  _maskHide.Kill();
  Listen(false);
}

bool TextureRenderCamBehaviour::IsMaskShown() const {
  const engine::GameObject* mask = _mask.Get();
  return mask != nullptr && mask->ActiveSelf();
}

// Repeated calls with the same value do nothing, so switching on twice in a row, for another
// building say, leaves one click handler connected.
void TextureRenderCamBehaviour::Listen(bool on) {
  if (on == _listening) return;
  _listening = on;
  if (!on) {
    _exitListener.Disconnect();
    return;
  }
  if (engine::Button* button = _exitButton.Get()) _exitListener = button->OnClick.Add(*this, [this] { ExitButton(); });
}

void TextureRenderCamBehaviour::RenderTextureSetStatus(bool v, UpgradeBuilding* upgradeBuilding) {
  _onEnable = v;
  if (v) {
    if (engine::GameObject* mask = _mask.Get()) mask->SetActive(true);
    _currentUpgradeBuilding = upgradeBuilding;
    Listen(true);
    return;
  }
  // Switching on does not cancel a pending hide, so the callback tests _onEnable again: off at 0 s
  // and on at 0.1 s leaves the mask up at 0.2 s. Switching off again restarts the delay. The
  // handle gives null if the frame is gone by then.
  engine::Handle<TextureRenderCamBehaviour> self = this;
  _maskHide.Kill();
  _maskHide = engine::TweenSystem::Of(GetWorld()).DelayedCall(kMaskHideDelay, [self] {
    TextureRenderCamBehaviour* frame = self.Get();
    if (frame == nullptr || frame->_onEnable) return;
    if (engine::GameObject* mask = frame->_mask.Get()) mask->SetActive(false);
  });
  Listen(false);
}

void TextureRenderCamBehaviour::DisableMask() {
  if (engine::GameObject* mask = _mask.Get()) mask->SetActive(false);
}

void TextureRenderCamBehaviour::SetUpgradeCams(std::function<void()> disabledCams) {
  _disabledCams = std::move(disabledCams);
}

void TextureRenderCamBehaviour::DisableCameras() {
  if (_disabledCams) _disabledCams();
}

void TextureRenderCamBehaviour::ExitButton() {
  Listen(false);
  if (UpgradeBuilding* zone = _currentUpgradeBuilding.Get()) {
    RenderTextureSetStatus(false, zone);
    zone->ExitUpgradePopup();
  }
  if (CameraManager* camera = CameraManager::Instance()) camera->SetFollowVCam();
  if (_disabledCams) _disabledCams();
}

}  // namespace airport
