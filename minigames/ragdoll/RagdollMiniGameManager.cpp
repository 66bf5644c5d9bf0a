/*
 * Drives the seating game as a small state machine whose state is the set of handlers subscribed
 * to InputController's static events. While waiting, PointerDown leads to PickUpPassenger; while
 * holding, PointerDown, PointerUp and Dragging lead to DropPassenger, OnPointerUp and
 * DragPassenger. Dragging just writes TargetPos, which the held passenger reads in its own
 * FixedUpdate. A drop on a free seat goes through OnDropPassenger, which schedules the next
 * passenger. OnRagdollMiniGameStarted and OnRagdollMiniGameFinished bracket a game and switch the
 * joystick, the panel and passenger generation off and on again.
 */
#include "minigames/ragdoll/RagdollMiniGameManager.h"

#include <algorithm>

#include "characters/input/InputController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialController.h"
#include "progression/tutorials/TutorialManagerBase.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

namespace {

/// The first collider hit by the main camera's ray through a screen point.
engine::Collider* RayFromScreen(engine::World& world, engine::Vector2 pos, std::int32_t layerMask,
                                engine::Vector3* point = nullptr) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (camera == nullptr) return nullptr;
  const engine::WorldRay ray = camera->ScreenPointToRay(pos);
  const auto hit = engine::PhysicsSystem::Of(world).Raycast(ray.origin, ray.direction,
                                                            std::numeric_limits<float>::infinity(), layerMask);
  if (!hit || hit->collider == nullptr) return nullptr;
  // Left untouched on a miss, so a caller has to test the returned collider before using the
  // point.
  if (point != nullptr) *point = hit->point;
  return hit->collider;
}

engine::Joystick* TouchJoystick() {
  InputController* input = InputController::Instance();
  return input != nullptr ? input->GetGameObject().GetComponent<engine::Joystick>() : nullptr;
}

}  // namespace

void RagdollMiniGameManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_spawnPoint", _spawnPoint);
  engine::Field(v, "_layerMask", _layerMask);
}

// Without a spawn point the passenger appears at the manager's own transform; without a generator
// nothing happens.
void RagdollMiniGameManager::GeneratePassenger() {
  RagdollPassengerGenerator* generator = RagdollPassengerGenerator::Instance();
  engine::GameObject* spawn = _spawnPoint.Get();
  if (generator == nullptr) return;
  generator->GenerateOnePassenger(spawn != nullptr ? spawn->GetTransform() : GetTransform(), false);
}

void RagdollMiniGameManager::PlayMediumHaptic() { HapticController::StartMediumHaptic(); }

void RagdollMiniGameManager::OnRagdollMiniGameStarted(VehicleEnvironment vehicleEnvironment) {
  CurrentVehicleEnvironment = vehicleEnvironment;
  if (RagdollPassengerGenerator* generator = RagdollPassengerGenerator::Instance()) {
    // Generation stays paused until OnRagdollMiniGameFinished continues it; the one passenger
    // needed now is asked for explicitly further down.
    generator->PauseGeneration();
    generator->DisposeBusQueuePassengers();
  }
  // For the bus the flag is just read, so the hint comes back at each start until something else
  // sets it. For the plane the flag is set here before the hint plays, so it counts as shown even
  // when there is no TutorialController to play it.
  bool hint = false;
  if (vehicleEnvironment == VehicleEnvironment::Bus) {
    hint = !PlayerData::Instance().BusTutorialCompleted();
  } else if (vehicleEnvironment == VehicleEnvironment::Plane &&
             !PlayerData::Instance().RagdollPlaneTutorialCompleted()) {
    PlayerData::Instance().SetRagdollPlaneTutorialCompleted(true);
    hint = true;
  }
  if (hint)
    if (TutorialController* tutorial = TutorialController::Instance())
      tutorial->Play(TutorialType::Drag, nullptr, "Drag & Drop passengers", true, 1.0f);
  GeneratePassenger();
  // Lets go of a stick still held when the game starts, before it is disabled for the length of
  // the game.
  if (engine::Joystick* joystick = TouchJoystick()) {
    engine::PointerEventData up{};
    joystick->OnPointerUp(up);
    joystick->SetEnabled(false);
  }
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(false);
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  if (InGamePanel* panel = InGamePanel::Instance()) panel->ToggleInteractableElements(false);
  InputController::PointerDown.Add(*this, &RagdollMiniGameManager::PickUpPassenger);
}

