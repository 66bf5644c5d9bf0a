/*
 * Carries shop goods for the player or an employee, keeping a list in which entry i stands for
 * piece i of the stack. AddToStack raises the stack and appends the new top piece with its model.
 * RemoveFromList takes out a good of the wanted type, flies a pooled copy to its target and calls
 * RefreshStack to close the gap. For the player, RefreshStack also decides from the saved amount
 * whether tickets and baggage are put away or shown again, so that amount must be lowered first.
 */
#include "characters/stacks/StoreItemStackBehaviour.h"

#include <algorithm>
#include <utility>

#include "airport/game/EnvironmentController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {

constexpr float kThrowHeight = 1.0f;

bool StoreAvailable() {
  // Either switch is enough, but the current environment must also have the store; without an
  // environment the answer is no.
  if (!GameConfig::StoreEnabled() && !GameConfig::NewAirportsEnabled()) return false;
  const EnvironmentController* env = EnvironmentController::Instance();
  return env != nullptr && env->HasMechanic(EnvironmentMechanics::Store);
}

bool BaggageCarried() {
  return GameConfig::BaggageCarryEnabled() && PlayerData::Instance().CollectedBaggageAmount() > 0;
}

}  // namespace

void StoreItemStackBehaviour::Awake() {
  TailStackBehaviour::Awake();
  // The carrier among the parents, unless it is the player.
  for (engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    auto* character = t->GetGameObject().GetComponent<CharacterControllerBase>();
    if (character == nullptr) continue;
    if (dynamic_cast<PlayerController*>(character) == nullptr) _employee = &character->GetGameObject();
    // The nearest character above ends the walk, whoever it is; under a player _employee stays
    // unset.
    break;
  }
  // These are divided in place, so running Awake twice would divide them twice.
  JumpTweenDur /= kFasterBy;
  VacuumTweenDur /= kFasterBy;
}

CharacterControllerBase* StoreItemStackBehaviour::Employee() const {
  engine::GameObject* go = _employee.Get();
  return go != nullptr ? go->GetComponent<CharacterControllerBase>() : nullptr;
}

// Goods enter the list only as they are picked up, so the saved amount starts at zero along with
// it.
void StoreItemStackBehaviour::Start() { PlayerData::Instance().SetCollectedFreeShopItemAmount(0); }

StoreItemCollectibleBehaviour* StoreItemStackBehaviour::PieceGood(std::int32_t index) const {
  const auto& pieces = StackPieces();
  if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return nullptr;
  return pieces[static_cast<std::size_t>(index)]->PieceComponent<StoreItemCollectibleBehaviour>();
}

void StoreItemStackBehaviour::UpdateFreeStoreItemModel(StoreItemType storeItemType) {
  if (CurrentStackIndex() > MaxStackIndex() || CurrentStackIndex() < 0) return;
  StoreItemCollectibleBehaviour* good = PieceGood(CurrentStackIndex());
  if (good == nullptr) return;
  (void)good->SetModel(storeItemType, false);
  // The entry points at the stack's own piece, not at the collected object, and must be appended
  // once per raise to keep list and pieces in step.
  _freeShopItems.emplace_back(good);
}

void StoreItemStackBehaviour::AddToStack(CollectibleBehaviour& collectedObject) {
  auto* good = dynamic_cast<StoreItemCollectibleBehaviour*>(&collectedObject);
  if (good == nullptr) return;
  // The type is read before IncreaseStack gets the object, so it does not matter what happens to
  // the object there.
  const StoreItemType type = good->GetStoreItemType();
  engine::GameObject* employee = _employee.Get();
  IncreaseStack(&good->GetGameObject(), {}, employee != nullptr ? &employee->GetTransform() : &GetTransform());
  UpdateFreeStoreItemModel(type);
}

