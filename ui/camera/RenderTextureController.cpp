/*
 * Keeps one of four preview cameras active for the staff upgrade popup and makes the preview
 * figures jump when an upgrade is bought. SetActive stores the building, passes the on/off state
 * to the preview frame and, only when switching on, picks a camera by role through SetActiveCam,
 * which keeps _currentCam in step with the cameras' active flags. Awake has to run before either
 * part is used: it fills the camera list the switching loops walk and the authored scales each
 * jump starts from.
 */
#include "ui/camera/RenderTextureController.h"

#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "ui/camera/TextureRenderCamBehaviour.h"
#include "ui/popups/RestaurantUpgradeButtonElement.h"
#include "ui/popups/UpgradeButtonElement.h"

namespace airport {

void RenderTextureController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_checkInCam", _checkInCam);
  engine::Field(v, "_securityCam", _securityCam);
  engine::Field(v, "_gateCam", _gateCam);
  engine::Field(v, "_pilotCam", _pilotCam);
  engine::Field(v, "_employees", _employees);
}

// The scale list runs parallel to _employees, so a missing figure still gets an entry (1, 1, 1);
// skipping it would shift the scales of the figures after it.
void RenderTextureController::Awake() {
  _camlist = {_checkInCam, _securityCam, _gateCam, _pilotCam};
  _employeesLocalScale.clear();
  for (const auto& handle : _employees) {
    const engine::GameObject* figure = handle.Get();
    _employeesLocalScale.push_back(figure != nullptr ? figure->GetTransform().LocalScale() : engine::Vector3{1, 1, 1});
  }
}

void RenderTextureController::OnEnable() {
  UpgradeButtonElement::UpgradeButtonClick.Add(*this, &RenderTextureController::OnUpgradeButtonClick);
  RestaurantUpgradeButtonElement::UpgradeButtonClick.Add(*this, &RenderTextureController::OnUpgradeButtonClick);
}

void RenderTextureController::OnDisable() {
  UpgradeButtonElement::UpgradeButtonClick.Remove(*this, &RenderTextureController::OnUpgradeButtonClick);
  RestaurantUpgradeButtonElement::UpgradeButtonClick.Remove(*this, &RenderTextureController::OnUpgradeButtonClick);
}

UpgradeBuilding* RenderTextureController::CurrentUpgradeBuilding() const { return _currentUpgradeBuilding.Get(); }

void RenderTextureController::SetActive(bool v, EmployeeType magicString, UpgradeBuilding* upgradeBuilding) {
  if (upgradeBuilding == nullptr) return;
  // Stored before the frame is looked up and also when switching off, so CurrentUpgradeBuilding
  // keeps naming the last building passed in.
  _currentUpgradeBuilding = upgradeBuilding;
  TextureRenderCamBehaviour* frame = TextureRenderCamBehaviour::Instance();
  if (frame == nullptr) return;
  frame->RenderTextureSetStatus(v, upgradeBuilding);
  if (!v) return;
  switch (magicString) {
    case EmployeeType::CheckInEmployee: SetActiveCam(_checkInCam.Get()); break;
    case EmployeeType::SecurityEmployee: SetActiveCam(_securityCam.Get()); break;
    case EmployeeType::LandingGateEmployee: SetActiveCam(_gateCam.Get()); break;
    case EmployeeType::Pilot: SetActiveCam(_pilotCam.Get()); break;
    case EmployeeType::ShuttleDriverEmployee: frame->DisableMask(); break;
    default: break;
  }
}

void RenderTextureController::SetActiveCam(engine::Camera* cam) {
  // Choosing the current camera again changes nothing. DisabledAllCam clears _currentCam, so after
  // it the same camera passes this test and is switched on again.
  if (cam == nullptr || cam == _currentCam.Get()) return;
  for (const auto& handle : _camlist)
    if (engine::Camera* each = handle.Get()) each->GetGameObject().SetActive(false);
  _currentCam = cam;
  cam->GetGameObject().SetActive(true);
}

void RenderTextureController::DisabledAllCam() {
  for (const auto& handle : _camlist)
    if (engine::Camera* each = handle.Get()) each->GetGameObject().SetActive(false);
  _currentCam = nullptr;
}

void RenderTextureController::OnUpgradeButtonClick() {
  for (std::size_t i = 0; i < _employees.size(); ++i) {
    engine::GameObject* figureObject = _employees[i].Get();
    if (figureObject == nullptr) continue;
    engine::Transform* figure = &figureObject->GetTransform();
    const engine::Vector3 scale = i < _employeesLocalScale.size() ? _employeesLocalScale[i] : figure->LocalScale();
    // A click can arrive during the previous punch. Without the kill and the reset, the new yoyo
    // would start from a half-grown figure and settle there. With an authored scale of 2, each
    // click runs 2 to 2.4 and back to 2, however fast the clicks come.
    engine::TweenSystem::Of(GetWorld()).Kill(*figure);
    figure->SetLocalScale(scale);
    engine::TweenScale(*figure, scale * kPunchScale, kPunchSeconds).SetLoops(2, engine::LoopType::Yoyo);
    if (auto* particle = figureObject->GetComponentInChildren<engine::ParticleSystem>()) particle->Play();
  }
}

}  // namespace airport