void RagdollMiniGameManager::PickUpPassenger(engine::Vector2 pos) {
  engine::Collider* collider = RayFromScreen(GetWorld(), pos, engine::Layers::kDefaultRaycastLayers);
  if (collider == nullptr) return;
  // The ray may hit a collider on a part of the body, so the passenger is looked for up through
  // the parents.
  auto* passenger = collider->GetGameObject().GetComponentInParent<RagdollPassengerController>();
  // Returning here leaves PickUpPassenger subscribed, so the next press simply tries again.
  if (passenger == nullptr || passenger->IsPickedUp() || passenger->IsResetting() || passenger->IsSeated()) return;
  // The cast picks the overload that takes a screen point, as DropPassenger also has one for a
  // seat. StopHoldingInput has to name the same overload to remove it.
  InputController::PointerDown.Add(
      *this, static_cast<void (RagdollMiniGameManager::*)(engine::Vector2)>(&RagdollMiniGameManager::DropPassenger));
  InputController::PointerUp.Add(*this, &RagdollMiniGameManager::OnPointerUp);
  InputController::Dragging.Add(*this, &RagdollMiniGameManager::DragPassenger);
  InputController::PointerDown.Remove(*this, &RagdollMiniGameManager::PickUpPassenger);
  if (OnPassengerPickedUp.HasSubscribers()) OnPassengerPickedUp.Raise(false);
  _pickedUpPassenger = engine::Handle<RagdollPassengerController>(*passenger);
  // Set before the passenger starts to follow, so its first physics step is not pulled towards a
  // target left from an earlier hold. A body at x 2 starts with a target at x 3.
  TargetPos = passenger->HeldBody().Position() + engine::Vector3{_targetPosOffset, 0, 0};
  passenger->OnPickedUp();
  PlayMediumHaptic();
}

void RagdollMiniGameManager::DragPassenger(engine::Vector2 pos, engine::Vector2 /*delta*/) {
  engine::Vector3 point{};
  // The mask is inverted: layers set in _layerMask are the ones the drag ray passes through. On a
  // miss TargetPos keeps its last value and the passenger goes on being pulled there. A hit at (2,
  // 0, 5) gives the target (3, 0, 5).
  if (RayFromScreen(GetWorld(), pos, ~_layerMask.value, &point) == nullptr) return;
  TargetPos = point + engine::Vector3{_targetPosOffset, 0, 0};
}

// Leaves PickUpPassenger to the callers, since some go back to waiting and others end input.
// OnPointerUp runs this and OnDropPassenger then runs it again, so removing a handler that is
// already gone must stay harmless.
void RagdollMiniGameManager::StopHoldingInput() {
  InputController::PointerDown.Remove(
      *this, static_cast<void (RagdollMiniGameManager::*)(engine::Vector2)>(&RagdollMiniGameManager::DropPassenger));
  InputController::PointerUp.Remove(*this, &RagdollMiniGameManager::OnPointerUp);
  InputController::Dragging.Remove(*this, &RagdollMiniGameManager::DragPassenger);
}

void RagdollMiniGameManager::OnPointerUp() {
  StopHoldingInput();
  // Back to waiting before the outcome is known, so the handler is in place whether the passenger
  // is seated or sent back.
  InputController::PointerDown.Add(*this, &RagdollMiniGameManager::PickUpPassenger);
  RagdollPassengerController* passenger = _pickedUpPassenger.Get();
  if (passenger == nullptr) return;
  // The seat is the one under the carried body, not the one under the finger; the two can differ
  // because the body trails its target.
  VehicleSeatBehaviour* seat = passenger->TryGetSeat();
  if (seat != nullptr && seat->IsSeatAvailable()) {
    OnDropPassenger(*seat);
  } else {
    // The held handle stays set during the flight back, so HasPickedUpPassenger is true until the
    // passenger arrives and this callback clears it.
    const engine::Handle<RagdollMiniGameManager> self(*this);
    passenger->OnResetPassenger([self] {
      if (RagdollMiniGameManager* manager = self.Get()) manager->_pickedUpPassenger = {};
    });
  }
  PlayMediumHaptic();
}

