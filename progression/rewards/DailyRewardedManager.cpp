/*
 * Runs the login calendar: it decides when the calendar is active, builds the current week's days
 * and hands them to the popup. The state between sessions lives in PlayerData: week number, day,
 * collection time and ticket amounts. A paid day comes back through UpdateDailyRewardedDateTime,
 * which moves the day on. After the seventh day, the next opening once the wait is over rolls the
 * week instead of showing the popup, and the completed-week event leads to a new build and a
 * delayed opening.
 */
#include "progression/rewards/DailyRewardedManager.h"

#include <memory>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/DateTime.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "progression/rewards/DailyRewardedButtonElement.h"
#include "progression/rewards/DailyRewardedPopUpParams.h"
#include "progression/tutorials/MainTutorialManager.h"
#include "services/gm/QorGmControllerBase.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// One past the seventh day. The stored "last collected day" is in fact the day to collect next, so
// 8 means that all seven are collected.
constexpr std::int32_t kWeekCollected = 8;

// Without an active popup this is false for each type, so callers must check for that case
// themselves.
bool ActiveIs(const PopupManager& popups, const char* contentType) {
  const PopupView* active = popups.ActivePopupView();
  return active != nullptr && active->ContentType == contentType;
}

}  // namespace

// Content settings are copied; the built week, the active flag, the close handler and the pending
// calls belong to the running instance and start empty.
DailyRewardedManager::DailyRewardedManager(const DailyRewardedManager& other)
    : SingletonBehaviour(other),
      dailyRewardedWeeks(other.dailyRewardedWeeks),
      _dailyRewardedBaseDict(other._dailyRewardedBaseDict),
      _joystick(other._joystick),
      _dailyRewardedTimeCheat(other._dailyRewardedTimeCheat),
      _totalWeekNumber(other._totalWeekNumber) {}

std::string DailyRewardedManager::WeekKey(std::int32_t week, bool rewardedTokenSystem) {
  return std::to_string(week) + "-" + (rewardedTokenSystem ? "WeekWithVideoCoupon" : "WeekWithoutVideoCoupon");
}

DailyRewardedButtonElement* DailyRewardedManager::DailyRewardedButton() const {
  return _dailyRewardedButtonElement.Get();
}

void DailyRewardedManager::OnAwake() {
  _dailyRewardedButtonElement = GetWorld().FindObjectOfType<DailyRewardedButtonElement>(true);
}

void DailyRewardedManager::OnEnable() {
  DailyRewardedCompletedWeekPropagation.Add(*this, &DailyRewardedManager::WeekCompleted);
  DailyRewardedCompletedAllWeekPropagation.Add(*this, &DailyRewardedManager::AllWeekFinished);
  // The handler travels with the popup's parameters and can outlive this component, so it holds a
  // handle and checks it instead of capturing this.
  engine::Handle<DailyRewardedManager> self(this);
  _popUpClosedHandler = [self](bool active) {
    if (DailyRewardedManager* manager = self.Get()) manager->SetJoystick(active);
  };
  // Init does not look at the tutorial step itself, so this event can activate the calendar in a
  // session that began below step 11.
  MainTutorialManager::FirstGateBuildingTutorialCompletedPropagation.Add(*this, &DailyRewardedManager::Init);
}

void DailyRewardedManager::OnDisable() {
  // The events are static and outlive the component, so each Add in OnEnable needs its Remove
  // here.
  DailyRewardedCompletedWeekPropagation.Remove(*this, &DailyRewardedManager::WeekCompleted);
  DailyRewardedCompletedAllWeekPropagation.Remove(*this, &DailyRewardedManager::AllWeekFinished);
  MainTutorialManager::FirstGateBuildingTutorialCompletedPropagation.Remove(*this, &DailyRewardedManager::Init);
}

void DailyRewardedManager::Start() {
  engine::Handle<DailyRewardedManager> self(this);
  _startCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartDelay, [self] {
    DailyRewardedManager* manager = self.Get();
    if (manager == nullptr) return;
    if (PlayerData::Instance().TutorialStep() >= MaxTutorialStep)
      manager->Init();
    else if (GameConfig::DailyLoginEnabled())
      manager->CreateNewDaysUsingSoData(false);
  });
}

void DailyRewardedManager::Init() {
  const QorGmControllerBase* gm = QorGmControllerBase::BoundInstance();
  // No controller, or one that has no answer yet, counts as no update required.
  const bool updateRequired = gm != nullptr && gm->IsUpdateRequired().value_or(false);
  if (updateRequired || _isDailyActive || !GameConfig::DailyLoginEnabled() || !GameConfig::RewardedProfitEnabled())
    return;
  // Set after the checks, so a refused call leaves a later Init free to activate the calendar.
  // Once set, it stops Start and the tutorial event from building twice.
  _isDailyActive = true;
  CreateNewDaysUsingSoData(true);
}

