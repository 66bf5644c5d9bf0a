/*
 * Carries out the player's look and its idle, move and work behaviour. The state controller
 * creates the three states, and each state reaches the player's parts through the controller it is
 * handed: a move tick goes from the state to the model, which asks the movement part for the
 * joystick. Entering and leaving belong together, as in getting on and off the ginger or setting
 * and clearing the building's player flag. Parts that are missing are skipped by null checks.
 */
#include <cmath>
#include <utility>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "characters/base/CharacterAnimationController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/player/PlayerStateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Joystick.h"

namespace airport {

void PlayerModelController::ModelUpdate() {
  auto* player = GetGameObject().GetComponentInParent<PlayerController>(true);
  PlayerMovementController* movement = player != nullptr ? player->GetPlayerMovementController() : nullptr;
  engine::Joystick* joystick = movement != nullptr ? movement->GetJoystick() : nullptr;
  if (joystick == nullptr) return;
  const engine::Vector2 d = joystick->Direction();
  // This is the squared length, so directions shorter than 0.00001 are dropped: they give no
  // heading to look along, and the model keeps its last one.
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  GetTransform().SetRotation(engine::Quaternion::LookRotation(engine::Vector3{d.x, 0, d.y}));
}

void PlayerModelController::PutModelOnGinger(bool isActive) {
  if (engine::GameObject* body = _modelBody.Get())
    body->GetTransform().SetLocalPosition(engine::Vector3{0, isActive ? GingerBodyHeight : 0.0f, 0});
}

void PlayerModelController::ApplyColor(const std::string& skinMat) {
  engine::SkinnedMeshRenderer* body = _skinnedMeshRenderer.Get();
  if (body == nullptr || skinMat.empty()) return;
  body->SetSharedMaterial(engine::RenderSystem::Of(GetWorld()).SharedMaterial(skinMat));
}

void PlayerModelController::ApplyOutfit(const std::string& outfitMesh, const std::string& hatMesh,
                                        const std::string& watchMesh, bool hasGlowSticks, bool faceVisibility) {
  if (engine::GameObject* face = playerFace.Get()) face->SetActive(faceVisibility);
  if (engine::SkinnedMeshRenderer* body = _skinnedMeshRenderer.Get()) body->SetSharedMesh(outfitMesh);
  // The hat and the watch share these steps. An empty name only hides the part; its old mesh stays
  // set until another name is given.
  for (auto [filter, mesh] :
       {std::pair{_hatMeshFilter.Get(), &hatMesh}, std::pair{_watchMeshFilter.Get(), &watchMesh}}) {
    if (filter == nullptr) continue;
    filter->GetGameObject().SetActive(!mesh->empty());
    if (!mesh->empty()) filter->SetMesh(*mesh);
  }
  for (const auto& stick : _glowSticks)
    if (engine::GameObject* go = stick.Get()) go->SetActive(hasGlowSticks);
}

void PlayerStateController::Awake() {
  CharacterStateController::Awake();
  Player = GetGameObject().GetComponent<PlayerController>();
}

void PlayerStateController::InitializeStates() {
  // These fill the slots inherited from the base class with the player's versions, so base code
  // that switches states ends up in the overrides below.
  IdleState = std::make_unique<PlayerIdleState>();
  MoveState = std::make_unique<PlayerMoveState>();
  WorkState = std::make_unique<PlayerWorkState>();
}

void PlayerIdleState::EnterState(CharacterStateController& controller) {
  // The base idle entry is not called, so this is the whole of entering idle.
  if (controller.ControllerBase == nullptr) return;
  if (auto* animation = controller.ControllerBase->GetCharacterAnimationController()) animation->PlayIdle();
}

void PlayerMoveState::EnterState(CharacterStateController& controller) {
  // The cast is unchecked, so this state may only be entered through a PlayerStateController.
  auto* player = static_cast<PlayerStateController&>(controller).Player;
  PlayerGingerController* ginger = player != nullptr ? player->GetPlayerGingerController() : nullptr;
  if (ginger != nullptr && PlayerGingerController::HasGinger()) {
    ginger->ToggleGinger(true);
    return;
  }
  CharacterMoveState::EnterState(controller);
}

void PlayerMoveState::ExitState(CharacterStateController& controller) {
  auto* player = static_cast<PlayerStateController&>(controller).Player;
  PlayerGingerController* ginger = player != nullptr ? player->GetPlayerGingerController() : nullptr;
  // The claim is asked again here, so one made during a run brings a ToggleGinger(false) with no
  // ToggleGinger(true) before it; that call must work for a player who is not riding.
  if (ginger != nullptr && PlayerGingerController::HasGinger()) ginger->ToggleGinger(false);
}

void PlayerMoveState::StateUpdate(CharacterStateController& controller) {
  CharacterMoveState::StateUpdate(controller);
  if (controller.ControllerBase == nullptr) return;
  auto* player = static_cast<PlayerStateController&>(controller).Player;
  if (player != nullptr && player->GetPlayerModelController() != nullptr)
    player->GetPlayerModelController()->ModelUpdate();
}

void PlayerWorkState::EnterState(CharacterStateController& controller) {
  CharacterWorkState::EnterState(controller);
  if (controller.ControllerBase == nullptr) return;
  BuildingControllerBase* building = controller.ControllerBase->WorkingBuilding();
  if (building == nullptr) return;
  if (WorkingCircleBehaviour* circle = building->GetWorkingCircleBehaviour()) circle->StartCircleAnimation();
  building->IsPlayerOnProcessing = true;
}

void PlayerWorkState::ExitState(CharacterStateController& controller) {
  CharacterWorkState::ExitState(controller);
  if (controller.ControllerBase == nullptr) return;
  // The building is looked up again, so WorkingBuilding must still name the one that was entered;
  // once it is null the flag stays as it was.
  BuildingControllerBase* building = controller.ControllerBase->WorkingBuilding();
  if (building == nullptr || building->IsEmployeeOnProcessing()) return;
  building->IsPlayerOnProcessing = false;
}

}  // namespace airport
