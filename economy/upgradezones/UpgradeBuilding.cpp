/*
 * Takes a staff upgrade zone through two phases. While hidden, it counts BuildingActivated events;
 * at the threshold it stops listening, enables its collider and swaps its objects. After that an
 * entry shows the staff preview and queues the popup with the buildings of the zone's role, and an
 * exit, after a short delay, starts the distance check that closes the popup. _isOpenable ties
 * these together: an entry that opens the popup clears it and the check sets it again. The check
 * runs under the shared DistanceCheckKind key, through which entries and level completion stop it.
 */
#include "economy/upgradezones/UpgradeBuilding.h"

#include <memory>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/ShutterManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgradezones/UpgradeZoneDistanceCheck.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RawImage.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "playerdata/GameConfig.h"
#include "ui/camera/CameraManager.h"
#include "ui/camera/RenderTextureController.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace airport {
namespace {

constexpr const char* kPopup = "UpgradePopUp";

// A building without information matches no role, so it drops out of the popup's list.
bool Needs(const BuildingControllerBase& building, EmployeeType role) {
  const BuildingInformation* info = building.GetBuildingInformation();
  return info != nullptr && info->NeededEmployeeType() == role;
}

void SetShown(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
  for (const auto& handle : objects)
    if (engine::GameObject* go = handle.Get()) go->SetActive(shown);
}

}  // namespace

// Copies the same fields that VisitFields lists, so a new configured field belongs in both.
// Runtime state keeps its defaults: the copy of an active zone starts hidden with a count of 0.
// _listening in particular must start false, or the copy's Subscribe would return before adding
// its own handler.
UpgradeBuilding::UpgradeBuilding(const UpgradeBuilding& other)
    : engine::Component(other),
      _relatedEmployeeType(other._relatedEmployeeType),
      _relatedBuildingType(other._relatedBuildingType),
      _relatedUpgradeController(other._relatedUpgradeController),
      _collider(other._collider),
      _upgradeTableFollow(other._upgradeTableFollow),
      _upgradeTableLookAt(other._upgradeTableLookAt),
      _particle(other._particle),
      _isOpenable(other._isOpenable),
      _panelClosedDistance(other._panelClosedDistance),
      _enableOnActivate(other._enableOnActivate),
      _disableOnActivate(other._disableOnActivate) {}

