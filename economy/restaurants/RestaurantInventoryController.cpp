/*
 * Keeps a restaurant's stock of boxes: it fills from the player's stack, is spent box by box, and
 * calls the truck when it runs out. The pile holds the visible pieces and _stockedBoxes lists the
 * Box parts on them, so the two have to change together or be read again with ReadStockFromPile. A
 * delivery runs from OnTriggerEnter through BeginDelivery, OnBoxDelivered for each box and
 * OnDeliveryEnded, with _isReady off until the end so that nothing is spent meanwhile. Spent boxes
 * and the player's exit arrive through static events, connected only while the zone is enabled.
 */
#include "economy/restaurants/RestaurantInventoryController.h"

#include <algorithm>

#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/tickets/CollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/Box.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantExitBehaviour.h"
#include "economy/restaurants/TruckController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialManagers.h"
#include "ui/audio/RestaurantInventorySoundBehaviour.h"

namespace airport {

namespace {
constexpr float kStartCheckDelay = 0.1f;  // real seconds after the start
constexpr float kDeliverySettle = 1.0f;   // real seconds after the last box lands
constexpr float kSignScale = 1.2f;
constexpr float kSignPulse = 0.2f;

// A missing pile counts as empty, so a zone without a truck pile depends on its own stock alone.
bool IsEmpty(const CollectibleBulkBehaviour* pile) { return pile == nullptr || !pile->HasStacks(); }
}  // namespace

void RestaurantInventoryController::Awake() {
  _restaurantInventorySoundBehaviour = GetWorld().FindObjectOfType<RestaurantInventorySoundBehaviour>(true);
  // The first pile on the zone or its active descendants, by their own flags (the zone may be
  // created while its hierarchy is being activated).
  for (CollectibleBulkBehaviour* pile : GetGameObject().GetComponentsInChildren<CollectibleBulkBehaviour>(true)) {
    bool active = true;
    // The walk stops at the zone's transform without reading the zone's own flag. A pile on the
    // zone itself is therefore accepted at once, while one inactive object between pile and zone
    // rules the pile out.
    for (const engine::Transform* t = &pile->GetTransform(); t != nullptr && t != &GetTransform(); t = t->Parent())
      active = active && t->GetGameObject().ActiveSelf();
    if (active) {
      _inventoryBulk = pile;
      break;
    }
  }
  _restaurantController = GetGameObject().GetComponentInParent<RestaurantController>(true);
  if (const EnvironmentController* environment = EnvironmentController::Instance())
    _cateringTutorialManager = environment->CateringTutorial;
}

void RestaurantInventoryController::Start() {
  engine::Handle<RestaurantInventoryController> self = this;
  // The callback holds a handle, not this, because the zone can be destroyed before the delay is
  // over. Until the check runs, the boxes already in the pile are not in the stock list.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartCheckDelay, [self] {
    if (RestaurantInventoryController* s = self.Get()) s->InitialStackCheck();
  });
}

void RestaurantInventoryController::OnEnable() {
  engine::Handle<RestaurantInventoryController> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (RestaurantInventoryController* s = self.Get()) s->Dispose();
  });
  _boxSpended = Box::BoxSpendedPropagation.Add(*this, [self](Box& box) {
    if (RestaurantInventoryController* s = self.Get()) s->RemoveBox(box);
  });
  _scatter = RestaurantExitBehaviour::PlayerScatterObjectsPropagation.Add(*this, [self] {
    if (RestaurantInventoryController* s = self.Get()) s->OnPlayerScatterBoxes();
  });
}

// The events are static and outlive the zone, so the connections are cut here. The sign's tween
// loops without end and has to be killed as well.
void RestaurantInventoryController::OnDisable() {
  _levelDisposed.Disconnect();
  _boxSpended.Disconnect();
  _scatter.Disconnect();
  _textTween.Kill();
}

void RestaurantInventoryController::Dispose() { _textTween.Kill(); }

void RestaurantInventoryController::CallTruck() const {
  const RestaurantController* building = _restaurantController.Get();
  if (TruckController* truck = building != nullptr ? building->GetTruckController() : nullptr) truck->MoveIn();
}

// Rebuilds the list from nothing, so calling it again cannot enter a box twice. Pieces without a
// Box part are skipped, and the pile's order is kept, which decides the box GetCurrentBox returns.
void RestaurantInventoryController::ReadStockFromPile() {
  _stockedBoxes.clear();
  const CollectibleBulkBehaviour* pile = _inventoryBulk.Get();
  if (pile == nullptr) return;
  for (const auto& h : pile->Collectibles)
    if (const CollectibleBehaviour* piece = h.Get())
      if (Box* box = piece->GetGameObject().GetComponent<Box>()) _stockedBoxes.emplace_back(box);
}

