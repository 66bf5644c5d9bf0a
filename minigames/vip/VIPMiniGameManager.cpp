/*
 * Runs the player's drive from start to finish and swaps the roads under it. StartVIPMiniGame
 * records the shuttle and the player's position and then subscribes the pointer; from there
 * presses and releases tween the speed, which SetSpeed writes to the shuttle's followers.
 * FinishVIPMiniGame gives everything back and draws the next road. Hired drives share only the
 * current road's spline, so a replaced road may have to wait in `_retiredRoads` until a hired
 * drive's end lets it go.
 */
#include "minigames/vip/VIPMiniGameManager.h"

#include <string>

#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "minigames/vip/HouseTrigger.h"
#include "minigames/vip/RoadBehaviour.h"
#include "minigames/vip/RoadObstacleBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialManagerBase.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"

namespace airport {

void VIPMiniGameManager::OnAwake() {
  if (engine::GameObject* placeholder = _placementRef.Get()) GetWorld().Destroy(*placeholder);
  // The joystick is looked up only here; without a player at this moment ToggleJoystick does
  // nothing later.
  if (PlayerController* player = PlayerController::Find())
    if (PlayerMovementController* movement = player->GetPlayerMovementController()) _joystick = movement->GetJoystick();
  SpawnRandomRoad();
}

void VIPMiniGameManager::OnDisable() { SubscribePointer(false); }

RoadBehaviour* VIPMiniGameManager::CurrentRoad() const { return _currentRoad.Get(); }

ShuttleBehaviour* VIPMiniGameManager::PlayerShuttle() const { return _playerShuttle.Get(); }

CollectibleBulkBehaviour* VIPMiniGameManager::TicketBulk() const { return _ticketBulk.Get(); }

engine::SplineFollower* VIPMiniGameManager::PlayerSplineController() const {
  const ShuttleBehaviour* shuttle = _playerShuttle.Get();
  return shuttle != nullptr ? shuttle->SplineController() : nullptr;
}

// The test does not ask who drives: a vehicle in a mini game on this spline is enough.
// FinishVIPMiniGame therefore ends the player's own drive before SpawnRandomRoad asks about the
// road.
bool VIPMiniGameManager::IsHiredDriveOn(const RoadBehaviour& road) const {
  const engine::Spline* spline = road.Spline();
  if (spline == nullptr) return false;
  for (const ShuttleBehaviour* shuttle : GetWorld().FindObjectsOfType<ShuttleBehaviour>(true))
    if (shuttle->IsInMiniGame() && shuttle->SplineController() != nullptr &&
        shuttle->SplineController()->GetSpline() == spline)
      return true;
  return false;
}

void VIPMiniGameManager::DropRetiredRoads() {
  // Handles that no longer resolve are dropped without a Destroy. A road still driven on stays
  // listed and is tested again when the next hired drive ends.
  std::erase_if(_retiredRoads, [this](const engine::Handle<RoadBehaviour>& h) {
    RoadBehaviour* road = h.Get();
    if (road == nullptr) return true;
    if (IsHiredDriveOn(*road)) return false;
    GetWorld().Destroy(road->GetGameObject());
    return true;
  });
}

void VIPMiniGameManager::SpawnRandomRoad() {
  if (RoadBehaviour* road = _currentRoad.Get()) {
    if (IsHiredDriveOn(*road)) {
      // Its houses and spawners go; its spline carries the hired drive to its end.
      for (HouseTrigger* zone : road->GetGameObject().GetComponentsInChildren<HouseTrigger>(true))
        zone->GetGameObject().SetActive(false);
      for (RoadObstacleBehaviour* spawner : road->RoadObstacles()) spawner->GetGameObject().SetActive(false);
      _retiredRoads.emplace_back(road);
    } else {
      GetWorld().Destroy(road->GetGameObject());
    }
  }
  // Cleared before the early return below, so with no usable road there is no current one and a
  // drive starts with a null spline.
  _currentRoad = nullptr;
  std::vector<const RoadBehaviour*> roads;
  // Empty entries are left out before the draw, so it cannot land on one: four entries with one
  // empty make a draw among three, index 0, 1 or 2.
  for (const auto& h : _roads)
    if (const RoadBehaviour* road = h.Get()) roads.push_back(road);
  if (roads.empty()) return;
  const RoadBehaviour* chosen =
      roads[static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(roads.size())))];
  // The copy hangs under the manager, and the entry in `_roads` stays as it was for later draws.
  engine::GameObject& copy = GetWorld().Instantiate(chosen->GetGameObject(), GetTransform().Position(),
                                                    GetTransform().Rotation(), &GetTransform());
  _currentRoad = copy.GetComponent<RoadBehaviour>();
}

