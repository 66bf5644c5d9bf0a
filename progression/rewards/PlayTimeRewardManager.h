// Play-time rewards: a timer counts seconds of active play towards the current reward of a
// configured list; a reward that is ready is collected from the play-time popup and puts its skin on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/rewards/PlayTimeRewardBase.h"
#include "progression/rewards/PlayTimeRewardDict.h"
#include "services/ads/AdResults.h"

namespace airport {

/// A scene singleton of the main scene, on an object of its own (a start with the feature off
/// deactivates that object), with its reward kinds (PlayTimeRewardBase components) beside it.
///
/// While enabled it opens the popup on OpenPlayRewardPopUpPropagation, and once the first gate's
/// tutorial completes when the daily calendar is off and the popup was never asked for; an ad
/// stops the count until it finishes, and so does the application's pause. 2 s (real time) after
/// it starts it mirrors "playtimeRewardEnabled" and, when the reward was set up before or the
/// switch is on, sets the rewards up (Init); otherwise its object is deactivated.
///
/// The count: 1 s of game time a step while in play, the seconds saved in
/// PlayerData.PlayTimeRewardedPlaySeconds; at the current reward's target time the seconds stop
/// there and the reward is ready. Reward k needs the k-th of the comma-separated seconds of
/// "playtimeRewardTimes" (1800 s, with a warning, when the text holds fewer); a part that is no
/// number is skipped with one warning. Collecting puts the reward's skin on and makes the next
/// reward current at 0 s; its count starts at the next start of the game.
class PlayTimeRewardManager final : public SingletonBehaviour<PlayTimeRewardManager> {
  ENGINE_COMPONENT(PlayTimeRewardManager, "PlayTimeRewardManager")

 public:
  /// Seconds of one count step.
  static constexpr double UpdateSecond = 1;
  /// Real seconds from the start to the set-up.
  static constexpr float kStartDelay = 2.0f;
  /// The target of a reward the target text has no time for.
  static constexpr float kDefaultTargetTime = 1800;
  static constexpr const char* kCountWarning =
      "GameConfig.PlayTimeRewardTargetTimes count not match with play time rewarded SO Dict count ";

  /// Opens the play-time popup (the HUD button, the daily calendar's first closing, the
  /// developer key).
  static inline engine::StaticEvent<> OpenPlayRewardPopUpPropagation;
  /// Each counted second, with the saved seconds.
  static inline engine::StaticEvent<std::int32_t> UpdatedPlayTimeTimerPropagation;

  PlayTimeRewardManager() = default;
  PlayTimeRewardManager(const PlayTimeRewardManager& other);

  /// The seconds of each part of `text` (separated by commas; empty parts dropped); a part that
  /// is not a number of seconds (0 or more) is skipped and named in `skipped`.
  [[nodiscard]] static std::vector<float> ParseTargetTimes(std::string_view text, std::vector<std::string>* skipped);

  /// The configured dictionary has a key equal to the number of saved reward records.
  [[nodiscard]] bool IsThereRewarded() const;
  [[nodiscard]] bool IsInPlayTime() const { return _isInPlayTime; }
  /// True takes effect only once the reward was set up (PlayerData.IsPlayTimeRewardInit); false
  /// always does.
  void SetIsInPlayTime(bool value);
  [[nodiscard]] float TargetTime() const { return _targetTime; }
  [[nodiscard]] PlayTimeRewardSO* ActiveReward() const { return _activePlayTimeRewardSo.Get(); }
  /// The timer routine runs.
  [[nodiscard]] bool IsCounting() const;

  void Init();
  void SetTargetTime();
  void SetLogicBases();
  void SetPlayTimeReward();
  [[nodiscard]] bool CheckPlayTimeComplete();
  /// The popup's collected handler: the current reward is collected and granted; the next one, if
  /// any, becomes current at 0 s.
  void CollectRewarded();
  void SetPlayRewardButtonVisibility(bool isVisible);
  void OpenPlayRewardPopUpWithParams();
  void OpenPlayTimeRewardPopUpFromTutorialManager();
  /// The popup's closed handler; does nothing.
  void SetJoystick(bool isActive);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static void ResetStatics() {
    OpenPlayRewardPopUpPropagation.Clear();
    UpdatedPlayTimeTimerPropagation.Clear();
  }

  PlayTimeRewardDict _playTimeRewardDict;

 protected:
  void OnAwake() override;

 private:
  static engine::Routine TimerRoutine(engine::Handle<PlayTimeRewardManager> self);
  void OnAdStarted(AdFormat format);
  void OnAdFinished(AdFormat format, AdUserResult result);
  void OnFirstGateTutorialCompleted();
  /// Publishes a change of the saved record of `key` (the dictionary holds records by reference).
  static void TouchSavedRecord(std::int32_t key);

  std::map<PlayTimeRewardType, engine::Handle<PlayTimeRewardBase>> _allPlayTimeBasesDict;
  engine::Handle<PlayTimeRewardBase> _activePlayTimeRewardBase;
  engine::Handle<PlayTimeRewardSO> _activePlayTimeRewardSo;
  std::string _playTimeRewardManagerRoutineKey;
  bool _isInPlayTime = false;
  bool _waitTimeExpired = false;
  float _targetTime = kDefaultTargetTime;
  engine::Tween _startCall;

  ENGINE_STATIC_RESET(PlayTimeRewardManager, ResetStatics);
};

}  // namespace airport
