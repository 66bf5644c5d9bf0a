/*
 * Shows one airport's offline income and lets the player collect it, collect it through a rewarded
 * video, or travel there. SetAirport is the centre: it reads a fresh row from
 * PassiveRevenueController and derives every button, image and text from it, so the handlers
 * change the income first and then call it again. A collected row starts a countdown routine,
 * which polls the controller each second and calls SetAirport once the income is available again.
 * The routine is registered under a key unique to the row, and OnDisable stops it.
 */
#include "ui/popups/WelcomeBackPopUpAirport.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "airport/game/AirportZone.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "economy/records/AirportDataRecorder.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// Further presses of the rewarded button are ignored for this long, so a double tap starts one
// video flow, not two.
constexpr double kRewardedPressBlock = 1.0;  // seconds of real time
constexpr double kCountdownStep = 1.0;       // seconds of game time

// Empty handles are skipped, so a row may lack some of these objects.
void Show(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}

void Show(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

// Only the serialized fields are copied. The airport id, routine key, click connections and
// countdown state start fresh, so a copy resolves its own airport and cannot stop the original's
// countdown.
WelcomeBackPopUpAirport::WelcomeBackPopUpAirport(const WelcomeBackPopUpAirport& other)
    : engine::Component(other),
      _airportData(other._airportData),
      _goButtonAirportIndex(other._goButtonAirportIndex),
      _goButton(other._goButton),
      _rewardedButton(other._rewardedButton),
      _collectButton(other._collectButton),
      _disableCollectButton(other._disableCollectButton),
      _lockImage(other._lockImage),
      _youAreHereImage(other._youAreHereImage),
      _fillBar(other._fillBar),
      _airportNameAndPercentText(other._airportNameAndPercentText),
      _ticketText(other._ticketText),
      _disableCollectButtonTimerText(other._disableCollectButtonTimerText),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour) {}

void WelcomeBackPopUpAirport::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_airportData", _airportData);
  engine::Field(v, "_goButtonAirportIndex", _goButtonAirportIndex);
  engine::Field(v, "_goButton", _goButton);
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_collectButton", _collectButton);
  engine::Field(v, "_disableCollectButton", _disableCollectButton);
  engine::Field(v, "_lockImage", _lockImage);
  engine::Field(v, "_youAreHereImage", _youAreHereImage);
  engine::Field(v, "_fillBar", _fillBar);
  engine::Field(v, "_airportNameAndPercentText", _airportNameAndPercentText);
  engine::Field(v, "_ticketText", _ticketText);
  engine::Field(v, "_disableCollectButtonTimerText", _disableCollectButtonTimerText);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
}

// Created once and then kept. The GUID keeps rows apart; with a shared key, starting or stopping
// one row's countdown would affect another's.
void WelcomeBackPopUpAirport::EnsureRoutineKey() {
  if (_welcomeBackTimerRoutineKey.empty())
    _welcomeBackTimerRoutineKey = "_welcomeBackTimerRoutineKey" + GetWorld().NewGuid();
}

void WelcomeBackPopUpAirport::Awake() {
  if (!GameConfig::NewAirportsEnabled()) return;
  EnsureRoutineKey();
  SetAirport(true);
}

void WelcomeBackPopUpAirport::OnEnable() {
  // The clicks are bound even when the airport income is switched off, so the collect and rewarded
  // handlers test the switch themselves.
  if (engine::Button* b = _collectButton.Get())
    _collectClick = b->OnClick.Add(*this, &WelcomeBackPopUpAirport::CollectAirportMoneyButton);
  if (engine::Button* b = _rewardedButton.Get())
    _rewardedClick = b->OnClick.Add(*this, &WelcomeBackPopUpAirport::RewardedAirportMoneyButton);
  if (engine::Button* b = _goButton.Get()) _goClick = b->OnClick.Add(*this, &WelcomeBackPopUpAirport::OnGoClicked);
  if (!GameConfig::NewAirportsEnabled()) return;
  EnsureRoutineKey();
  _isCoroutineActive = false;
}

