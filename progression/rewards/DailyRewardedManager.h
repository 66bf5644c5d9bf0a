// The daily login calendar: seven day rewards a week, one a day once 23.5 hours of local time have
// passed since the last collection, and the next week after the seventh day.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/rewards/DailyRewardedSO.h"
#include "progression/rewards/DailyRewardedWeeks.h"

namespace engine {
class Joystick;
}

namespace airport {

class DailyRewardedButtonElement;

/// A scene singleton of the main scene. 0.1 s after it starts it becomes active when the main
/// tutorial is at step 11 or beyond (or later, at the first gate's tutorial step) with
/// "dailyLoginEnabled" and "rewardedProfitEnabled" on and no update required: it builds the week,
/// shows the HUD button and, when a day is ready, opens the popup 3.5 s later. Before that step,
/// with the calendar switched on, the week is built without opening.
class DailyRewardedManager final : public SingletonBehaviour<DailyRewardedManager> {
  ENGINE_COMPONENT(DailyRewardedManager, "DailyRewardedManager")

 public:
  static constexpr std::int32_t MaxTutorialStep = 11;
  /// Hours of local time after a collection until the next day is ready.
  static constexpr double NextDailyCollectTime = 23.5;
  static constexpr std::int32_t kDaysInWeek = 7;
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kOpenDelay = 3.5f;

  /// (week) A week's seven days were collected and the next opening started the next week.
  static inline engine::StaticEvent<std::int32_t> DailyRewardedCompletedWeekPropagation;
  /// The last week was completed (it starts over).
  static inline engine::StaticEvent<> DailyRewardedCompletedAllWeekPropagation;

  DailyRewardedManager() = default;
  DailyRewardedManager(const DailyRewardedManager& other);

  /// The key of a week: "{week}-WeekWithVideoCoupon" with the token system on, else
  /// "{week}-WeekWithoutVideoCoupon".
  [[nodiscard]] static std::string WeekKey(std::int32_t week, bool rewardedTokenSystem);

  /// More than 23.5 hours of local time since the last collection (always, in a developer build,
  /// with the time cheat set).
  [[nodiscard]] bool DailyWaitTimeExpired() const;
  void Init();
  /// Builds the current week's days; with `openPopUpAfterInit` it shows the HUD button and, when
  /// a day is ready, opens the popup 3.5 s later.
  void CreateNewDaysUsingSoData(bool openPopUpAfterInit);
  /// Registers the popup with the week (or, with the week collected and the wait over, starts the
  /// next week, whose build opens it).
  void OpenDailyRewardedPopUpWithParams();
  /// After a day is paid: the collection time and the next day; past the seventh, the next week.
  void UpdateDailyRewardedDateTime();
  /// Off: the joystick lets go and stops; on: it works again.
  void SetJoystick(bool active);
  void WeekCompleted(std::int32_t week);
  void AllWeekFinished() {}

  [[nodiscard]] bool IsDailyActive() const { return _isDailyActive; }
  [[nodiscard]] const std::vector<DailyRewardedDay>& DailyRewardedSOList() const { return _dailyRewardedSOList; }
  [[nodiscard]] DailyRewardedButtonElement* DailyRewardedButton() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// The weeks 1 .. `_totalWeekNumber` exist in both variants with days 1 .. 7 each, every kind
  /// used has its component, and the time cheat is off.
  void CheckContent(engine::ContentCheck& check) const override;

  static void ResetStatics() {
    DailyRewardedCompletedWeekPropagation.Clear();
    DailyRewardedCompletedAllWeekPropagation.Clear();
  }

  DailyRewardedWeeks dailyRewardedWeeks;
  DailyRewardedBaseDict _dailyRewardedBaseDict;
  engine::Handle<engine::Joystick> _joystick;
  /// A developer switch: the wait always counts as over. Read only in developer builds.
  bool _dailyRewardedTimeCheat = false;
  std::int32_t _totalWeekNumber = 1;

 protected:
  void OnAwake() override;

 private:
  std::vector<DailyRewardedDay> _dailyRewardedSOList;
  bool _isDailyActive = false;
  std::function<void(bool)> _popUpClosedHandler;
  engine::Handle<DailyRewardedButtonElement> _dailyRewardedButtonElement;
  engine::Tween _startCall;
  engine::Tween _openCall;

  ENGINE_STATIC_RESET(DailyRewardedManager, ResetStatics);
};

}  // namespace airport
