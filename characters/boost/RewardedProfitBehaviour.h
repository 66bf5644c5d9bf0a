// The rewarded profit boost: offered on the heads-up display, it multiplies ticket gains for a
// saved number of seconds that survives a restart.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"

namespace airport {

class RewardedProfitElement;

/// A scene component of the level; does nothing while `GameConfig.RewardedProfitEnabled` is off.
/// The offer shows 15 s of game time into the level and 10 s after each boost ends, and stays
/// until taken. A running boost sets `CollectibleManager.IsProfitActive` and saves the seconds
/// left every second of game time. Its remote inputs are clamped: the duration to 0..7 days (a
/// negative one counts as 0), the multiplier to 1..100.
class RewardedProfitBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RewardedProfitBehaviour, "RewardedProfitBehaviour")

 public:
  /// (seconds) Raised by the daily reward that grants a boost; it replaces a running boost.
  static inline engine::StaticEvent<float> RewardedProfitActivatedFromDailyRewardedPropagation;

  /// The multiplier read when the component started.
  [[nodiscard]] std::int32_t CurrentProfitMultiplier() const { return _currentProfitMultiplier; }
  /// The saved total of a daily boost when above 0; the duration when it is 0; -9999 when negative.
  [[nodiscard]] static float TotalRewardedProfitTime();
  /// The boost duration in seconds, clamped.
  [[nodiscard]] static std::int32_t Duration();

  /// The offer was taken (video watched or token spent), or a saved boost resumes.
  void OnRewardedProfitActivated();
  /// A daily reward of `second` seconds: restarts the boost with that length.
  void UpdateRemainTimeFromDailyRewarded(float second);
  /// A mini-game starts (true) or ends (false).
  void OnPlayerMiniGame(bool status);
  /// Stops both routines; the saved state stays for the next level.
  void Dispose();

  [[nodiscard]] bool IsProfitRewardedActive() const { return _isProfitRewardedActive; }
  [[nodiscard]] bool IsOfferShowed() const { return _isOfferShowed; }
  [[nodiscard]] bool IsProfitRewardedEnabled() const { return _isProfitRewardedEnabled; }

  static void ResetStatics();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  static engine::Routine TriggerRewardedProfitRoutine(engine::Handle<RewardedProfitBehaviour> self);
  static engine::Routine TimerRoutine(engine::Handle<RewardedProfitBehaviour> self);
  [[nodiscard]] RewardedProfitElement* Element();
  void ShowOffer();
  void FinishProfit();

  std::string _triggerRewardedProfitRoutineKey;
  std::string _timerRoutineKey;
  float _countdown = 65.0f;
  float _remainTimeBySecondFromDailyRewarded = 0.0f;
  bool _isProfitRewardedActive = false;
  bool _isProfitRewardedEnabled = false;
  bool _isOfferShowed = false;
  bool _shouldTriggerRewardedProfitRoutineContinue = true;
  engine::Handle<RewardedProfitElement> _profitRewardedUIElement;
  std::int32_t _currentProfitMultiplier = 1;
  bool _started = false;

  engine::ScopedConnection _offerTaken;
  engine::ScopedConnection _dailyReward;
  engine::ScopedConnection _vipDrive;
  engine::ScopedConnection _flight;
  engine::ScopedConnection _levelDisposed;

  ENGINE_STATIC_RESET(RewardedProfitBehaviour, ResetStatics);
};

}  // namespace airport
