/*
 * Listens for the collect events of the pieces and sends each piece to the matching stack of the
 * player, passing along a callback that books the gain once the piece has landed. When the stack
 * cannot be found, the piece and the same callback go to TicketStackBehaviour::LandPiece instead.
 * Excess pieces, plane tickets and chest grants skip that wait and reach the balance at once.
 * Ticket, baggage and chest collects shut a shared spend gate through OnCollected, both
 * SpendTicket overloads check it, and a delayed call or the disposal of the level opens it again.
 * Subscriptions last from OnEnable to OnDisable.
 */
#include "characters/tickets/CollectibleManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/CoffeeBoxCollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "economy/records/RemoteTunables.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/TutorialManagers.h"
#include "ui/audio/PlayerOriginSoundBehaviour.h"
#include "ui/audio/RestaurantInventorySoundBehaviour.h"

namespace airport {
namespace {

constexpr std::int32_t kMaxTicketValue = 1000;
// Together with the ticket value limit this bounds what one collected piece can pay: 1000 × 100 =
// 100,000 tickets.
constexpr std::int32_t kMaxProfitMultiplier = 100;
const engine::Vector3 kThrowRaise{0, 1, 0};
constexpr float kStartRedrawDelay = 0.1f;

}  // namespace

// The product is taken in 64 bits, so a huge percentage cannot overflow before the clamp. Half to
// even shows at ties: 50 gives 250 / 100 = 2.5 and so 2, while 70 gives 3.5 and so 4. Zero and
// negative percentages end at 1, so a piece is worth at least one ticket.
std::int32_t CollectibleManager::TicketValueFor(std::int32_t incomeValuePercentage) {
  const std::int64_t product = static_cast<std::int64_t>(5) * incomeValuePercentage;
  const float quotient = static_cast<float>(product) / 100.0f;
  const std::int32_t rounded = MathHelper::ClampToInt32(MathHelper::RoundHalfToEven(static_cast<double>(quotient)));
  if (rounded > kMaxTicketValue) return kMaxTicketValue;
  return rounded < 1 ? 1 : rounded;
}

// The lower bound of 1 matters to OnTicketCollected, which loops this many times: with 0 passes a
// piece would pay nothing and never leave the saved count of its pile.
std::int32_t CollectibleManager::ProfitMultiplier() {
  return RemoteTunables::SaneInt(GameConfig::RewardedProfitMultiplier(), 1, kMaxProfitMultiplier);
}

// The ticket value is static and outlives a manager, so it is worked out again here from the
// current configuration. The sound objects are looked up once and kept as handles, which are
// tested before each use because a level may lack them.
void CollectibleManager::OnAwake() {
  TicketValue = 5;
  TicketValue = TicketValueFor(GameConfig::IncomeValuePercentage());
  _playerOriginSoundBehaviour = GetWorld().FindObjectOfType<PlayerOriginSoundBehaviour>(true);
  _restaurantInventorySoundBehaviour = GetWorld().FindObjectOfType<RestaurantInventorySoundBehaviour>(true);
}

void CollectibleManager::ResetStatics() {
  TicketValue = 5;
  IsProfitActive = false;
}

void CollectibleManager::OnEnable() {
  // The callbacks capture a handle instead of `this` and resolve it on each call, so an event that
  // arrives after the manager is gone does nothing.
  engine::Handle<CollectibleManager> self(this);
  _ticketCollected =
      TicketCollectibleBehaviour::TicketCollected.Add(*this, [self](TicketCollectibleBehaviour& t, bool can) {
        if (CollectibleManager* m = self.Get()) m->OnTicketCollected(t, can);
      });
  _baggageCollected =
      BaggageCollectibleBehaviour::BaggageCollected.Add(*this, [self](BaggageCollectibleBehaviour& b, float y) {
        if (CollectibleManager* m = self.Get()) m->OnBaggageCollected(b, y);
      });
  _hamburgerBoxCollected =
      HamburgerBoxCollectibleBehaviour::HamburgerBoxCollected.Add(*this, [self](HamburgerBoxCollectibleBehaviour& b) {
        if (CollectibleManager* m = self.Get()) m->OnHamburgerBoxCollected(b);
      });
  _coffeeBoxCollected =
      CoffeeBoxCollectibleBehaviour::CoffeeBoxCollected.Add(*this, [self](CoffeeBoxCollectibleBehaviour& b) {
        if (CollectibleManager* m = self.Get()) m->OnCoffeeBoxCollected(b);
      });
  _freeShopItemCollected = StoreItemCollectibleBehaviour::FreeShopItemCollected.Add(
      *this, [self](StoreItemCollectibleBehaviour& item, StoreType store, StoreItemType type) {
        if (CollectibleManager* m = self.Get()) m->OnFreeShopItemCollected(item, store, type);
      });
  // Disposing a level kills every tween, the one that reopens the spend gate too.
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (CollectibleManager* m = self.Get()) m->IsReadyToSpend = true;
  });
}