void DailyRewardedManager::CreateNewDaysUsingSoData(bool openPopUpAfterInit) {
  // The variant follows the token setting at the time of the build, so a week already built keeps
  // its variant until the next build.
  const std::string key =
      WeekKey(PlayerData::Instance().DailyRewardedWeekNumber(), GameConfig::RewardedTokenSystemEnabled());
  const DailyRewardedDays* days = dailyRewardedWeeks.Find(key);
  if (days == nullptr) {
    GetWorld().GetLog().Error("DailyRewardedManager: the calendar has no week '" + key + "'; it shows nothing");
    // Emptied so that the days of an earlier build are not shown for a week that does not exist.
    _dailyRewardedSOList.clear();
    return;
  }
  std::vector<DailyRewardedDay> week;
  for (const auto& [day, handle] : *days) {
    const DailyRewardedSO* record = handle.Get();
    if (record == nullptr) {
      GetWorld().GetLog().Warning("DailyRewardedManager: day " + std::to_string(day) + " of '" + key +
                                  "' has no record; it is left out");
      continue;
    }
    const engine::Handle<DailyRewardedBase>* kind = _dailyRewardedBaseDict.Find(record->dailyTypeE);
    // A day needs a payer, since the payer makes the week's copy and is what the cell calls to
    // collect. A day without one is skipped and the rest of the week still works.
    DailyRewardedBase* payer = kind != nullptr ? kind->Get() : nullptr;
    if (payer == nullptr) {
      GetWorld().GetLog().Warning("DailyRewardedManager: no component pays day " + std::to_string(day) + " of '" + key +
                                  "'; it is left out");
      continue;
    }
    week.push_back(payer->SetDailyRewardedSO(DailyRewardedDay::From(*record)));
  }
  _dailyRewardedSOList = std::move(week);
  if (!openPopUpAfterInit) return;
  if (DailyRewardedButtonElement* button = _dailyRewardedButtonElement.Get()) button->GetGameObject().SetActive(true);
  if (!DailyWaitTimeExpired()) return;
  // A rebuild during the delay replaces the pending opening, so the popup is not opened twice.
  _openCall.Kill();
  engine::Handle<DailyRewardedManager> self(this);
  _openCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kOpenDelay, [self] {
    if (DailyRewardedManager* manager = self.Get()) manager->OpenDailyRewardedPopUpWithParams();
  });
}

bool DailyRewardedManager::DailyWaitTimeExpired() const {
  if (engine::kDevelopmentBuild && _dailyRewardedTimeCheat) return true;
  const engine::Ticks now = GetWorld().Clock().LocalNow();
  const engine::Ticks collected = PlayerData::Instance().DailyRewardedCollectedDateTime().ticks;
  // Divided as doubles to keep the fraction: 23 hours 45 minutes gives 23.75 and is ready, exactly
  // 23.5 is not. A clock set back before the collection gives a negative number, so the day waits.
  const double hours =
      static_cast<double>(now - collected) / static_cast<double>(engine::DateTime::kTicksPerSecond) / 3600.0;
  return hours > NextDailyCollectTime;
}

void DailyRewardedManager::OpenDailyRewardedPopUpWithParams() {
  const bool expired = DailyWaitTimeExpired();
  const std::int32_t activeDay = PlayerData::Instance().DailyRewardedLastCollectedDay();
  // With day 8 stored, the update resets it to 1 and its event rebuilds the week. The roll leaves
  // the collection time alone, so the wait is still over and that build opens the popup for day 1
  // after 3.5 s. While the wait still runs, day 8 goes on below and the popup shows seven
  // collected days.
  if (expired && activeDay > kDaysInWeek) {
    UpdateDailyRewardedDateTime();
    return;
  }
  PopupManager* popups = Nav::Popup();
  if (popups == nullptr) return;
  auto params = std::make_shared<DailyRewardedPopUpParams>(GameContentTypes::DailyRewardedPopUp, NavigationType::Queue,
                                                           /*forceShow=*/false, /*showBackgroundImage=*/true);
  params->dailyRewardedSOList = _dailyRewardedSOList;
  params->activeDay = activeDay;
  params->waitTimeExpired = expired;
  // Gives the joystick back when the popup closes, the counterpart of the SetJoystick(false)
  // below.
  params->closed = _popUpClosedHandler;
  // The double-it offer keeps the screen: the calendar waits behind it. Any other popup but the
  // day offer gives way at once.
  if (!ActiveIs(*popups, NewInterstitialPopup::kContentType) &&
      !ActiveIs(*popups, NewInterstitialDaySystemPopup::kContentType) && popups->ActivePopupView() != nullptr)
    popups->CloseNow();
  popups->Register(params);
  SetJoystick(false);
}

