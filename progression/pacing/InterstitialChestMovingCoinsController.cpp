/*
 * Pays the chest's reward and then starts the coin animation that illustrates it. The payment does
 * not depend on the display: without a panel, a counter or an animator the tickets are still
 * credited. Initialize sets the ends of the flight, and Move repeats it just before the coins
 * start.
 */
#include "progression/pacing/InterstitialChestMovingCoinsController.h"

#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "ui/hud/CurrencyElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/MovingCoinAnimator.h"

namespace airport {

namespace {

// Prefers the panel set in the content and falls back to the singleton; the result may still be
// null.
InGamePanel* Panel(const engine::Handle<InGamePanel>& set) {
  InGamePanel* panel = set.Get();
  return panel != nullptr ? panel : InGamePanel::Instance();
}

}  // namespace

void InterstitialChestMovingCoinsController::Initialize() {
  MovingCoinAnimator* coins = _movingCoinAnimator.Get();
  if (coins == nullptr) return;
  coins->SetInitialTransform(_initialTransform.Get());
  if (const InGamePanel* panel = Panel(_inGamePanel)) coins->SetTargetPosition(panel->TicketCurrencyTransform());
}

void InterstitialChestMovingCoinsController::SetInitialPos(engine::Vector2 targetPos) {
  if (engine::RectTransform* start = _initialTransform.Get()) start->SetAnchoredPosition(targetPos);
}

void InterstitialChestMovingCoinsController::Move() {
  AirportCostCalculator* prices = AirportCostCalculator::Instance();
  if (prices == nullptr)
    GetWorld().GetLog().Warning("InterstitialChestMovingCoinsController: no reference price; the chest pays 0.");
  // Integer division drops the remainder: a price of 1259 pays 125, and a price of 9 pays 0.
  const std::int32_t amount = prices != nullptr ? RewardFor(prices->GetCalculatedAirportUpdateCost()) : 0;
  const InGamePanel* panel = Panel(_inGamePanel);
  CurrencyElement* counter = panel != nullptr ? panel->GetCurrencyElement() : nullptr;
  // The delay has to be in place before the balance changes and is reset right after, so it
  // applies to this gain and not to later ones.
  if (counter != nullptr) counter->SetDelay(kCounterDelay);
  AutoSaveManager::GainAndSave(amount);
  if (counter != nullptr) counter->ResetDelay();
  // Sets the ends again, so a panel that appeared after the first Initialize is still used as the
  // target.
  Initialize();
  if (MovingCoinAnimator* coins = _movingCoinAnimator.Get()) coins->Move();
}

void InterstitialChestMovingCoinsController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_movingCoinAnimator", _movingCoinAnimator);
  engine::Field(v, "_inGamePanel", _inGamePanel);
  engine::Field(v, "_initialTransform", _initialTransform);
}

}  // namespace airport