void RestaurantInventoryController::StartTruckTutorial() const {
  CateringTutorialManager* tutorial = _cateringTutorialManager.Get();
  CollectibleBulkBehaviour* cargo = _truckBulk.Get();
  if (tutorial == nullptr || cargo == nullptr || PlayerData::Instance().TruckTutorialCompleted()) return;
  // An inactive parent would keep the tutorial inactive too, so it is switched on before the
  // start.
  if (engine::Transform* parent = tutorial->GetTransform().Parent();
      parent != nullptr && !parent->GetGameObject().ActiveSelf())
    parent->GetGameObject().SetActive(true);
  tutorial->StartTruckTutorial(cargo->GetTransform());
}

// Sets up the zone from what lies in the two piles. With both empty, the truck is called and the
// sign shows. With 2 boxes in the stock pile, the truck is sent out, both boxes are listed, the
// sign is hidden and spending is allowed. With cargo on the truck only, the truck is sent out too,
// but the sign shows and _isReady is not raised.
void RestaurantInventoryController::InitialStackCheck() {
  if (IsEmpty(_truckBulk.Get()) && IsEmpty(_inventoryBulk.Get())) {
    CallTruck();
    StartTruckTutorial();
  } else if (const RestaurantController* building = _restaurantController.Get()) {
    if (TruckController* truck = building->GetTruckController()) truck->MoveOut();
  }
  ReadStockFromPile();
  ToggleText(_stockedBoxes.empty());
  if (!IsEmpty(_inventoryBulk.Get())) _isReady = true;
}

// The amount is taken from the charge of the current box, not from the number of boxes: passing 1
// calls ChangeCharge(-1). False means that nothing was spent, because a delivery is running or
// there is no box.
bool RestaurantInventoryController::TrySpendStock(std::int32_t numberOfSpendedBox) {
  if (!_isReady || _stockedBoxes.empty()) return false;
  Box* box = GetCurrentBox();
  if (box == nullptr) return false;
  box->ChangeCharge(-numberOfSpendedBox);
  return true;
}

// Boxes are used from the end of the list: of A, B and C, C comes first. Null when the list is
// empty or the last box no longer exists.
Box* RestaurantInventoryController::GetCurrentBox() const {
  return _stockedBoxes.empty() ? nullptr : _stockedBoxes.back().Get();
}

void RestaurantInventoryController::RemoveBox(Box& spendedBox) {
  // The event is shared by all stock zones, so a box from another zone's stock is ignored here.
  if (!std::ranges::any_of(_stockedBoxes, [&spendedBox](const auto& h) { return h.Get() == &spendedBox; })) return;
  _stockedBoxes.pop_back();
  // The list and the pile each lose one entry, which keeps their counts equal.
  if (CollectibleBulkBehaviour* pile = _inventoryBulk.Get())
    pile->RemoveCurrentCollectible(pile->GetCurrentCollectible());
  if (!_stockedBoxes.empty()) {
    ToggleText(false);
    return;
  }
  // The last box is gone: going from 2 boxes to 1 ends above with the sign hidden, while going
  // from 1 to 0 shows the sign, stops spending and calls the truck.
  ToggleText(true);
  _isReady = false;
  CallTruck();
  if (CollectibleBulkBehaviour* pile = _inventoryBulk.Get()) pile->ResetIndex();
}

void RestaurantInventoryController::AddBox(Box& box) {
  _stockedBoxes.emplace_back(&box);
  ToggleText(false);
}

// Boxes dropped on the floor may have been meant for this stock. The truck comes only if neither
// the stock nor its own cargo has anything left.
void RestaurantInventoryController::OnPlayerScatterBoxes() {
  if (_stockedBoxes.empty() && IsEmpty(_truckBulk.Get())) CallTruck();
}

bool RestaurantInventoryController::IsTextShown() const {
  const engine::GameObject* sign = _resourceNeededText.Get();
  return sign != nullptr && sign->ActiveSelf();
}

void RestaurantInventoryController::ToggleText(bool isEnabled) {
  // The old tween goes first, even when the sign is to be shown again, so two of them never scale
  // the sign at once.
  _textTween.Kill();
  engine::GameObject* sign = _resourceNeededText.Get();
  if (sign == nullptr) return;
  sign->SetActive(isEnabled);
  // Each loop lasts 0.2 s and Yoyo reverses every second one, so a full pulse to 1.2 and back
  // takes 0.4 s.
  if (isEnabled)
    _textTween = engine::TweenScale(sign->GetTransform(), kSignScale, kSignPulse)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutFlash);
}

