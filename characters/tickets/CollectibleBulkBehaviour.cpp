/*
 * Runs a pile of collectible pieces: it restores the pile from its saved count, takes in new
 * pieces, and hands them over when the player touches it. Collectibles lists the pieces on show,
 * while _amountToSave is the full count and may be larger. _index and _offsetY are the layout
 * cursor, moved on by GetThrowPos. Collecting resets all of these; for a paid ticket pile the
 * collected count moves to _inFlight until its gain lands, so that AutoSave still writes tickets
 * the balance does not hold yet.
 */
#include "characters/tickets/CollectibleBulkBehaviour.h"

#include <algorithm>
#include <string>

#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/startup/ApplicationManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/feedback/HapticController.h"

namespace airport {
namespace {

ObjectName ObjectNameOf(CollectibleType type) {
  switch (type) {
    case CollectibleType::Ticket: return ObjectName::TicketWithData;
    case CollectibleType::Baggage: return ObjectName::BaggageForStack;
    case CollectibleType::Hamburger: return ObjectName::HamburgerBoxForStack;
    case CollectibleType::Coffee: return ObjectName::CoffeeBoxForStack;
    case CollectibleType::InventoryHamburger: return ObjectName::HamburgerBoxForInventory;
    case CollectibleType::InventoryCoffee: return ObjectName::CoffeeBoxForInventory;
    case CollectibleType::StoreItem: return ObjectName::StoreItemForStack;
  }
  // Reached only by a value outside the listed kinds, for instance from bad field data; it is
  // treated as a ticket.
  return ObjectName::TicketWithData;
}

constexpr float kThrowJumpPower = 1.0f;
constexpr float kThrowJumpDuration = 0.5f;
// The excess gains land just before the collect animation of the shown pieces ends.
constexpr float kExcessDelay = TicketStackBehaviour::TotalCollectTweenDur - 0.1f;
constexpr float kCollectionDelay = 2.0f;  // real seconds from a collect to its memory collection

}  // namespace

// Order matters here: laying out the saved pile needs the base positions and the pool name, so
// both are set before the saved count is read.
void CollectibleBulkBehaviour::Awake() {
  _collectibleBasePositions.clear();
  for (const auto& point : _collectibleBasePoints) {
    engine::Renderer* renderer = point.Get();
    if (renderer == nullptr) continue;
    // Base points only mark places, so their renderers are hidden. World positions are copied
    // once, which means that moving the pile afterwards does not move its places.
    renderer->SetEnabled(false);
    _collectibleBasePositions.push_back(renderer->GetTransform().Position());
  }
  if (_collectibleBasePositions.empty())
    engine::Debug::LogError("CollectibleBulkBehaviour '" + GetGameObject().Name() +
                            "': no base points; pieces lie at the pile's own position");
  _objectName = ObjectNameOf(_collectibleType);
  const auto bulks = PlayerData::Instance().TicketBulks();
  std::int32_t saved = 0;
  if (bulks->TryGetValue(_id, saved)) {
    if (saved < 0) {
      engine::Debug::LogWarning("CollectibleBulkBehaviour '" + _id + "': saved count " + std::to_string(saved) +
                                " is negative; the pile starts empty");
      bulks->Set(_id, 0);
      saved = 0;
    }
    LayOutSavedPile(saved);
  } else {
    // A pile seen for the first time gets an entry of 0. The id is the key of the saved count, so
    // two piles with the same id would share one entry.
    bulks->Add(_id, 0);
  }
}

void CollectibleBulkBehaviour::OnEnable() {
  engine::Handle<CollectibleBulkBehaviour> self(this);
  _disposeConnection = InGameController::LevelDisposed.Add(*this, [self] {
    if (CollectibleBulkBehaviour* bulk = self.Get()) bulk->Dispose();
  });
}

void CollectibleBulkBehaviour::OnDisable() { _disposeConnection = engine::ScopedConnection(); }

// Baggage follows its own switch. Store goods need the store or the new airports switched on, and
// also an environment with the store mechanic. Other kinds are never off.
bool CollectibleBulkBehaviour::IsFeatureOff() const {
  if (_collectibleType == CollectibleType::Baggage) return !GameConfig::BaggageCarryEnabled();
  if (_collectibleType == CollectibleType::StoreItem) {
    if (!GameConfig::StoreEnabled() && !GameConfig::NewAirportsEnabled()) return true;
    EnvironmentController* environment = EnvironmentController::Instance();
    // With no environment controller the mechanic cannot be confirmed, so the goods count as off.
    return environment == nullptr || !environment->HasMechanic(EnvironmentMechanics::Store);
  }
  return false;
}

void CollectibleBulkBehaviour::LayOutSavedPile(std::int32_t savedCount) {
  if (IsFeatureOff()) return;
  // Pieces beyond the maximum would only be hidden: they live in the count alone.
  const std::int32_t shown = std::min(savedCount, std::max(_maxCollectibleCount, 0));
  // With a saved count of 50 and a maximum of 20, 20 pieces are laid out and _amountToSave still
  // becomes 50. A failed spawn ends the loop without lowering that count.
  for (std::int32_t i = 0; i < shown; ++i) {
    CollectibleBehaviour* piece = SpawnPiece(GetThrowPos(), GetTransform().Rotation());
    if (piece == nullptr) break;
    if (_collectibleType == CollectibleType::StoreItem)
      piece->InitializeFreeShopItem(_storeItemType,
                                    _storeItemType == StoreItemType::Tshirt && _bulkType == BulkType::CustomerShelf);
    else
      piece->Initialize();
    // Passes false because the whole count is assigned after the loop; counting here as well would
    // serve no purpose.
    AddCollectible(piece, false);
  }
  _amountToSave = savedCount;
}

// Returns null when there is no pool, no object from it, or no collectible component on the
// object. Callers must handle null and still do their counting.
CollectibleBehaviour* CollectibleBulkBehaviour::SpawnPiece(engine::Vector3 position, engine::Quaternion rotation) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* go =
      pool != nullptr ? pool->SpawnObject(_objectName, position, rotation, &GetTransform()) : nullptr;
  CollectibleBehaviour* piece = go != nullptr ? go->GetComponent<CollectibleBehaviour>() : nullptr;
  if (piece == nullptr) {
    engine::Debug::LogError("CollectibleBulkBehaviour '" + _id + "': no pooled piece of kind " +
                            std::to_string(static_cast<int>(_objectName)) + "; the pile counts without showing it");
    // An object without the component cannot be used as a piece, so it is switched off and does
    // not stay in view.
    if (go != nullptr) go->SetActive(false);
  }
  return piece;
}