// Works on the current road only, so the obstacles must be stopped before SpawnRandomRoad replaces
// it.
void VIPMiniGameManager::ToggleRoadObstacles(bool on) {
  RoadBehaviour* road = _currentRoad.Get();
  if (road == nullptr) return;
  for (RoadObstacleBehaviour* spawner : road->RoadObstacles()) {
    if (on)
      spawner->StartObstacle();
    else
      spawner->StopObstacle();
  }
}

void VIPMiniGameManager::ToggleJoystick(bool on) {
  engine::Joystick* joystick = _joystick.Get();
  if (joystick == nullptr) return;
  // Let go before it is disabled, so a stick held as the drive starts is not switched off in
  // mid-press.
  if (!on) joystick->Release();
  joystick->SetEnabled(on);
}

void VIPMiniGameManager::SubscribePointer(bool on) {
  // Emptying the connections first drops the earlier ones, so subscribing twice still gives one
  // call per press and one per release.
  _pointerDown = {};
  _pointerUp = {};
  if (!on) return;
  _pointerDown = InputController::PointerDown.Add(*this, [this](engine::Vector2) { OnPointerDown(); });
  _pointerUp = InputController::PointerUp.Add(*this, [this] { OnPointerUp(); });
}

void VIPMiniGameManager::StartVIPMiniGame(ShuttleBehaviour& shuttle) {
  PlayerController* player = PlayerController::Find();
  // Read before the player is told of the drive and handed the shuttle's transform;
  // FinishVIPMiniGame sends the player back to this position.
  _playerDropPos = player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
  _playerShuttle = &shuttle;
  ToggleJoystick(false);
  InProgress = true;
  RoadBehaviour* road = _currentRoad.Get();
  shuttle.OnVIPMiniGameStarted(road != nullptr ? road->Spline() : nullptr);
  if (player != nullptr) player->OnVIPMiniGameStarted(shuttle.GetTransform());
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(false);
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(false);
  ToggleRoadObstacles(true);
  if (PlayerVIPMiniGameStatusPropagation.HasSubscribers()) PlayerVIPMiniGameStatusPropagation.Raise(true);
  // Subscribed last, so the first press finds the vehicle set on its road and the obstacles
  // started.
  SubscribePointer(true);
}

// Both followers get the same speed, or the distance between the vehicle and the one ahead of it
// would change.
void VIPMiniGameManager::SetSpeed(float speed) {
  ShuttleBehaviour* shuttle = _playerShuttle.Get();
  if (shuttle == nullptr) return;
  if (engine::SplineFollower* follower = shuttle->SplineController()) follower->SetSpeed(speed);
  if (engine::SplineFollower* ahead = shuttle->AheadSplineController()) ahead->SetSpeed(speed);
}

// One tween at a time may write the speed, so the running one is killed first. The new one starts
// from the follower's present speed and takes the full duration whatever the difference: a release
// at speed 9 brakes from 9 to 0 in 0.75 s, not from 15.
void VIPMiniGameManager::TweenSpeed(float to, float duration) {
  _speedTween.Kill();
  // The callbacks hold a handle instead of `this`, so a step after the manager is gone reads 0 and
  // writes nothing.
  engine::Handle<VIPMiniGameManager> self(this);
  _speedTween = engine::TweenSystem::Of(GetWorld())
                    .To<float>(
                        *this,
                        [self] {
                          const VIPMiniGameManager* m = self.Get();
                          const engine::SplineFollower* f = m != nullptr ? m->PlayerSplineController() : nullptr;
                          return f != nullptr ? f->Speed() : 0.0f;
                        },
                        [self](float speed) {
                          if (VIPMiniGameManager* m = self.Get()) m->SetSpeed(speed);
                        },
                        to, duration);
}

void VIPMiniGameManager::OnPointerDown() {
  TweenSpeed(MaxSpeed, SpeedTweenDur);
  if (ShuttleBehaviour* shuttle = _playerShuttle.Get()) shuttle->OnPointerDown();
}

void VIPMiniGameManager::OnPointerUp() {
  TweenSpeed(0, BrakeTweenDur);
  if (ShuttleBehaviour* shuttle = _playerShuttle.Get()) shuttle->OnPointerUp();
}