// Boxes are accepted only into an empty stock, with no cargo left on the truck and no truck
// driving in. A restaurant without a truck passes the last test.
bool RestaurantInventoryController::CanTakeDelivery() const {
  const RestaurantController* building = _restaurantController.Get();
  const TruckController* truck = building != nullptr ? building->GetTruckController() : nullptr;
  return _stockedBoxes.empty() && IsEmpty(_truckBulk.Get()) && (truck == nullptr || !truck->OnMoveInAnimation());
}

// The two flags guard different things: _isReady makes TrySpendStock refuse, and _onInventoryAnim
// keeps the exit zone from scattering boxes that are still in flight.
void RestaurantInventoryController::BeginDelivery() {
  _isReady = false;
  _onInventoryAnim = true;
  ToggleText(false);
}

// Only the pile grows here. The stock list stays as it was until OnDeliveryEnded reads the whole
// pile.
void RestaurantInventoryController::OnBoxDelivered() {
  if (CollectibleBulkBehaviour* pile = _inventoryBulk.Get()) pile->PutCollectibleToBulk(true);
  if (RestaurantInventorySoundBehaviour* sound = _restaurantInventorySoundBehaviour.Get()) sound->PlayInventoryPlace();
}

void RestaurantInventoryController::OnDeliveryEnded() {
  engine::Handle<RestaurantInventoryController> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kDeliverySettle, [self] {
    RestaurantInventoryController* s = self.Get();
    if (s == nullptr) return;
    s->ReadStockFromPile();
    // Taking the boxes had packed the player's tickets away (or hidden its baggage).
    if (PlayerController* player = PlayerController::Find()) {
      // Baggage is shown again only if carrying it is enabled, some has been collected and the
      // stack exists. If one of these fails, the tickets are brought back instead.
      BaggageStackBehaviour* baggage = player->GetBaggageStackBehaviour();
      if (GameConfig::BaggageCarryEnabled() && PlayerData::Instance().CollectedBaggageAmount() > 0 &&
          baggage != nullptr)
        baggage->ToggleRenderers(true);
      else if (TicketStackBehaviour* tickets = player->GetTicketStackBehaviour())
        tickets->ReturnTicketsFromBag();
    }
    if (BoxAreaBehaviour* marker = s->_boxAreaBehaviour.Get()) marker->CollectCargos();
    s->ToggleText(false);
    // The flags change after the stock has been read and before the mission event is raised, so
    // its listeners find a stock that can be spent.
    s->_isReady = true;
    s->_onInventoryAnim = false;
    if (QuestPropagation::RestaurantInventoryPropagation.HasSubscribers())
      QuestPropagation::RestaurantInventoryPropagation.Raise(s->_productType);
  });
}

// Only Coffee has a stack of its own; every other product, None included, uses the hamburger
// stack.
TailStackBehaviour* RestaurantInventoryController::PlayerBoxStack(const PlayerController& player,
                                                                  ProductType productType) {
  if (productType == ProductType::Coffee) return player.GetCoffeeBoxStackBehaviour();
  return player.GetHamburgerBoxStackBehaviour();
}

void RestaurantInventoryController::OnTriggerEnter(engine::Collider& other) {
  const PlayerTrigger* trigger = PlayerTriggerOf(other);
  const PlayerController* player = trigger != nullptr ? trigger->GetPlayerController() : nullptr;
  if (player == nullptr || !CanTakeDelivery()) return;
  TailStackBehaviour* stack = PlayerBoxStack(*player, _productType);
  CollectibleBulkBehaviour* pile = _inventoryBulk.Get();
  // These checks come before BeginDelivery, because its flags are cleared only by the end of a
  // delivery; starting one with nothing to move could leave the stock locked.
  if (stack == nullptr || !stack->CanDecrease() || pile == nullptr) return;
  BeginDelivery();
  engine::Handle<RestaurantInventoryController> self = this;
  // The first callback handles a box that has landed, the second the end of the whole stack. Both
  // go through the handle, since the zone may be gone while boxes are still flying.
  stack->DecreaseAllStack(
      pile->GetTransform().Position(),
      [self](engine::Vector3) {
        if (RestaurantInventoryController* s = self.Get()) s->OnBoxDelivered();
      },
      [self] {
        if (RestaurantInventoryController* s = self.Get()) s->OnDeliveryEnded();
      });
}

void RestaurantInventoryController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_resourceNeededText", _resourceNeededText);
  engine::Field(v, "_productType", _productType);
  engine::Field(v, "_truckBulk", _truckBulk);
  engine::Field(v, "_boxAreaBehaviour", _boxAreaBehaviour);
}

}  // namespace airport