// Gives the next place and moves the cursor, so call it once for each piece placed. With 4 base
// points and the cursor reset to -1, four calls give places 0 to 3 at height 0; the fifth wraps to
// place 0, one _offsetIncrement higher.
engine::Vector3 CollectibleBulkBehaviour::GetThrowPos() {
  const auto count = static_cast<std::int32_t>(_collectibleBasePositions.size());
  if (count == 0) return GetTransform().Position() + engine::Vector3{0, _offsetY, 0};
  ++_index;
  if (_index >= count) {
    _index = 0;
    // Once the list has reached the maximum the height stops growing, and further pieces cycle
    // over the same layer.
    if (CurrentCollectibleCount() < _maxCollectibleCount) _offsetY += _offsetIncrement;
  }
  return _collectibleBasePositions[static_cast<std::size_t>(_index)] + engine::Vector3{0, _offsetY, 0};
}

// Listing and counting are separate. A piece over the maximum is not listed but can still be
// counted, and a null piece is only counted. Store goods are listed by whether their object is
// active, not by the maximum.
void CollectibleBulkBehaviour::AddCollectible(CollectibleBehaviour* collectible, bool increaseSave) {
  if (collectible != nullptr) {
    const bool listed = _collectibleType == CollectibleType::StoreItem
                            ? collectible->GetGameObject().ActiveSelf()
                            : CurrentCollectibleCount() < _maxCollectibleCount;
    if (listed) Collectibles.emplace_back(collectible);
  }
  if (increaseSave) _amountToSave = MathHelper::SaturatingAdd(_amountToSave, 1);
}

