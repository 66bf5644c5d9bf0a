/*
 * Turns drag events into state changes and holds the player's parts for other code. OnEnable and
 * ToggleMovement share the drag-begin connection, which is made only while the player is enabled
 * and movement is on; the drag-end connection lasts as long as the player is enabled. The VIP
 * drive uses the same switch: OnVIPMiniGameStarted turns control off and stores the parent, and
 * OnVIPMiniGameFinished needs that stored parent to put the player back.
 */
#include "characters/player/PlayerController.h"

#include "characters/base/CharacterStateController.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
// Real seconds after the VIP drive takes the player before the pet leaves it alone.
constexpr float kVipBusyDelay = 0.1f;
}  // namespace

// Runs the lookups once; the getters hand out these pointers, and a part the object lacks stays
// null, so callers must check.
void PlayerController::Awake() {
  CharacterControllerBase::Awake();
  engine::GameObject& go = GetGameObject();
  _movement = go.GetComponent<PlayerMovementController>();
  _model = go.GetComponentInChildren<PlayerModelController>(true);
  _ginger = go.GetComponent<PlayerGingerController>();
  _trigger = go.GetComponentInChildren<PlayerTrigger>(true);
  _ticketStack = go.GetComponentInChildren<TicketStackBehaviour>(true);
  _baggageStack = go.GetComponentInChildren<BaggageStackBehaviour>(true);
  _hamburgerBoxStack = go.GetComponentInChildren<HamburgerBoxStackBehaviour>(true);
  _coffeeBoxStack = go.GetComponentInChildren<CoffeeBoxStackBehaviour>(true);
}

PlayerController* PlayerController::Find() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  // Asked for each collected piece, carried stack and tutorial step: the world is walked only
  // when the player found before is gone, inactive or of another world.
  if (PlayerController* kept = _found.Get();
      kept != nullptr && &kept->GetWorld() == world && kept->GetGameObject().ActiveInHierarchy())
    return kept;
  // A failed search leaves the handle empty, so the next call searches again.
  PlayerController* found = world->FindObjectOfType<PlayerController>();
  _found = engine::Handle<PlayerController>(found);
  return found;
}

StoreItemStackBehaviour* PlayerController::GetStoreItemStack(StoreType storeType) const {
  switch (storeType) {
    case StoreType::FreeShop: return FreeShopItemStackBehaviour.Get();
    case StoreType::Cloth: return ClothingStoreItemStackBehaviour.Get();
  }
  // Reached only by a kind not listed above. The switch has no default branch, so a compiler can
  // warn when a new kind is not handled.
  return nullptr;
}

void PlayerController::VisitFields(engine::FieldVisitor& v) {
  CharacterControllerBase::VisitFields(v);
  engine::Field(v, "FreeShopItemStackBehaviour", FreeShopItemStackBehaviour);
  engine::Field(v, "ClothingStoreItemStackBehaviour", ClothingStoreItemStackBehaviour);
}

void PlayerController::OnEnable() {
  CharacterControllerBase::OnEnable();
  if (_isMovementEnabled) _dragBegin = InputController::DragBegin.Add([this](engine::Vector3) { OnDragBegin(); });
  _dragEnd = InputController::DragEnd.Add([this](const engine::PointerEventData&) { OnDragEnd(); });
}

void PlayerController::OnDisable() {
  _dragBegin.Disconnect();
  _dragEnd.Disconnect();
  CharacterControllerBase::OnDisable();
}

// The null test on WorkState matters: without it, a controller with neither a current state nor a
// work state would compare null with null and count as working.
bool PlayerController::IsWorking() const {
  const CharacterStateController* states = GetCharacterStateController();
  return states != nullptr && WorkingBuilding() != nullptr && states->WorkState != nullptr &&
         states->CurrentState() == states->WorkState.get();
}

void PlayerController::ToggleMovement(bool isEnabled) {
  // A repeated value changes nothing, so a second off does not force idle again.
  if (isEnabled == _isMovementEnabled) return;
  _isMovementEnabled = isEnabled;
  if (isEnabled) {
    // While disabled only the flag changes; the next OnEnable reads it and connects.
    if (IsActiveAndEnabled()) _dragBegin = InputController::DragBegin.Add([this](engine::Vector3) { OnDragBegin(); });
    return;
  }
  if (CharacterStateController* states = GetCharacterStateController()) states->SwitchToIdleState();
  _dragBegin.Disconnect();
}

void PlayerController::OnVIPMiniGameStarted(engine::Transform& targetParent) {
  ToggleMovement(false);
  // The handle lets the delayed call skip a player destroyed within the 0.1 s.
  engine::Handle<PlayerController> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kVipBusyDelay, [self] {
    if (PlayerController* player = self.Get()) player->IsBusyForPet = true;
  });
  // A stack is touched only if it passes its test: TicketsInTheBag false, or a collected amount
  // above 0.
  if (_ticketStack != nullptr && !_ticketStack->TicketsInTheBag()) _ticketStack->ToggleTailAnimator(false);
  if (_baggageStack != nullptr && PlayerData::Instance().CollectedBaggageAmount() > 0)
    _baggageStack->ToggleTailAnimator(false);
  engine::Transform* parent = GetTransform().Parent();
  // Stored before SetParent below, after which Parent() would give targetParent instead. Null
  // means the player had no parent.
  _parentBeforeVipDrive = parent != nullptr ? &parent->GetGameObject() : nullptr;
  GetTransform().SetParent(&targetParent, false);
  GetTransform().SetLocalPosition({});
  GetTransform().SetLocalScale({0, 0, 0});
}

void PlayerController::OnVIPMiniGameFinished(engine::Vector3 targetDropPos) {
  engine::GameObject* parent = _parentBeforeVipDrive.Get();
  // A parent that was null or has been destroyed since puts the player at the top level. The scale
  // is set afterwards because it is relative to the new parent.
  GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, true);
  GetTransform().SetLocalScale({1, 1, 1});
  GetTransform().SetPosition(targetDropPos);
  ToggleMovement(true);
  IsBusyForPet = false;
  if (_ticketStack != nullptr && !_ticketStack->TicketsInTheBag()) _ticketStack->ToggleTailAnimator(true);
  if (_baggageStack != nullptr && PlayerData::Instance().CollectedBaggageAmount() > 0)
    _baggageStack->ToggleTailAnimator(true);
}

void PlayerController::OnDragBegin() {
  if (CharacterStateController* states = GetCharacterStateController()) states->SwitchToMoveState();
}

void PlayerController::OnDragEnd() {
  CharacterStateController* states = GetCharacterStateController();
  if (states == nullptr) return;
  if (WorkingBuilding() != nullptr) {
    states->SwitchToWorkState();
  } else {
    states->SwitchToIdleState();
  }
}

}  // namespace airport
