/*
 * Runs the profit boost as two keyed routines over one set of flags and the saved player data. One
 * routine waits and shows the offer; taking it, a daily reward or a saved boost leads to
 * OnRewardedProfitActivated, which starts the timer routine. The timer saves the time left as it
 * counts and ends in FinishProfit, which clears the flags so the offer routine can begin its next
 * wait. Start has to run first, since it makes the routine keys and sets `_started`, without which
 * the daily reward, mini-game and dispose handlers do nothing.
 */
#include "characters/boost/RewardedProfitBehaviour.h"

#include <cmath>

#include "airport/game/InGameController.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/RemoteTunables.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/RewardedProfitElement.h"

namespace airport {
namespace {

constexpr double kFirstOfferWait = 5.0;
constexpr double kOfferWait = 10.0;
// This is 604800 seconds, small enough for a float to hold exactly, so counting down in steps of 1
// loses nothing.
constexpr std::int32_t kMaxDuration = 7 * 24 * 3600;
constexpr float kNegativeTotal = -9999.0f;

}  // namespace

void RewardedProfitBehaviour::ResetStatics() { RewardedProfitActivatedFromDailyRewardedPropagation.Clear(); }

std::int32_t RewardedProfitBehaviour::Duration() {
  return RemoteTunables::SaneInt(GameConfig::RewardedProfitDuration(), 0, kMaxDuration);
}

// A NaN total fails both comparisons and so also ends up as -9999.
float RewardedProfitBehaviour::TotalRewardedProfitTime() {
  const float total = PlayerData::Instance().ProfitTotalTimeBySecond();
  if (total > 0.0f) return total;
  if (total == 0.0f) return static_cast<float>(Duration());
  return kNegativeTotal;
}

void RewardedProfitBehaviour::OnEnable() {
  _offerTaken = RewardedProfitElement::RewardedProfitActivatedPropagation.Add(
      *this, &RewardedProfitBehaviour::OnRewardedProfitActivated);
  _dailyReward = RewardedProfitActivatedFromDailyRewardedPropagation.Add(
      *this, &RewardedProfitBehaviour::UpdateRemainTimeFromDailyRewarded);
  _vipDrive =
      VIPMiniGameManager::PlayerVIPMiniGameStatusPropagation.Add(*this, &RewardedProfitBehaviour::OnPlayerMiniGame);
  _flight = MiniGameController::FlightPanelEnabled.Add(*this, &RewardedProfitBehaviour::OnPlayerMiniGame);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, &RewardedProfitBehaviour::Dispose);
}

void RewardedProfitBehaviour::OnDisable() {
  _offerTaken = engine::ScopedConnection();
  _dailyReward = engine::ScopedConnection();
  _vipDrive = engine::ScopedConnection();
  _flight = engine::ScopedConnection();
  _levelDisposed = engine::ScopedConnection();
}

// Looks the element up on first use and again once the handle is empty; the result can still be
// null, so callers test it.
RewardedProfitElement* RewardedProfitBehaviour::Element() {
  if (_profitRewardedUIElement.Get() == nullptr) _profitRewardedUIElement = RewardedProfitElement::Find();
  return _profitRewardedUIElement.Get();
}

void RewardedProfitBehaviour::Start() {
  if (!GameConfig::RewardedProfitEnabled()) return;
  _started = true;
  // The enabled flag and the timer key must be set before a saved boost resumes below:
  // OnRewardedProfitActivated returns early while the flag is off, and it starts the timer under
  // that key.
  _isProfitRewardedEnabled = true;
  _triggerRewardedProfitRoutineKey = "_triggerRewardedProfitRoutineKey" + GetWorld().NewGuid();
  _timerRoutineKey = "_timerRoutineKey" + GetWorld().NewGuid();
  PlayerData& data = PlayerData::Instance();
  if (data.IsProfitRewardedActivated())
    OnRewardedProfitActivated();
  else
    data.SetRemainProfitRewardedTimeBySecond(static_cast<float>(Duration()));
  CoroutineController::StartCoroutine(TriggerRewardedProfitRoutine(this), _triggerRewardedProfitRoutineKey);
  _currentProfitMultiplier = CollectibleManager::ProfitMultiplier();
}

engine::Routine RewardedProfitBehaviour::TriggerRewardedProfitRoutine(engine::Handle<RewardedProfitBehaviour> self) {
  co_yield engine::WaitForSeconds(kFirstOfferWait);
  while (true) {
    RewardedProfitBehaviour* b = self.Get();
    if (b == nullptr || !b->_shouldTriggerRewardedProfitRoutineContinue) co_return;
    // While a boost runs, an offer is up or a mini-game is on, the routine only polls each frame,
    // so the full 10 s wait starts after the last of these ends.
    if (b->_isProfitRewardedActive || b->_isOfferShowed || !b->_isProfitRewardedEnabled) {
      co_yield engine::NextFrame();
      continue;
    }
    co_yield engine::WaitForSeconds(kOfferWait);
    b = self.Get();
    if (b == nullptr) co_return;
    // A daily reward can start a boost during the wait, so the flag is read again.
    if (!b->_isProfitRewardedActive) b->ShowOffer();
  }
}

