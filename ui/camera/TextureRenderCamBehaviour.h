// The frame of the staff preview in the upgrade popup: its mask and its exit button.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class UpgradeBuilding;

/// On shows the mask and listens to the exit button; off stops listening and hides the mask 0.2 s
/// of real time later unless the preview is on again by then. The exit button switches the preview
/// off and closes the zone's popup, returns to the follow camera and runs the stored hook.
class TextureRenderCamBehaviour final : public SingletonBehaviour<TextureRenderCamBehaviour> {
  ENGINE_COMPONENT(TextureRenderCamBehaviour, "TextureRenderCamBehaviour")

 public:
  static constexpr float kMaskHideDelay = 0.2f;

  void RenderTextureSetStatus(bool v, UpgradeBuilding* upgradeBuilding);
  void DisableMask();
  /// Stores the hook the exit and DisableCameras run.
  void SetUpgradeCams(std::function<void()> disabledCams);
  /// Runs the stored hook, if any.
  void DisableCameras();
  void ExitButton();

  [[nodiscard]] bool IsOn() const { return _onEnable; }
  [[nodiscard]] bool IsMaskShown() const;

  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _mask;
  engine::Handle<engine::Button> _exitButton;

 protected:
  void OnAwake() override {}

 private:
  void Listen(bool on);

  engine::Handle<UpgradeBuilding> _currentUpgradeBuilding;
  bool _onEnable = false;
  bool _listening = false;
  engine::Connection _exitListener;
  std::function<void()> _disabledCams;
  engine::Tween _maskHide;
};

}  // namespace airport