void CollectibleManager::Start() {
  // The delayed call captures nothing and looks up the stack and the player when it fires. The
  // order counts: the tickets are redrawn first, and only when saved baggage is being carried are
  // they packed away and the bags restored in their place.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartRedrawDelay, [] {
    TicketStackBehaviour* stack = TicketStackBehaviour::Find();
    if (stack != nullptr) stack->Restore();
    if (!GameConfig::BaggageCarryEnabled() || PlayerData::Instance().CollectedBaggageAmount() <= 0) return;
    if (stack != nullptr) stack->PutTicketsToBag(false);
    PlayerController* player = PlayerController::Find();
    if (BaggageStackBehaviour* bags = player != nullptr ? player->GetBaggageStackBehaviour() : nullptr) bags->Restore();
  });
}

void CollectibleManager::OnDisable() {
  // Assigning an empty connection drops the old subscription, so a disabled manager no longer
  // reacts to collects and enabling it again does not subscribe twice.
  _ticketCollected = engine::ScopedConnection();
  _baggageCollected = engine::ScopedConnection();
  _hamburgerBoxCollected = engine::ScopedConnection();
  _coffeeBoxCollected = engine::ScopedConnection();
  _freeShopItemCollected = engine::ScopedConnection();
  _levelDisposed = engine::ScopedConnection();
}

void CollectibleManager::SpawnCollectible(engine::Vector3 startPos,
                                          CollectibleBulkBehaviour* collectibleBulkBehaviour) {
  // A null pile is ignored: no piece appears and nothing is counted.
  if (collectibleBulkBehaviour != nullptr) collectibleBulkBehaviour->PutCollectibleToBulk(startPos + kThrowRaise, true);
}

void CollectibleManager::SpawnCollectible(CollectibleBulkBehaviour* collectibleBulkBehaviour) {
  if (collectibleBulkBehaviour != nullptr) collectibleBulkBehaviour->PutCollectibleToBulk(true);
}

bool CollectibleManager::SpendTicket(std::int32_t ticketsSpend) {
  if (!IsReadyToSpend) return false;
  // The price is compared with the balance inside SpendAndSave; only the gate is tested here.
  return AutoSaveManager::SpendAndSave(ticketsSpend);
}

bool CollectibleManager::SpendTicket(engine::GameObject* ticketTarget, std::function<void()> onTicketMoveCompleted,
                                     float timeForOneIteration, std::int32_t ticketAmountToSpend,
                                     std::int32_t multiplier) {
  // A negative amount is refused because subtracting it below would raise the balance.
  if (!IsReadyToSpend || ticketAmountToSpend < 0 || AutoSaveManager::CollectedTicketAmount() < ticketAmountToSpend)
    return false;
  // The amount is charged once, however many tickets fly. With an amount of 10 and a multiplier of
  // 3, the balance drops by 10 while three tickets fly and the callback is handed over three
  // times.
  AutoSaveManager::AddToBalance(-static_cast<std::int64_t>(ticketAmountToSpend));
  TicketStackBehaviour* stack = TicketStackBehaviour::Find();
  // The payment already stands at this point, so a missing stack only means that no ticket flies.
  if (stack == nullptr) return true;
  const std::int32_t flights = multiplier < 2 ? 1 : multiplier;
  for (std::int32_t i = 0; i < flights; ++i)
    stack->DecreaseStackForTicket(ticketTarget, onTicketMoveCompleted, timeForOneIteration);
  return true;
}

void CollectibleManager::OnCollected() {
  IsReadyToSpend = false;
  // Without this kill, the delayed call of an earlier collect would open the gate in the middle of
  // a later one. With collects at 0 s and 0.6 s and a delay of 1 s, the gate opens at 1.6 s, not
  // at 1 s.
  _spendToggleTween.Kill(false);
  engine::Handle<CollectibleManager> self(this);
  _spendToggleTween =
      engine::TweenSystem::Of(GetWorld()).DelayedCall(TicketStackBehaviour::TotalCollectTweenDur, [self] {
        if (CollectibleManager* m = self.Get()) m->IsReadyToSpend = true;
      });
}