// Spawns the piece at startPos and lets it jump to its place. It is listed and counted at once,
// before it lands, so a collect during the jump includes it.
void CollectibleBulkBehaviour::PutCollectibleToBulk(engine::Vector3 startPos, bool increaseSave) {
  CollectibleBehaviour* piece = SpawnPiece(startPos, engine::Quaternion::Identity());
  if (piece == nullptr) {
    // The ticket or item still counts when no piece can be shown, so a pool failure costs the
    // player nothing.
    AddCollectible(nullptr, increaseSave);
    return;
  }
  if (_collectibleType == CollectibleType::StoreItem)
    piece->InitializeFreeShopItem(_storeItemType, false);
  else
    piece->Initialize();
  float turn = 0;
  if (_collectibleType == CollectibleType::StoreItem) {
    if (_storeItemType == StoreItemType::Shoes) turn = 60;
    if (_storeItemType == StoreItemType::PerfumeBottle) turn = -90;
  }
  piece->GetTransform().SetLocalEulerAngles(engine::Vector3{0, turn, 0});
  // Read before the piece is added, because adding it may change the count. With a maximum of 20,
  // the piece that finds 19 listed stays visible, and the one that finds 20 is hidden on landing.
  const int noted = CurrentCollectibleCount();
  AddCollectible(piece, increaseSave);
  const engine::Vector3 target = GetThrowPos();
  // A warehouse pile's spawner fills it only while it has room; its goods stay in sight.
  const bool hideOnLanding = noted >= _maxCollectibleCount && _warehouseItemsSpawnerController.Get() == nullptr;
  // The jump may outlast the object, so the callback keeps a handle and not a pointer.
  engine::Handle<engine::GameObject> go(&piece->GetGameObject());
  engine::TweenJump(piece->GetTransform(), target, kThrowJumpPower, 1, kThrowJumpDuration)
      .OnComplete([go, hideOnLanding] {
        if (!hideOnLanding) return;
        if (engine::GameObject* g = go.Get()) g->SetActive(false);
      });
}

// Places the piece directly, with no jump. A piece over the maximum is hidden at once, though its
// count is kept if increaseSave is set.
void CollectibleBulkBehaviour::PutCollectibleToBulk(bool increaseSave) {
  CollectibleBehaviour* piece = SpawnPiece(GetThrowPos(), engine::Quaternion::Identity());
  if (piece == nullptr) {
    AddCollectible(nullptr, increaseSave);
    return;
  }
  piece->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  if (_collectibleType == CollectibleType::StoreItem)
    piece->InitializeFreeShopItem(_storeItemType, true);
  else
    piece->Initialize();
  const int noted = CurrentCollectibleCount();
  AddCollectible(piece, increaseSave);
  if (noted >= _maxCollectibleCount) {
    // Active store goods are listed even over the maximum, so the new piece is taken out again
    // before it is hidden. Other kinds were not listed in that case.
    if (_collectibleType == CollectibleType::StoreItem)
      std::erase_if(Collectibles, [piece](const auto& h) { return h.Get() == piece; });
    piece->GetGameObject().SetActive(false);
  }
}

// Saves the pile's count plus what is still on its way to the balance: with 30 in flight and 5 new
// pieces it writes 35. An inactive pile leaves its saved entry as it is.
void CollectibleBulkBehaviour::AutoSave() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  const std::int32_t total = MathHelper::SaturatingAdd(_amountToSave, _inFlight);
  const auto bulks = PlayerData::Instance().TicketBulks();
  std::int32_t saved = 0;
  if (!bulks->TryGetValue(_id, saved) || saved != total) bulks->Set(_id, total);
}

void CollectibleBulkBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) Collect();
}