void DailyRewardedManager::UpdateDailyRewardedDateTime() {
  PlayerData& data = PlayerData::Instance();
  const std::int32_t day = data.DailyRewardedLastCollectedDay();
  // Paying day 7 stores 8 and stops here; the week rolls on the next call, which comes from the
  // opening.
  if (day < kWeekCollected) {
    data.SetDailyRewardedCollectedDateTime(Date{GetWorld().Clock().LocalNow(), DateKind::Local});
    data.SetDailyRewardedLastCollectedDay(day + 1);
    return;
  }
  const auto days = data.DailyRewardedDayDataList();
  // Zero makes the ticket days work out their amounts again at the next build.
  for (std::int32_t d = 1; d <= kDaysInWeek; ++d) days->Set(d, 0.0f);
  data.SetDailyRewardedLastCollectedDay(1);
  std::int32_t week = data.DailyRewardedWeekNumber();
  // In the last week the number stays, so that week is played again from day 1. Otherwise week 1
  // of 3 becomes 2 and the event below carries 1.
  if (week >= _totalWeekNumber) {
    DailyRewardedCompletedAllWeekPropagation.Raise();
  } else {
    ++week;
    data.SetDailyRewardedWeekNumber(week);
  }
  // Raised after the new state is stored, because WeekCompleted builds from the week number, the
  // day and the cleared amounts.
  DailyRewardedCompletedWeekPropagation.Raise(week - 1);
}

// Builds directly, since Init would return on the active flag. The week comes from PlayerData, not
// from the argument.
void DailyRewardedManager::WeekCompleted(std::int32_t /*week*/) { CreateNewDaysUsingSoData(true); }

void DailyRewardedManager::SetJoystick(bool active) {
  engine::Joystick* joystick = _joystick.Get();
  if (joystick == nullptr) return;
  // A stick held while the popup opens is let go before it is disabled.
  if (!active) joystick->Release();
  joystick->SetEnabled(active);
}

void DailyRewardedManager::CheckContent(engine::ContentCheck& check) const {
  SingletonBehaviour<DailyRewardedManager>::CheckContent(check);
  constexpr const char* kWeeksRule = "the calendar holds every week in both variants with its seven days";
  if (_totalWeekNumber < 1) check.Fail(*this, kWeeksRule, "_totalWeekNumber is below 1");
  for (std::int32_t week = 1; week <= _totalWeekNumber; ++week) {
    // Both variants are needed because the token setting picks one at run time.
    for (const bool tokens : {true, false}) {
      const std::string key = WeekKey(week, tokens);
      const DailyRewardedDays* days = dailyRewardedWeeks.Find(key);
      if (days == nullptr) {
        check.Fail(*this, kWeeksRule, "no week '" + key + "'");
        continue;
      }
      for (std::int32_t day = 1; day <= kDaysInWeek; ++day) {
        const engine::Handle<DailyRewardedSO>* entry = days->Find(day);
        const DailyRewardedSO* record = entry != nullptr ? entry->Get() : nullptr;
        if (record == nullptr) {
          check.Fail(*this, kWeeksRule, "'" + key + "' has no record for day " + std::to_string(day));
          continue;
        }
        // The popup matches cells by the day in the record, not by the key it is stored under, so
        // the two must agree.
        if (record->day != day)
          check.Fail(
              *this, kWeeksRule,
              "'" + key + "' day " + std::to_string(day) + " holds the record of day " + std::to_string(record->day));
        const engine::Handle<DailyRewardedBase>* kind = _dailyRewardedBaseDict.Find(record->dailyTypeE);
        if (kind == nullptr || kind->Get() == nullptr)
          check.Fail(*this, kWeeksRule,
                     "no component pays the kind " + std::to_string(static_cast<int>(record->dailyTypeE)) + " of '" +
                         key + "' day " + std::to_string(day));
      }
      // Catches entries outside days 1 to 7, which the loop above does not look up.
      if (days->Count() != kDaysInWeek)
        check.Fail(*this, kWeeksRule, "'" + key + "' holds " + std::to_string(days->Count()) + " days");
    }
  }
  // The reverse check: with two weeks in total, a key for week 3 is reported because no build
  // would ask for it.
  for (const auto& [key, days] : dailyRewardedWeeks) {
    bool known = false;
    for (std::int32_t week = 1; week <= _totalWeekNumber && !known; ++week)
      known = key == WeekKey(week, true) || key == WeekKey(week, false);
    if (!known) check.Fail(*this, kWeeksRule, "the week key '" + key + "' is not one the calendar reads");
  }
  if (_dailyRewardedTimeCheat) check.Fail(*this, "the calendar's time cheat is off", "_dailyRewardedTimeCheat is set");
}

void DailyRewardedManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dailyRewardedWeeks", dailyRewardedWeeks);
  engine::Field(v, "_dailyRewardedBaseDict", _dailyRewardedBaseDict);
  engine::Field(v, "_joystick", _joystick);
  engine::Field(v, "_dailyRewardedTimeCheat", _dailyRewardedTimeCheat);
  engine::Field(v, "_totalWeekNumber", _totalWeekNumber);
}

}  // namespace airport