void WelcomeBackPopUpAirport::OnDisable() {
  _collectClick.Disconnect();
  _rewardedClick.Disconnect();
  _goClick.Disconnect();
  StopRemanding();
}

// The flag is cleared even when no routine was running, because CheckWaitingTimeFinish starts a
// countdown only while it is false.
void WelcomeBackPopUpAirport::StopRemanding() {
  if (!_welcomeBackTimerRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_welcomeBackTimerRoutineKey))
    CoroutineController::StopCoroutine(_welcomeBackTimerRoutineKey);
  _isCoroutineActive = false;
}

// An empty id matches nothing, so a row whose code names no airport is not marked as the current
// one.
bool WelcomeBackPopUpAirport::CheckIsAirportActiveAirport() const {
  const EnvironmentController* environment = EnvironmentController::Instance();
  return environment != nullptr && !_airportID.empty() && environment->ID() == _airportID;
}

void WelcomeBackPopUpAirport::SetAirport(bool init) {
  if (!GameConfig::NewAirportsEnabled()) return;
  // The id is resolved on the first initialising call and reused afterwards. A failed lookup
  // leaves it empty, so the next initialising call tries again.
  if (init && _airportID.empty()) {
    _airportID = std::string(AirportDataRecorder::AirportIdOfCode(_airportData.Name));
    if (_airportID.empty())
      GetWorld().GetLog().Warning("WelcomeBackPopUpAirport: the airport code '" + _airportData.Name + "' of row '" +
                                  GetGameObject().Name() + "' names no airport; the row stays locked");
  }
  // Must be read before CheckWaitingTimeFinish, which decides from _row whether a countdown is due
  // and which time it shows first.
  _row = PassiveRevenueController::AirportRow(_airportID);
  _passiveRevenue = _row.isActive ? _row.amount : 0;
  (void)CheckWaitingTimeFinish();

  const bool active = _row.isActive;
  const bool collected = _row.isCollected;
  const bool here = CheckIsAirportActiveAirport();
  // Collecting is offered for an active, uncollected airport, and the disabled button with its
  // timer replaces it once collected. For example, an active, collected airport the player is not
  // in shows the disabled button and Go, with the lock hidden.
  Show(_collectButton, active && !collected);
  Show(_rewardedButton, active && !collected);
  Show(_disableCollectButton, active && collected);
  Show(_goButton, active && !here);
  Show(_youAreHereImage, here);
  Show(_lockImage, !active);
  if (engine::Text* t = _ticketText.Get()) t->SetText(KiloFormatter::KiloFormat(_passiveRevenue));
  // An inactive airport shows an empty bar. The cast below drops the decimals: a completion of
  // 0.457 gives "45% completed!".
  const float fraction = active ? _row.completion : 0.0f;
  if (engine::Image* fill = _fillBar.Get()) fill->SetFillAmount(fraction);
  if (engine::Text* t = _airportNameAndPercentText.Get())
    t->SetText(std::to_string(static_cast<int>(fraction * 100.0f)) + "% completed!");
}

// Returns true when nothing has to be waited for. The flag keeps repeated refreshes from
// restarting a countdown that already runs.
bool WelcomeBackPopUpAirport::CheckWaitingTimeFinish() {
  if (!_row.isCollected) return true;
  if (!_isCoroutineActive) {
    _isCoroutineActive = true;
    StartRemanding();
  }
  return false;
}

void WelcomeBackPopUpAirport::StartRemanding() {
  EnsureRoutineKey();
  // Written at once, so the text does not show an old time before the routine's first turn.
  if (engine::Text* t = _disableCollectButtonTimerText.Get()) t->SetText(CountdownText(_row.secondsLeft));
  CoroutineController::StartCoroutine(TimerRoutine(this), _welcomeBackTimerRoutineKey, /*overrideIfExists=*/true);
}