// The collider is left alone if Activate already ran, so an early activation is not undone here.
void UpgradeBuilding::Awake() {
  // A staff zone starts hidden: nothing can enter it before it appears.
  if (!_isActive)
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void UpgradeBuilding::OnEnable() {
  LevelBehaviour::Completed.Add(*this, &UpgradeBuilding::OnLevelComplete);
  // Once active, a zone has no use for building events; level completion is followed either way.
  if (!_isActive) Subscribe();
}

void UpgradeBuilding::OnDisable() {
  LevelBehaviour::Completed.Remove(*this, &UpgradeBuilding::OnLevelComplete);
  Unsubscribe();
}

void UpgradeBuilding::OnDestroy() { _exitCall.Kill(false); }

void UpgradeBuilding::Subscribe() {
  // The flag makes both calls repeatable: OnDisable can unsubscribe after the threshold already
  // did, and no handler is added twice.
  if (_listening) return;
  _listening = true;
  BuildingControllerBase::BuildingActivated.Add(*this, &UpgradeBuilding::OnBuildingActivated);
}

void UpgradeBuilding::Unsubscribe() {
  if (!_listening) return;
  _listening = false;
  BuildingControllerBase::BuildingActivated.Remove(*this, &UpgradeBuilding::OnBuildingActivated);
}

void UpgradeBuilding::OnBuildingActivated(BuildingType type, bool activatedOnInitialize) {
  if (type == _relatedBuildingType) ++_currentRelatedBuildingAmount;
  // With a threshold of 2, the first matching building gives 1 and returns, the second gives 2 and
  // passes. The setting is read again at each event.
  const std::int32_t threshold = GameConfig::UpgradeOnFirstBuild() ? 1 : 2;
  if (_currentRelatedBuildingAmount < threshold) return;
  Unsubscribe();
  // The zone's appearance is shown for a second, unless it comes with the level's start.
  if (!activatedOnInitialize)
    if (CameraManager* camera = CameraManager::Instance())
      camera->SetTutorialVCamTarget(&GetTransform(), ShotSeconds, false);
  Activate();
}

void UpgradeBuilding::Activate() {
  // Activate is public, so a second call must leave the collider and the objects as they are.
  if (_isActive) return;
  _isActive = true;
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
  // Hiding comes before showing, so an object in both lists ends up shown.
  SetShown(_disableOnActivate, false);
  SetShown(_enableOnActivate, true);
}

std::vector<engine::Handle<BuildingControllerBase>> UpgradeBuilding::PopupBuildings() const {
  std::vector<engine::Handle<BuildingControllerBase>> out;
  if (_relatedEmployeeType == EmployeeType::ShuttleDriverEmployee) {
    // The enclosing shuttle manager's buildings; a zone placed outside one lists the pipeline's.
    if (const ShutterManager* shuttles = GetGameObject().GetComponentInParent<ShutterManager>(true)) {
      // IsInUse is not tested here, unlike in the pipeline branch below, so shuttle buildings not
      // in use are listed too.
      for (const auto& handle : shuttles->BuildingControllerBases())
        if (BuildingControllerBase* b = handle.Get(); b != nullptr && Needs(*b, EmployeeType::ShuttleDriverEmployee))
          out.emplace_back(b);
      // Returns even when the list is empty: inside a shuttle manager the pipeline is not a
      // fallback.
      return out;
    }
  }
  // A pilot zone lists the buildings that need a landing gate employee; other roles look for their
  // own.
  const EmployeeType role =
      _relatedEmployeeType == EmployeeType::Pilot ? EmployeeType::LandingGateEmployee : _relatedEmployeeType;
  if (const PipelineManager* pipeline = PipelineManager::Instance())
    for (const auto& handle : pipeline->BuildingControllerBases())
      if (BuildingControllerBase* b = handle.Get(); b != nullptr && b->IsInUse && Needs(*b, role)) out.emplace_back(b);
  return out;
}

const char* UpgradeBuilding::Title() const {
  switch (_relatedEmployeeType) {
    case EmployeeType::CheckInEmployee: return "Check In";
    case EmployeeType::SecurityEmployee: return "Security";
    case EmployeeType::LandingGateEmployee: return "Gate";
    case EmployeeType::Pilot: return "Pilot";
    case EmployeeType::ShuttleDriverEmployee: return "Shuttle Driver\n";
    default: return "None";
  }
}

void UpgradeBuilding::OnUpgradeZoneTriggerEnter(engine::Collider& other) {
  // The lookup is repeated only while the handle is empty, and the image stops catching touches at
  // the moment it is found.
  if (!_blackenRawImage)
    if (RaycastPreventer* preventer = GetWorld().FindObjectOfType<RaycastPreventer>(true))
      if (auto* image = preventer->GetGameObject().GetComponent<engine::RawImage>()) {
        _blackenRawImage = image;
        if (image->RaycastTarget()) image->SetRaycastTarget(false);
      }
  _otherTransform = &other.GetGameObject();
  // Done before the openable test: a player who comes back before getting far enough cancels the
  // running check, so the popup still open is not closed on them. The next exit starts a new
  // check.
  StopDistanceCheck();
  if (!_isOpenable) return;
  SetPreview(true);
  auto params = std::make_shared<UpgradePopUpParams>();
  params->NavigationType = NavigationType::Queue;
  params->buildingControllerBase = PopupBuildings();
  params->upgradeController = _relatedUpgradeController;
  params->popupEmployeeType = _relatedEmployeeType;
  params->popupName = Title();
  if (PopupManager* popups = Nav::Popup()) {
    // The popup now showing is closed first, since the new one is registered as queued.
    popups->CloseNow();
    popups->Register(params);
  }
  // Cleared even without a popup manager; the distance check after the exit sets it again.
  _isOpenable = false;
}

void UpgradeBuilding::OnUpgradeZoneTriggerExit(engine::Collider& other) {
  _otherTransform = &other.GetGameObject();
  if (CameraManager* camera = CameraManager::Instance()) camera->SetFollowVCam();
  // The staff preview goes off, and the popup's exit follows, 0.1 s of real time after the exit.
  engine::Handle<UpgradeBuilding> self(this);
  // A call still pending from an earlier exit is replaced, so at most one is waiting. The callback
  // holds a handle, not a raw pointer, because the zone may be gone when it fires.
  _exitCall.Kill(false);
  _exitCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(ExitDelay, [self] {
    if (UpgradeBuilding* zone = self.Get()) {
      zone->SetPreview(false);
      zone->ExitUpgradePopup();
    }
  });
}

void UpgradeBuilding::SetPreview(bool on) {
  CameraManager* camera = CameraManager::Instance();
  if (RenderTextureController* preview = camera != nullptr ? camera->GetRenderTextureController() : nullptr)
    preview->SetActive(on, _relatedEmployeeType, this);
}

void UpgradeBuilding::ExitUpgradePopup() {
  // An openable zone has no popup of its own to wait for, so no check is needed. The running test
  // goes by the shared key, so another zone's check counts as well.
  if (CoroutineController::IsCoroutineRunning(DistanceCheckKind) || _isOpenable) return;
  CoroutineController::StartCoroutine(
      UpgradeZoneDistanceCheck<UpgradeBuilding>(this, kPopup).WithKind(DistanceCheckKind));
}

void UpgradeBuilding::StopDistanceCheck() {
  if (CoroutineController::IsCoroutineRunning(DistanceCheckKind)) CoroutineController::StopCoroutine(DistanceCheckKind);
}

void UpgradeBuilding::OnLevelComplete(bool success) {
  (void)success;
  // Closes by popup name whatever the result, so it does not matter which staff zone opened it.
  if (PopupManager* popups = Nav::Popup()) popups->Close(kPopup);
  StopDistanceCheck();
}

void UpgradeBuilding::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_relatedEmployeeType", _relatedEmployeeType);
  engine::Field(v, "_relatedBuildingType", _relatedBuildingType);
  engine::Field(v, "_relatedUpgradeController", _relatedUpgradeController);
  engine::Field(v, "_collider", _collider);
  engine::Field(v, "_upgradeTableFollow", _upgradeTableFollow);
  engine::Field(v, "_upgradeTableLookAt", _upgradeTableLookAt);
  engine::Field(v, "_particle", _particle);
  engine::Field(v, "_isOpenable", _isOpenable);
  engine::Field(v, "_panelClosedDistance", _panelClosedDistance);
  engine::Field(v, "_enableOnActivate", _enableOnActivate);
  engine::Field(v, "_disableOnActivate", _disableOnActivate);
}

}  // namespace airport