void CollectibleManager::OnTicketCollected(TicketCollectibleBehaviour& ticket, bool canIncreaseTickets) {
  OnCollected();
  if (PlayerOriginSoundBehaviour* sound = _playerOriginSoundBehaviour.Get()) sound->PlayCollectTicketSound();
  // The pile the piece lies in keeps it in its saved count until this gain has landed.
  engine::Handle<CollectibleBulkBehaviour> bulk(
      ticket.GetGameObject().GetComponentInParent<CollectibleBulkBehaviour>(true));
  // Each pass pays one ticket value and has its own landing: with a value of 2 and a multiplier of
  // 3, one piece brings 6 tickets in three steps. The number of passes is fixed here, so a boost
  // that ends during the flight does not cut the gain.
  const std::int32_t passes = IsProfitActive ? ProfitMultiplier() : 1;
  TicketStackBehaviour* stack = TicketStackBehaviour::Find();
  for (std::int32_t pass = 0; pass < passes; ++pass) {
    const bool first = pass == 0;
    auto landed = [bulk, canIncreaseTickets, first] {
      if (canIncreaseTickets) {
        // The balance rises before the pile lets go of the piece, so at no moment is the piece
        // missing from both counts.
        AutoSaveManager::AddToBalance(TicketValue);
        // Only the first pass releases the piece, since the pile counted it once whatever the
        // multiplier.
        if (CollectibleBulkBehaviour* pile = bulk.Get(); pile != nullptr && first) pile->OnGainLanded(1);
      }
      TicketStackBehaviour::InvokeTicketAnimationEnded();
    };
    // Only the first pass has a real object to move; the extra passes of a boost hand over null.
    engine::GameObject* piece = first ? &ticket.GetGameObject() : nullptr;
    if (stack != nullptr)
      stack->IncreaseStack(piece, landed);
    else
      TicketStackBehaviour::LandPiece(GetWorld(), piece, landed);
  }
}

void CollectibleManager::OnExcessTicketCollected(std::int32_t excess) {
  if (excess <= 0) return;
  // Paid in one step however many pieces a pile counted: the balance saturates long before a
  // count near the int range would be paid out, and the stack shows only as many as it has room for.
  const std::int64_t passes = IsProfitActive ? ProfitMultiplier() : 1;
  // The cap also keeps the next product small: INT32_MAX pieces at the highest computed value of
  // 1000 fit easily in 64 bits.
  const std::int64_t pieces = std::min<std::int64_t>(std::int64_t{excess} * passes, INT32_MAX);
  AutoSaveManager::AddToBalance(pieces * TicketValue);
  TicketStackBehaviour* stack = TicketStackBehaviour::Find();
  // These landings only announce the end of the animation, as the whole gain was booked above.
  // Paying here too would count the shown pieces twice.
  for (std::int64_t i = 0; i < pieces && stack != nullptr && stack->CanIncrease(); ++i)
    stack->IncreaseStack([] { TicketStackBehaviour::InvokeTicketAnimationEnded(); });
}

void CollectibleManager::OnTicketCollectedWithPlane() {
  const std::int64_t gain = static_cast<std::int64_t>(TicketValue) * (IsProfitActive ? ProfitMultiplier() : 1);
  AutoSaveManager::AddToBalance(gain);
  // No piece flies, so the stack is redrawn from the new balance, and the spend gate is left as it
  // is.
  if (TicketStackBehaviour* stack = TicketStackBehaviour::Find()) stack->Restore();
}

void CollectibleManager::OnChestPopUpTicketCollected(std::int32_t ticket) {
  // Integer division drops the remainder: a grant of 17 at a ticket value of 5 gives n = 3 and
  // pays 15. A grant below one ticket value gives 0, which leaves the gate open and adds nothing.
  const std::int32_t n = TicketValue > 0 ? ticket / TicketValue : 0;
  // Each whole ticket value closes the spend gate anew; closing it once is the same.
  if (n > 0) OnCollected();
  const std::int64_t sum = n > 0 ? static_cast<std::int64_t>(n) * TicketValue : 0;
  AutoSaveManager::GainAndSave(MathHelper::ClampToInt32(static_cast<double>(sum)));
}