// Hands the pile over in steps: schedule the gain of the unseen excess, pass on the listed pieces,
// pay the tutorial price if this is the tutorial pile, then reset. Goods the player has no room
// for stay behind.
void CollectibleBulkBehaviour::Collect() {
  // _index is -1 after a reset and until a place has been given out, so a pile just emptied stops
  // here.
  if (!IsReady || _index < 0) return;
  CollectibleManager* manager = CollectibleManager::Instance();
  // Only baggage waits for the manager's permission, and a missing manager does not hold it back.
  if (_collectibleType == CollectibleType::Baggage && manager != nullptr && !manager->CanCollectBaggage) return;
  ApplicationManager::ScheduleMemoryCollection(kCollectionDelay);

  const bool isTicketPile = _collectibleType == CollectibleType::Ticket;
  const bool paysPieces = isTicketPile && !_isTutorialBulk;
  const std::int32_t shown = CurrentCollectibleCount();
  // A count of 50 with 20 pieces shown gives an excess of 30, paid in one delayed call, while the
  // 20 shown pieces are handed over singly. The result can be negative, as pieces may be added
  // without being counted.
  const std::int32_t excess = _amountToSave - shown;
  if (paysPieces && excess > 0) {
    engine::Handle<CollectibleBulkBehaviour> self(this);
    engine::TweenSystem::Of(GetWorld()).DelayedCall(kExcessDelay, [self, excess] {
      if (CollectibleManager* m = CollectibleManager::Instance()) m->OnExcessTicketCollected(excess);
      // The same frame as the gains: both reach the statistics in the next save together.
      if (CollectibleBulkBehaviour* bulk = self.Get()) bulk->OnGainLanded(excess);
    });
  }

  // The list is emptied before the pieces are handed over: a handler may add new pieces.
  std::vector<engine::Handle<CollectibleBehaviour>> pieces;
  pieces.swap(Collectibles);
  const bool isGoodsPile = _collectibleType == CollectibleType::StoreItem;
  // Goods go only while the player's goods stack of the pile's store has room: a piece taken
  // raises the stack's index at once, so the test holds piece by piece.
  const PlayerController* player = isGoodsPile ? PlayerController::Find() : nullptr;
  const StoreItemStackBehaviour* goodsStack = player != nullptr ? player->GetStoreItemStack(_storeType) : nullptr;
  std::vector<engine::Handle<CollectibleBehaviour>> left;
  int handedOver = 0;
  for (const auto& handle : pieces) {
    CollectibleBehaviour* piece = handle.Get();
    if (piece == nullptr) continue;
    if (isGoodsPile) {
      // With no player or no stack for this store there is nowhere to put goods, so the piece
      // stays, just as with a full stack.
      if (goodsStack == nullptr || !goodsStack->CanIncrease()) {
        left.push_back(handle);
        continue;
      }
      piece->InvokeFreeShopItemCollected(_storeType, _storeItemType);
      ++handedOver;
      continue;
    }
    // Pieces of the tutorial pile are told not to add to the balance, because that pile pays one
    // fixed sum below.
    piece->InvokeCollected(!_isTutorialBulk);
    ++handedOver;
  }

  if (_isTutorialBulk) {
    // The tutorial pile pays exactly what the first check-in costs, however many pieces it shows.
    // The price stays 0 when the check-in or its record is missing.
    std::int32_t price = 0;
    if (engine::GameObject* checkIn = _firstCheckIn.Get())
      if (BuildingInformation* info = checkIn->GetComponentInChildren<BuildingInformation>(true)) price = info->Cost();
    AutoSaveManager::AddToBalance(price);
    AutoSaveManager::SaveAllData();
    TicketStackBehaviour::InvokeTicketAnimationEnded();
    PlayerData::Instance().SetIsTutorialTicketsCollected(true);
    // The stack is redrawn only after the time the collect animation takes.
    engine::TweenSystem::Of(GetWorld()).DelayedCall(TicketStackBehaviour::TotalCollectTweenDur, [] {
      if (TicketStackBehaviour* stack = TicketStackBehaviour::Find()) stack->Restore();
    });
  }

  HapticController::StartHardHaptic();
  if (BoxAreaBehaviour* area = _boxAreaBehaviour.Get()) area->CollectCargos();

  // Nothing was taken, so swapping the list back restores the pile, with its count and layout
  // cursor untouched.
  if (isGoodsPile && handedOver == 0) {
    Collectibles.swap(pieces);
    return;
  }
  // Some goods were taken and some remain, so the rest are laid out again in place of a full
  // reset.
  if (isGoodsPile && !left.empty()) {
    KeepGoods(std::move(left), handedOver);
    return;
  }
  // Paid pieces stay in the saved count until their gain lands in the balance.
  const std::int32_t inFlight = paysPieces ? shown + std::max(excess, 0) : 0;
  // Added to the earlier amount, since a previous collect may not have landed yet when the pile is
  // collected again.
  _inFlight = MathHelper::SaturatingAdd(_inFlight, inFlight);
  ResetPile(_inFlight);
}

// The argument goes only to the saved entry; the pile's own count becomes 0 whatever is passed.
// With _index at -1 the next place given out is the first one.
void CollectibleBulkBehaviour::ResetPile(std::int32_t savedCount) {
  _amountToSave = 0;
  PlayerData::Instance().TicketBulks()->Set(_id, savedCount);
  Collectibles.clear();
  _offsetY = 0;
  _index = -1;
}