void StoreItemStackBehaviour::RemoveFromList(bool isPlayer, StoreItemType storeItemType, engine::Vector3 jumpPos,
                                             engine::Vector3 lastPos,
                                             std::function<void(engine::Vector3)> onMovementComplete) {
  (void)lastPos;
  // Searching from the back takes the topmost good of this type, so the fewest goods above it have
  // to move down.
  auto it = std::find_if(_freeShopItems.rbegin(), _freeShopItems.rend(), [storeItemType](const auto& entry) {
    const StoreItemCollectibleBehaviour* good = entry.Get();
    return good != nullptr && good->GetStoreItemType() == storeItemType;
  });
  if (it == _freeShopItems.rend()) return;
  // Must come before the erase, which ends the iterator, and before the refresh, which moves goods
  // between pieces.
  const engine::Vector3 from = it->Get()->GetTransform().Position();
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* copy =
      pool != nullptr ? pool->SpawnObject(ObjectName::StoreItemForStack, from, engine::Quaternion::Identity())
                      : nullptr;
  if (copy != nullptr) {
    if (auto* model = copy->GetComponentInChildren<StoreItemCollectibleBehaviour>(true))
      (void)model->SetModel(storeItemType, false);
    engine::Handle<engine::GameObject> flyer(copy);
    engine::TweenJump(copy->GetTransform(), jumpPos, kThrowHeight, 1, JumpTweenDur)
        .OnComplete([flyer, jumpPos, done = std::move(onMovementComplete)] {
          if (engine::GameObject* go = flyer.Get()) go->SetActive(false);
          if (done) done(jumpPos);
        });
  } else {
    engine::TweenSystem::Of(GetWorld())
        .DelayedCall(
            JumpTweenDur,
            [jumpPos, done = std::move(onMovementComplete)] {
              if (done) done(jumpPos);
            },
            engine::TweenClock::Scaled);
  }
  // A reverse iterator's base() lies one past its element, hence the extra step: for index 2 of 4,
  // it.base() is at 3 and std::next(it).base() at 2.
  _freeShopItems.erase(std::next(it).base());
  if (isPlayer) {
    PlayerData& data = PlayerData::Instance();
    data.SetCollectedFreeShopItemAmount(std::max(0, data.CollectedFreeShopItemAmount() - 1));
  }
  RefreshStack(isPlayer);
}

void StoreItemStackBehaviour::RefreshStack(bool isPlayer) {
  // One piece goes, then the goods move down. After B leaves A, B, C, entry 1 still points at
  // piece 2; piece 1 takes its model C and entry 1 is set to piece 1.
  if (CanDecrease()) UpdateStack(false, 0);
  const std::size_t pieces = StackPieces().size();
  for (std::size_t i = 0; i < _freeShopItems.size() && i < pieces; ++i) {
    const StoreItemCollectibleBehaviour* listed = _freeShopItems[i].Get();
    StoreItemCollectibleBehaviour* piece = PieceGood(static_cast<std::int32_t>(i));
    if (listed == nullptr || piece == nullptr) continue;
    // Entry i holds piece i or one above it, so pieces below i are rebound already and never read again.
    const StoreItemType type = listed->GetStoreItemType();
    (void)piece->SetModel(type, false);
    _freeShopItems[i] = piece;
  }
  if (!isPlayer) return;
  PlayerController* player = PlayerController::Find();
  if (player == nullptr) return;
  BaggageStackBehaviour* baggage = player->GetBaggageStackBehaviour();
  // Goods come first: while some are left, tickets go to the bag and carried baggage is hidden.
  // Without goods the baggage shows again, and only with neither do the tickets come back.
  if (StoreAvailable() && PlayerData::Instance().CollectedFreeShopItemAmount() > 0) {
    if (TicketStackBehaviour* tickets = player->GetTicketStackBehaviour()) tickets->PutTicketsToBag(true);
    if (BaggageCarried() && baggage != nullptr) baggage->ToggleRenderers(false);
  } else if (BaggageCarried()) {
    if (baggage != nullptr) baggage->ToggleRenderers(true);
  } else {
    engine::TweenSystem::Of(GetWorld()).DelayedCall(kUnpackDelay, [] {
      // The player is looked up afresh, since it may be gone once the delay has passed.
      PlayerController* p = PlayerController::Find();
      if (TicketStackBehaviour* tickets = p != nullptr ? p->GetTicketStackBehaviour() : nullptr)
        tickets->ReturnTicketsFromBag();
    });
  }
}

void StoreItemStackBehaviour::RemoveFromLast() {
  // Only the list entry goes; the pieces and the saved amount are not touched.
  if (!_freeShopItems.empty()) _freeShopItems.pop_back();
}

std::int32_t StoreItemStackBehaviour::GetNumberOfSpecificTypeInCurrentList(StoreItemType storeItemType) const {
  return static_cast<std::int32_t>(std::count_if(_freeShopItems.begin(), _freeShopItems.end(), [&](const auto& e) {
    const StoreItemCollectibleBehaviour* good = e.Get();
    return good != nullptr && good->GetStoreItemType() == storeItemType;
  }));
}

// Lists the types from the bottom piece up, repeats included, leaving out entries whose piece no
// longer exists.
std::vector<StoreItemType> StoreItemStackBehaviour::CarriedGoods() const {
  std::vector<StoreItemType> out;
  for (const auto& e : _freeShopItems)
    if (const StoreItemCollectibleBehaviour* good = e.Get()) out.push_back(good->GetStoreItemType());
  return out;
}

}  // namespace airport
