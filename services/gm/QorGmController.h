// The concrete game-management controller placed in the boot scene.
#pragma once

#include "services/gm/QorGmControllerBase.h"

namespace airport {

/// Adds nothing to its base; its overrides only call the base.
class QorGmController final : public QorGmControllerBase {
  ENGINE_COMPONENT(QorGmController, "Qorvane.Gm.QorGmController")

 public:
  QorGmController() = default;
  QorGmController(const QorGmController&) = default;

  void OnQualitySettingsApplied(int qualitySetting) override {
    QorGmControllerBase::OnQualitySettingsApplied(qualitySetting);
  }
  void OnApplicationPause(bool paused) override { QorGmControllerBase::OnApplicationPause(paused); }
  void OnApplicationFocus(bool hasFocus) override { QorGmControllerBase::OnApplicationFocus(hasFocus); }

 protected:
  void OnAwake() override { QorGmControllerBase::OnAwake(); }
};

}  // namespace airport