void VIPMiniGameManager::OnObstacleHit() {
  const ShuttleBehaviour* shuttle = _playerShuttle.Get();
  // Without this check a hit on a standing shuttle would set it driving with no finger down.
  if (shuttle == nullptr || !shuttle->IsMoving()) return;
  // The kill comes before the zero, or the old tween's next step would overwrite it. TweenSpeed
  // then reads 0 as its start: a hit at speed 12 drops to 0 and climbs to 15 in 0.25 s.
  _speedTween.Kill();
  SetSpeed(0);
  TweenSpeed(MaxSpeed, SpeedTweenDur);
}

void VIPMiniGameManager::FinishVIPMiniGame(ShuttleBehaviour& shuttle) {
  // Only the end of the player's drive ends it; a hired drive ends by its timer.
  if (!InProgress || _playerShuttle.Get() != &shuttle) return;
  // A finger still down counts as released here, while `_playerShuttle` is set and can still be
  // told.
  OnPointerUp();
  ToggleJoystick(true);
  shuttle.OnVIPMiniGameFinished();
  // From here a second call for the same arrival returns at the check above.
  InProgress = false;
  if (ShuttleController* stop = shuttle.GetShuttleController()) stop->RestartPassengerAdmission();
  if (PlayerController* player = PlayerController::Find()) player->OnVIPMiniGameFinished(_playerDropPos);
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(true);
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(true);
  // Must come before the next line, which replaces the road whose spawners are running.
  ToggleRoadObstacles(false);
  SpawnRandomRoad();
  // Raised with the next road already drawn, so a listener that asks for CurrentRoad gets the new
  // one.
  if (PlayerVIPMiniGameStatusPropagation.HasSubscribers()) PlayerVIPMiniGameStatusPropagation.Raise(false);
  if (QuestPropagation::PassengerDrivenPropagation.HasSubscribers())
    QuestPropagation::PassengerDrivenPropagation.Raise(MissionStageType::ShuttleMiniGame);
  SubscribePointer(false);
  // Cleared after the release above has used it; later steps of the speed tween find no vehicle
  // and write nothing.
  _playerShuttle = nullptr;
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("FinishVIPMiniGame", engine::SdkStringMap{{"FinishVIPMiniGame", "FinishVIPMiniGame"}});
}

// Leaves `InProgress` and `_playerShuttle` alone, so a hired drive can run beside the player's.
// The vehicle starts even without a driver; the remaining steps only put the driver away.
void VIPMiniGameManager::StartEmployeeVIPMiniGame(ShuttleBehaviour& shuttle, EmployeeController* driverEmployee) {
  RoadBehaviour* road = _currentRoad.Get();
  shuttle.OnEmployeeVIPMiniGameStarted(road != nullptr ? road->Spline() : nullptr, driverEmployee);
  if (driverEmployee == nullptr) return;
  // An employee without this component is neither moved nor toggled.
  if (driverEmployee->GetGameObject().GetComponent<ShuttleDriverMovementController>() == nullptr) return;
  if (engine::PathAgent* agent = driverEmployee->GetGameObject().GetComponent<engine::PathAgent>())
    if (const engine::GameObject* park = _employeeTeleportTransform.Get())
      agent->Teleport(park->GetTransform().Position(), true);
  if (EmployeeManager* staff = EmployeeManager::Instance()) staff->ToggleActivityEmployee(driverEmployee, false);
}

void VIPMiniGameManager::FinishEmployeeVIPMiniGame(ShuttleBehaviour& shuttle, EmployeeController* driverEmployee) {
  // The vehicle must have left its mini game by now, or its retired road still counts as driven on
  // and is kept.
  DropRetiredRoads();
  if (ShuttleController* stop = shuttle.GetShuttleController()) stop->RestartPassengerAdmission();
  if (driverEmployee == nullptr) return;
  if (EmployeeManager* staff = EmployeeManager::Instance()) staff->ToggleActivityEmployee(driverEmployee, true);
  if (auto* driver = dynamic_cast<ShuttleDriverController*>(driverEmployee)) driver->IsTraveling = false;
}

// The same five fields the copy constructor carries over; the state of a running drive stays out
// of both.
void VIPMiniGameManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_roads", _roads);
  engine::Field(v, "_placementRef", _placementRef);
  engine::Field(v, "_parkingLotExitPoint", _parkingLotExitPoint);
  engine::Field(v, "_employeeTeleportTransform", _employeeTeleportTransform);
  engine::Field(v, "_ticketBulk", _ticketBulk);
}

}  // namespace airport