void CollectibleManager::OnBaggageCollected(BaggageCollectibleBehaviour& baggage, float offsetY) {
  OnCollected();
  TicketStackBehaviour* stack = TicketStackBehaviour::Find();
  // The carried count rises only at landing, so this bag is not yet included and 0 means that none
  // has landed so far.
  if (stack != nullptr && PlayerData::Instance().CollectedBaggageAmount() <= 0) stack->PutTicketsToBag(true);
  auto landed = [] {
    PlayerData& data = PlayerData::Instance();
    // The count is read when the bag lands, not when it is collected, so several bags in flight
    // add up correctly. At the top of the int range it stays there instead of wrapping.
    data.SetCollectedBaggageAmount(MathHelper::SaturatingAdd(data.CollectedBaggageAmount(), 1));
  };
  PlayerController* player = PlayerController::Find();
  BaggageStackBehaviour* bags = player != nullptr ? player->GetBaggageStackBehaviour() : nullptr;
  if (bags == nullptr) {
    TicketStackBehaviour::LandPiece(GetWorld(), &baggage.GetGameObject(), landed);
    return;
  }
  bags->IncreaseStack(&baggage.GetGameObject(), landed);
  bags->UpdateBaggageTextureOffset(offsetY);
}

// Only the renderers are switched off; the carried count stays, so the bags still belong to the
// player.
void CollectibleManager::HideCarriedBaggage() {
  if (!GameConfig::BaggageCarryEnabled() || PlayerData::Instance().CollectedBaggageAmount() <= 0) return;
  PlayerController* player = PlayerController::Find();
  if (BaggageStackBehaviour* bags = player != nullptr ? player->GetBaggageStackBehaviour() : nullptr)
    bags->ToggleRenderers(false);
}

void CollectibleManager::OnBoxCollected() {
  if (RestaurantInventorySoundBehaviour* sound = _restaurantInventorySoundBehaviour.Get()) sound->PlayInventoryPickup();
  if (TicketStackBehaviour* stack = TicketStackBehaviour::Find()) stack->PutTicketsToBag(true);
  HideCarriedBaggage();
  // Checked on each box until the flag is set. Without a tutorial manager in the level the flag is
  // set directly, so the tutorial does not stay open for good.
  if (!PlayerData::Instance().TruckTutorialCompleted()) {
    const EnvironmentController* environment = EnvironmentController::Instance();
    if (CateringTutorialManager* tutorial = environment != nullptr ? environment->CateringTutorial.Get() : nullptr)
      tutorial->FinishTruckTutorial();
    else
      PlayerData::Instance().SetTruckTutorialCompleted(true);
  }
}

// Unlike a ticket or baggage collect, this does not call OnCollected, so the player can go on
// paying while goods fly.
void CollectibleManager::OnItemCollected() {
  if (TicketStackBehaviour* stack = TicketStackBehaviour::Find()) stack->PutTicketsToBag(true);
  HideCarriedBaggage();
}

void CollectibleManager::OnHamburgerBoxCollected(HamburgerBoxCollectibleBehaviour& box) {
  OnBoxCollected();
  PlayerController* player = PlayerController::Find();
  if (TailStackBehaviour* stack = player != nullptr ? player->GetHamburgerBoxStackBehaviour() : nullptr)
    stack->IncreaseStack(&box.GetGameObject(), {});
  else
    TicketStackBehaviour::LandPiece(GetWorld(), &box.GetGameObject(), {});
}

void CollectibleManager::OnCoffeeBoxCollected(CoffeeBoxCollectibleBehaviour& box) {
  OnBoxCollected();
  PlayerController* player = PlayerController::Find();
  if (TailStackBehaviour* stack = player != nullptr ? player->GetCoffeeBoxStackBehaviour() : nullptr)
    stack->IncreaseStack(&box.GetGameObject(), {});
  else
    TicketStackBehaviour::LandPiece(GetWorld(), &box.GetGameObject(), {});
}

void CollectibleManager::OnFreeShopItemCollected(StoreItemCollectibleBehaviour& storeItem, StoreType storeType,
                                                 StoreItemType storeItemType) {
  OnItemCollected();
  // Both named store kinds pass; this stops only a value outside the enum, after the tickets have
  // already been packed.
  if (storeType != StoreType::FreeShop && storeType != StoreType::Cloth) return;
  auto landed = [] {
    PlayerData& data = PlayerData::Instance();
    // Goods of both store kinds go into this one count, although each kind has its own stack.
    data.SetCollectedFreeShopItemAmount(MathHelper::SaturatingAdd(data.CollectedFreeShopItemAmount(), 1));
  };
  PlayerController* player = PlayerController::Find();
  StoreItemStackBehaviour* stack = player != nullptr ? player->GetStoreItemStack(storeType) : nullptr;
  if (stack == nullptr) {
    TicketStackBehaviour::LandPiece(GetWorld(), &storeItem.GetGameObject(), landed);
    return;
  }
  stack->IncreaseStack(&storeItem.GetGameObject(), landed);
  // The model is chosen after the good has been handed to the stack, and not at all when the stack
  // is missing.
  stack->UpdateFreeStoreItemModel(storeItemType);
}

}  // namespace airport
