#include "economy/upgradezones/RestaurantUpgradeBuilding.h"

#include <memory>

#include "airport/game/LevelBehaviour.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgradezones/UpgradeZoneDistanceCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RawImage.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "minigames/switching/MiniGameController.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport {
namespace {

constexpr const char* kPopup = "RestaurantUpgradePopUp";

/// The distance check, ended at once when no player was seen.
engine::Routine RestaurantDistanceCheck(engine::Handle<RestaurantUpgradeBuilding> self) {
  if (self.Get() == nullptr || self.Get()->OtherTransform() == nullptr) co_return;
  co_yield UpgradeZoneDistanceCheck<RestaurantUpgradeBuilding>(self, kPopup);
}

}  // namespace

void RestaurantUpgradeBuilding::Awake() {
  _restaurantManager = GetGameObject().GetComponentInParent<RestaurantManager>(true);
  _distanceCheckRoutineKey = "_distanceCheckRoutineKey" + GetWorld().NewGuid();
}

void RestaurantUpgradeBuilding::OnEnable() {
  if (_distanceCheckRoutineKey.empty()) _distanceCheckRoutineKey = "_distanceCheckRoutineKey" + GetWorld().NewGuid();
  LevelBehaviour::Completed.Add(*this, &RestaurantUpgradeBuilding::OnLevelComplete);
}

void RestaurantUpgradeBuilding::OnDisable() {
  LevelBehaviour::Completed.Remove(*this, &RestaurantUpgradeBuilding::OnLevelComplete);
  StopDistanceCheck();
}

void RestaurantUpgradeBuilding::OnUpgradeZoneTriggerEnter(engine::Collider& other) {
  if (RaycastPreventer* preventer = GetWorld().FindObjectOfType<RaycastPreventer>(true))
    if (auto* image = preventer->GetGameObject().GetComponent<engine::RawImage>(); image != nullptr && image->RaycastTarget())
      image->SetRaycastTarget(false);
  _otherTransform = &other.GetGameObject();
  StopDistanceCheck();
  if (!_isOpenable) return;
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  engine::Handle<RestaurantUpgradeBuilding> self = this;
  CoroutineController::DoAfterFixedUpdate([self] {
    if (RestaurantUpgradeBuilding* zone = self.Get()) zone->RegisterPopup();
  });
  _isOpenable = false;
}

void RestaurantUpgradeBuilding::RegisterPopup() {
  auto params = std::make_shared<RestaurantUpgradePopUpParams>();
  params->NavigationType = NavigationType::Queue;
  params->Restaurant = _restaurantManager;
  params->RelatedUpgradeController = _relatedUpgradeController;
  params->Title = Title;
  if (PopupManager* popups = Nav::Popup()) popups->Register(params);
}

void RestaurantUpgradeBuilding::OnUpgradeZoneTriggerExit(engine::Collider& other) {
  _otherTransform = &other.GetGameObject();
  ExitUpgradePopup();
}

void RestaurantUpgradeBuilding::ExitUpgradePopup() {
  if (CoroutineController::IsCoroutineRunning(_distanceCheckRoutineKey) || _isOpenable) return;
  CoroutineController::StartCoroutine(RestaurantDistanceCheck(this), _distanceCheckRoutineKey);
}

void RestaurantUpgradeBuilding::StopDistanceCheck() const {
  if (!_distanceCheckRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_distanceCheckRoutineKey))
    CoroutineController::StopCoroutine(_distanceCheckRoutineKey);
}

void RestaurantUpgradeBuilding::OnLevelComplete(bool success) {
  (void)success;
  if (PopupManager* popups = Nav::Popup()) popups->Close(kPopup);
  StopDistanceCheck();
}

void RestaurantUpgradeBuilding::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_relatedUpgradeController", _relatedUpgradeController);
  engine::Field(v, "_isOpenable", _isOpenable);
}

void RestaurantUpgradeZoneTrigger::Awake() {
  _upgradeBuilding = GetGameObject().GetComponentInParent<RestaurantUpgradeBuilding>(true);
}

void RestaurantUpgradeZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* player = PlayerTriggerOf(other);
  const MiniGameController* games = MiniGameController::Instance();
  if (player == nullptr || games == nullptr || games->currentMiniGameType != MiniGameType::AirPort) return;
  if (PlayerController* controller = player->GetPlayerController()) controller->IsBusyForPet = true;
  if (_upgradeBuilding != nullptr) _upgradeBuilding->OnUpgradeZoneTriggerEnter(other);
}

void RestaurantUpgradeZoneTrigger::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* player = PlayerTriggerOf(other);
  const MiniGameController* games = MiniGameController::Instance();
  if (player == nullptr || games == nullptr || games->currentMiniGameType != MiniGameType::AirPort) return;
  if (PlayerController* controller = player->GetPlayerController()) controller->IsBusyForPet = false;
  if (_upgradeBuilding != nullptr) _upgradeBuilding->OnUpgradeZoneTriggerExit(other);
}

}  // namespace airport