void RagdollMiniGameManager::DropPassenger(engine::Vector2 pos) {
  engine::Collider* collider = RayFromScreen(GetWorld(), pos, engine::Layers::kDefaultRaycastLayers);
  // The collider has to be on the seat object itself; parents are not searched as they are for a
  // passenger. A press anywhere else returns with the holding handlers still subscribed.
  auto* seat = collider != nullptr ? collider->GetGameObject().GetComponent<VehicleSeatBehaviour>() : nullptr;
  if (seat == nullptr || !seat->IsSeatAvailable() || !HasPickedUpPassenger()) return;
  // OnDropPassenger removes the holding handlers but does not restore this one.
  InputController::PointerDown.Add(*this, &RagdollMiniGameManager::PickUpPassenger);
  OnDropPassenger(*seat);
}

void RagdollMiniGameManager::DropPassenger(VehicleSeatBehaviour& seat) { OnDropPassenger(seat); }

void RagdollMiniGameManager::OnDropPassenger(VehicleSeatBehaviour& seat) {
  StopHoldingInput();
  RagdollPassengerController* passenger = _pickedUpPassenger.Get();
  if (passenger == nullptr) return;
  seat.PutPassengerToSeat(*passenger);
  _pickedUpPassenger = {};
  if (QuestPropagation::RagdollPassengerPropagation.HasSubscribers())
    QuestPropagation::RagdollPassengerPropagation.Raise(seat.GetMissionStageType());
  const engine::Handle<RagdollMiniGameManager> self(*this);
  // Fullness is tested when the delay fires, after this passenger has been put on its seat. Once
  // the vehicle is full no further passenger is asked for, which ends the chain.
  CoroutineController::DoAfterGivenTime(0.2, [self] {
    RagdollMiniGameManager* manager = self.Get();
    if (manager == nullptr) return;
    VehicleSeatManager* seats = VehicleSeatManager::Instance();
    if (seats != nullptr && seats->IsVehicleFull()) return;
    manager->GeneratePassenger();
  });
}

void RagdollMiniGameManager::ResetPassenger() {
  StopHoldingInput();
  // With this handler gone as well, presses do nothing until the next game starts. The held handle
  // is kept here and cleared by OnRagdollMiniGameFinished.
  InputController::PointerDown.Remove(*this, &RagdollMiniGameManager::PickUpPassenger);
  if (RagdollPassengerController* passenger = _pickedUpPassenger.Get()) passenger->ResetPassenger();
}

void RagdollMiniGameManager::OnRagdollMiniGameFinished() {
  if (RagdollPassengerGenerator* generator = RagdollPassengerGenerator::Instance()) {
    generator->ContinueGeneration();
    generator->DisposeRagdollPassengers();
  }
  _pickedUpPassenger = {};
  PassengersInAnimation.clear();
  if (engine::Joystick* joystick = TouchJoystick()) joystick->SetEnabled(true);
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(true);
  // The panel comes back one second after the joystick. The call captures nothing and looks the
  // panel up when it fires, so it does not depend on this manager still existing.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(1.0f, [] {
    if (InGamePanel* panel = InGamePanel::Instance()) panel->ToggleInteractableElements(true);
  });
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("FinishRagdollMiniGame",
                        engine::SdkStringMap{{"FinishRagdollMiniGame", "FinishRagdollMiniGame"}});
  InputController::PointerDown.Remove(*this, &RagdollMiniGameManager::PickUpPassenger);
  StopHoldingInput();
  // The vehicle managers sit under the same parent as this object, and CurrentVehicleEnvironment,
  // set at the start, picks the one to close. Without a parent no vehicle is closed, though the
  // clean-up above has already run.
  engine::Transform* root = GetTransform().Parent();
  if (root == nullptr) return;
  for (VehicleEnvironmentManager* environment :
       root->GetGameObject().GetComponentsInChildren<VehicleEnvironmentManager>(true))
    if (environment->GetVehicleEnvironment() == CurrentVehicleEnvironment)
      if (RagdollVehicleMovementBehaviour* vehicle = environment->GetRagdollVehicleMovementBehaviour())
        vehicle->CloseBusStuff(nullptr);
}

// Duplicates are not filtered and removal erases one match, so each add needs its own remove;
// otherwise IsPassengerAnimating stays true.
void RagdollMiniGameManager::AddToPassengersAnimating(RagdollPassengerController* passengerController) {
  if (passengerController != nullptr) PassengersInAnimation.emplace_back(*passengerController);
}

void RagdollMiniGameManager::RemoveFromPassengersAnimating(RagdollPassengerController* passengerController) {
  const auto it = std::find(PassengersInAnimation.begin(), PassengersInAnimation.end(), passengerController);
  if (it != PassengersInAnimation.end()) PassengersInAnimation.erase(it);
}

}  // namespace airport