void RewardedProfitBehaviour::ShowOffer() {
  _isOfferShowed = true;
  // During a mini-game the offer waits and shows when the player is back.
  if (!_isProfitRewardedEnabled) return;
  if (RewardedProfitElement* element = Element()) element->ShowOffer(_currentProfitMultiplier);
}

void RewardedProfitBehaviour::OnRewardedProfitActivated() {
  if (_isProfitRewardedActive || !_isProfitRewardedEnabled) return;
  _isProfitRewardedActive = true;
  if (!CoroutineController::IsCoroutineRunning(_timerRoutineKey))
    CoroutineController::StartCoroutine(TimerRoutine(this), _timerRoutineKey);
  CollectibleManager::IsProfitActive = true;
  PlayerData::Instance().SetIsProfitRewardedActivated(true);
}

engine::Routine RewardedProfitBehaviour::TimerRoutine(engine::Handle<RewardedProfitBehaviour> self) {
  RewardedProfitBehaviour* b = self.Get();
  if (b == nullptr) co_return;
  PlayerData& data = PlayerData::Instance();
  const float duration = static_cast<float>(Duration());
  float remain = data.RemainProfitRewardedTimeBySecond();
  // Written as a negation so that a NaN is replaced as well; with a duration of 120, a saved 500
  // becomes 120.
  if (!(remain < duration)) {
    remain = duration;
    data.SetRemainProfitRewardedTimeBySecond(remain);
  }
  // A daily reward's length takes precedence and is not capped by the duration.
  float t = b->_remainTimeBySecondFromDailyRewarded != 0.0f ? b->_remainTimeBySecondFromDailyRewarded : remain;
  if (RewardedProfitElement* element = b->Element()) {
    element->ShowTimer();
    element->UpdateProfitFill(t, TotalRewardedProfitTime());
  }
  while (t > 0.0f) {
    co_yield engine::WaitForSeconds(1.0);
    if (self.Get() == nullptr) co_return;
    t -= 1.0f;
    // With t at 2.5 the saved values are 1.5, 0.5 and 0, the last clamped from -0.5.
    PlayerData::Instance().SetRemainProfitRewardedTimeBySecond(t < 0.0f ? 0.0f : t);
  }
  b = self.Get();
  if (b == nullptr) co_return;
  if (RewardedProfitElement* element = b->Element()) element->Hide();
  b->FinishProfit();
}

void RewardedProfitBehaviour::FinishProfit() {
  PlayerData& data = PlayerData::Instance();
  // A total of 0 makes TotalRewardedProfitTime fall back to the duration, and clearing the daily
  // seconds lets the next timer start from the saved time instead.
  data.SetProfitTotalTimeBySecond(0.0f);
  _remainTimeBySecondFromDailyRewarded = 0.0f;
  data.SetIsProfitRewardedActivated(false);
  data.SetRemainProfitRewardedTimeBySecond(static_cast<float>(Duration()));
  _isProfitRewardedActive = false;
  _isOfferShowed = false;
  CollectibleManager::IsProfitActive = false;
}

void RewardedProfitBehaviour::UpdateRemainTimeFromDailyRewarded(float second) {
  if (!_started) return;
  // The grant comes from the calendar's data: anything but a finite positive length is none.
  if (!std::isfinite(second) || second < 0.0f) second = 0.0f;
  if (CoroutineController::IsCoroutineRunning(_timerRoutineKey)) {
    CoroutineController::StopCoroutine(_timerRoutineKey);
    if (RewardedProfitElement* element = Element()) element->ResetProfitFill();
    // FinishProfit has to come before the new values are stored, since it overwrites them, and it
    // clears the active flag that would make OnRewardedProfitActivated return early.
    FinishProfit();
  }
  _remainTimeBySecondFromDailyRewarded = second;
  PlayerData& data = PlayerData::Instance();
  data.SetRemainProfitRewardedTimeBySecond(second);
  data.SetProfitTotalTimeBySecond(second);
  OnRewardedProfitActivated();
}

void RewardedProfitBehaviour::OnPlayerMiniGame(bool status) {
  if (!_started) return;
  _isProfitRewardedEnabled = !status;
  RewardedProfitElement* element = Element();
  if (element == nullptr) return;
  if (status) {
    // `_isOfferShowed` stays set so the offer returns after the game; a running boost's timer
    // keeps counting meanwhile.
    if (_isOfferShowed && !_isProfitRewardedActive) element->Hide();
    return;
  }
  if (_isProfitRewardedActive)
    element->OpenTimer();
  else if (_isOfferShowed)
    element->ShowOffer(_currentProfitMultiplier);
}

void RewardedProfitBehaviour::Dispose() {
  if (!_started) return;
  if (CoroutineController::IsCoroutineRunning(_triggerRewardedProfitRoutineKey))
    CoroutineController::StopCoroutine(_triggerRewardedProfitRoutineKey);
  if (CoroutineController::IsCoroutineRunning(_timerRoutineKey)) CoroutineController::StopCoroutine(_timerRoutineKey);
}

}  // namespace airport
