// The staff upgrade popup's live preview: one camera per staff role renders its figure into a texture.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

class UpgradeBuilding;

/// The staff upgrade zone switches the preview on when the player enters it and off 0.1 s after
/// the player leaves. On, the preview camera of the zone's role is the one active (check-in,
/// security, gate, pilot); the shuttle driver's zone hides the preview mask and chooses no camera.
/// Switching off leaves the current camera on. While enabled, every upgrade click of the staff and
/// restaurant popups punches each preview figure to 1.2 times its authored scale in 0.15 s and
/// back in as long, and plays the figure's particle effect.
class RenderTextureController final : public engine::Component {
  ENGINE_COMPONENT(RenderTextureController, "RenderTextureController")

 public:
  static constexpr float kPunchScale = 1.2f;
  static constexpr float kPunchSeconds = 0.15f;

  /// Nothing without a building, and nothing more when no preview frame is in the scene.
  void SetActive(bool v, EmployeeType magicString, UpgradeBuilding* upgradeBuilding);
  /// Deactivates every preview camera; none is current.
  void DisabledAllCam();

  /// The preview camera now on; null when none.
  [[nodiscard]] engine::Camera* CurrentCam() const { return _currentCam.Get(); }
  [[nodiscard]] UpgradeBuilding* CurrentUpgradeBuilding() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Camera> _checkInCam;
  engine::Handle<engine::Camera> _securityCam;
  engine::Handle<engine::Camera> _gateCam;
  engine::Handle<engine::Camera> _pilotCam;
  std::vector<engine::Handle<engine::GameObject>> _employees;  ///< the preview figures

 private:
  void SetActiveCam(engine::Camera* cam);
  void OnUpgradeButtonClick();

  std::vector<engine::Vector3> _employeesLocalScale;
  engine::Handle<engine::Camera> _currentCam;
  std::vector<engine::Handle<engine::Camera>> _camlist;
  engine::Handle<UpgradeBuilding> _currentUpgradeBuilding;
};

}  // namespace airport