// Works through a handle instead of the object itself: the row may be destroyed during a wait, so
// the handle is resolved again on each turn and the routine ends when it is empty.
engine::Routine WelcomeBackPopUpAirport::TimerRoutine(engine::Handle<WelcomeBackPopUpAirport> self) {
  for (;;) {
    WelcomeBackPopUpAirport* row = self.Get();
    if (row == nullptr) co_return;
    // The remaining time is read anew on each turn rather than counted down here, so late ticks
    // add up to no error.
    const AirportIncomeRow now = PassiveRevenueController::AirportRow(row->_airportID);
    if (!now.isCollected) {
      // The period is over: the amount can be taken again.
      row->_isCoroutineActive = false;
      // The flag is already cleared, so this refresh is free to begin another countdown if the row
      // turns out to be collected again.
      row->SetAirport(false);
      co_return;
    }
    row->_row = now;
    if (engine::Text* t = row->_disableCollectButtonTimerText.Get()) t->SetText(CountdownText(now.secondsLeft));
    co_yield engine::WaitForSeconds(kCountdownStep);
  }
}

// Fractions are dropped, and zero or negative time gives 00:00:00. For 3725.9 seconds, whole is
// 3725: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so the second line reads 01:02:05. Hours
// do not wrap at a day; 90000 seconds reads 25:00:00.
std::string WelcomeBackPopUpAirport::CountdownText(double secondsLeft) {
  const long long whole = secondsLeft > 0.0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return std::string("Collected\n") + buffer;
}

void WelcomeBackPopUpAirport::CollectAirportMoneyButton() {
  if (!GameConfig::NewAirportsEnabled()) return;
  (void)PassiveRevenueController::CollectAirportMoney(_airportID);
  // The result of the collection is not needed: the refresh reads the row again and shows whatever
  // state the controller now holds.
  SetAirport(false);
}

void WelcomeBackPopUpAirport::RewardedAirportMoneyButton() {
  if (!GameConfig::NewAirportsEnabled() || _onRewarded) return;
  _onRewarded = true;
  // The callbacks run later, when the row may be gone, so they hold a handle and resolve it before
  // use.
  engine::Handle<WelcomeBackPopUpAirport> self(this);
  CoroutineController::DoAfterGivenTime(kRewardedPressBlock, [self] {
    if (WelcomeBackPopUpAirport* row = self.Get()) row->_onRewarded = false;
  });
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (flow == nullptr) return;
  flow->StartRewarded(
      [self, flow](bool connected) {
        WelcomeBackPopUpAirport* row = self.Get();
        if (row == nullptr || !connected) return;
        // The result is listened for only once the flow reports a connection; the stored
        // connection lets OnAdResulted end the subscription.
        row->_adResult = flow->AdResulted.Add(*row, &WelcomeBackPopUpAirport::OnAdResulted);
      },
      std::string());
}

void WelcomeBackPopUpAirport::OnAdResulted(bool watched) {
  // Disconnected first, whatever the result: each press adds its own listener, and one left over
  // would collect again on a later video.
  _adResult.Disconnect();
  if (!watched) return;
  (void)PassiveRevenueController::CollectAirportMoney(_airportID, /*rewarded=*/true);
  SetAirport(false);
}

void WelcomeBackPopUpAirport::GoButton(std::int32_t index) {
  // An index that names no zone is rejected before anything changes, so the popup stays open and
  // the HUD stays usable.
  const std::optional<AirportZone> zone = AirportZoneFromNumber(index);
  if (!zone) {
    GetWorld().GetLog().Warning("WelcomeBackPopUpAirport: the Go index " + std::to_string(index) + " of row '" +
                                GetGameObject().Name() + "' names no airport; nothing happens");
    return;
  }
  // The popup is closed and the HUD blocked before the zone change starts, so its buttons take no
  // presses during the switch.
  if (PopupManager* popups = Nav::Popup()) popups->Close();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(false);
  if (InGameController* game = InGameController::Instance()) game->ChangeZone(*zone);
}

}  // namespace airport