void CollectibleBulkBehaviour::KeepGoods(std::vector<engine::Handle<CollectibleBehaviour>> left,
                                         std::int32_t handedOver) {
  // The goods the stack had no room for stay on the pile, laid out again from its first place; a
  // counted pile (a customer shelf) counts them, a warehouse pile keeps counting nothing.
  const std::int32_t counted = std::max(0, _amountToSave - handedOver);
  // Must come before the loop: it empties the list and puts the cursor back to the start for the
  // places given out below.
  ResetPile(counted);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  for (const auto& handle : left) {
    CollectibleBehaviour* piece = handle.Get();
    if (piece == nullptr) continue;
    // A piece may still be in its jump, and a running tween would pull it away from the place set
    // next.
    tweens.Kill(piece->GetTransform());
    piece->GetTransform().SetPosition(GetThrowPos());
    Collectibles.push_back(handle);
  }
  // The reset above zeroed the count, so it is set again here; otherwise the next AutoSave would
  // write the remaining goods off.
  _amountToSave = counted;
}

// Takes landed pieces out of the in-flight amount: with 50 in flight, an excess of 30 landing
// leaves 20 for the shown pieces. A negative argument is ignored and the amount cannot fall below
// 0.
void CollectibleBulkBehaviour::OnGainLanded(std::int32_t pieces) {
  _inFlight = std::max(0, _inFlight - std::max(pieces, 0));
}

// Searches from the newest piece back and skips handles whose piece is gone. With no live piece it
// logs an error and returns null, so callers must check.
CollectibleBehaviour* CollectibleBulkBehaviour::GetCurrentCollectible() const {
  for (auto it = Collectibles.rbegin(); it != Collectibles.rend(); ++it)
    if (CollectibleBehaviour* piece = it->Get()) return piece;
  engine::Debug::LogError("Collectibles list count equal to zero");
  return nullptr;
}

// Takes one piece off the pile and steps the layout back, so that the next piece put in reuses the
// freed place. Null is ignored.
void CollectibleBulkBehaviour::RemoveCurrentCollectible(CollectibleBehaviour* collectibleBehaviour) {
  if (collectibleBehaviour == nullptr) return;
  collectibleBehaviour->GetGameObject().SetActive(false);
  std::erase_if(Collectibles, [collectibleBehaviour](const auto& h) { return h.Get() == collectibleBehaviour; });
  const auto bulks = PlayerData::Instance().TicketBulks();
  std::int32_t saved = 0;
  (void)bulks->TryGetValue(_id, saved);
  // The saved entry is lowered right away, together with the pile's own count, without waiting for
  // the next AutoSave. Both stop at 0.
  bulks->Set(_id, std::max(0, saved - 1));
  --_index;
  _amountToSave = std::max(0, _amountToSave - 1);
  const auto bases = static_cast<std::int32_t>(_collectibleBasePositions.size());
  if (_index < 0) {
    if (Collectibles.empty()) {
      _index = -1;
      _amountToSave = 0;
    } else {
      // Stepping back from the first place leads to the last place of the layer below: with 4 base
      // points, the cursor goes from 0 to 3.
      _index = bases - 1;
    }
  }
  // The height is worked out anew from the pieces left, using whole layers: with 4 base points, 5
  // pieces give (5 - 1) / 4 = 1 layer up, and 4 pieces give 3 / 4 = 0.
  _offsetY = bases > 0 ? _offsetIncrement * static_cast<float>((CurrentCollectibleCount() - 1) / bases) : 0.0f;
}

// Stops the tweens on the transforms of the listed pieces when the level goes. The list and the
// counts are left alone, so a save made afterwards still finds them.
void CollectibleBulkBehaviour::Dispose() {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  for (const auto& handle : Collectibles)
    if (CollectibleBehaviour* piece = handle.Get()) tweens.Kill(piece->GetTransform());
}

// Each quoted name is the field's name for the visitor, independent of the C++ member, so renaming
// a member does not call for changing its string.
void CollectibleBulkBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_collectibleBasePoints", _collectibleBasePoints);
  engine::Field(v, "_id", _id);
  engine::Field(v, "_collectibleType", _collectibleType);
  engine::Field(v, "_offsetIncrement", _offsetIncrement);
  engine::Field(v, "_maxCollectibleCount", _maxCollectibleCount);
  engine::Field(v, "_boxAreaBehaviour", _boxAreaBehaviour);
  engine::Field(v, "_storeType", _storeType);
  engine::Field(v, "_storeItemType", _storeItemType);
  engine::Field(v, "_bulkType", _bulkType);
  engine::Field(v, "_warehouseItemsSpawnerController", _warehouseItemsSpawnerController);
  engine::Field(v, "_isTutorialBulk", _isTutorialBulk);
  engine::Field(v, "_firstCheckIn", _firstCheckIn);
}

}  // namespace airport
