/*
 * Moves the player through an ordered list of rewards, one of them current under the saved active
 * key. Start delays Init, which completes the saved records, reads the target, gathers the reward
 * components, picks the current reward and starts TimerRoutine. That routine adds seconds until
 * CheckPlayTimeComplete finds the reward ready, then ends; the popup's handler calls
 * CollectRewarded, which grants it and moves the key on. Progress lives in PlayerData, and
 * SetPlayTimeReward brings the asset's own state in line with it. Counting is gated by an in-play
 * flag that stays false until the first popup opening marks the feature as set up.
 */
#include "progression/rewards/PlayTimeRewardManager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/PlayTimePopupParams.h"
#include "progression/tutorials/MainTutorialManager.h"
#include "services/ads/QorAdController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// An all-blank part comes back empty, which the parser drops without naming it as skipped.
std::string_view Trimmed(std::string_view part) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = part.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return part.substr(first, part.find_last_not_of(kBlanks) - first + 1);
}

// Null when `key` has no saved record, so callers test the result before using it.
std::shared_ptr<PlayTimeRewardData> SavedRecord(std::int32_t key) {
  std::shared_ptr<PlayTimeRewardData> record;
  (void)PlayerData::Instance().PlayTimeRewardDict()->TryGetValue(key, record);
  return record;
}

}  // namespace

// Only the configured rewards are copied; the routine key, handles, flags and delayed call belong
// to one instance and start fresh.
PlayTimeRewardManager::PlayTimeRewardManager(const PlayTimeRewardManager& other)
    : SingletonBehaviour<PlayTimeRewardManager>(other), _playTimeRewardDict(other._playTimeRewardDict) {}

void PlayTimeRewardManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_playTimeRewardDict", _playTimeRewardDict);
}

void PlayTimeRewardManager::OnAwake() {
  // The new id keeps the key apart from another instance's, so stopping this routine by key cannot
  // stop that one.
  _playTimeRewardManagerRoutineKey = "_playTimeRewardManagerRoutineKey" + GetWorld().NewGuid();
}

// Accepted times close up: "60, ,x,120" gives 60 and 120 with "x" in `skipped`, so 120 is the
// second time and serves reward 2.
std::vector<float> PlayTimeRewardManager::ParseTargetTimes(std::string_view text, std::vector<std::string>* skipped) {
  std::vector<float> times;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = Trimmed(text.substr(0, comma));
    if (!part.empty()) {
      float seconds = 0;
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), seconds);
      // The end check turns down a number with a tail such as "12s"; the finite check is needed
      // because from_chars also reads "inf" and "nan".
      if (error == std::errc() && end == part.data() + part.size() && std::isfinite(seconds) && seconds >= 0)
        times.push_back(seconds);
      else if (skipped != nullptr)
        skipped->emplace_back(part);
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return times;
}

// Tells whether the save matches the configuration, not whether a reward is left to collect. With
// keys 1 to 4 and four records, key 4 exists and the answer is true; with no records it looks for
// key 0, with five for key 5, and finds neither. This relies on keys that run from 1 without gaps.
bool PlayTimeRewardManager::IsThereRewarded() const {
  return _playTimeRewardDict.ContainsKey(PlayerData::Instance().PlayTimeRewardDict()->Count());
}

void PlayTimeRewardManager::SetIsInPlayTime(bool value) {
  if (value && !PlayerData::Instance().IsPlayTimeRewardInit()) return;
  _isInPlayTime = value;
}

bool PlayTimeRewardManager::IsCounting() const {
  return !_playTimeRewardManagerRoutineKey.empty() &&
         CoroutineController::IsCoroutineRunning(_playTimeRewardManagerRoutineKey);
}

void PlayTimeRewardManager::OnEnable() {
  OpenPlayRewardPopUpPropagation.Add(*this, &PlayTimeRewardManager::OpenPlayRewardPopUpWithParams);
  MainTutorialManager::FirstGateBuildingTutorialCompletedPropagation.Add(
      *this, &PlayTimeRewardManager::OnFirstGateTutorialCompleted);
  QorAdController::AdStarted.Add(*this, &PlayTimeRewardManager::OnAdStarted);
  QorAdController::AdFinished.Add(*this, &PlayTimeRewardManager::OnAdFinished);
}

void PlayTimeRewardManager::OnDisable() {
  OpenPlayRewardPopUpPropagation.Remove(*this, &PlayTimeRewardManager::OpenPlayRewardPopUpWithParams);
  MainTutorialManager::FirstGateBuildingTutorialCompletedPropagation.Remove(
      *this, &PlayTimeRewardManager::OnFirstGateTutorialCompleted);
  QorAdController::AdStarted.Remove(*this, &PlayTimeRewardManager::OnAdStarted);
  QorAdController::AdFinished.Remove(*this, &PlayTimeRewardManager::OnAdFinished);
  if (IsCounting()) CoroutineController::StopCoroutine(_playTimeRewardManagerRoutineKey);
}

// Ends the delayed set-up if the object goes before the delay is over; the handle test inside the
// call guards the same case.
void PlayTimeRewardManager::OnDestroy() { _startCall.Kill(); }

void PlayTimeRewardManager::Start() {
  engine::Handle<PlayTimeRewardManager> self(this);
  _startCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartDelay, [self] {
    PlayTimeRewardManager* manager = self.Get();
    if (manager == nullptr) return;
    const bool enabled = GameConfig::PlayTimeRewardEnable();
    GameConfig::SetPlayTimeRewardEnablePrefs(enabled);
    // A player who was set up before keeps the rewards even when the switch is now off.
    if (PlayerData::Instance().IsPlayTimeRewardInit() || enabled)
      manager->Init();
    else
      manager->GetGameObject().SetActive(false);
  });
}

void PlayTimeRewardManager::OnApplicationPause(bool paused) { SetIsInPlayTime(!paused); }

void PlayTimeRewardManager::OnAdStarted(AdFormat format) {
  (void)format;
  SetIsInPlayTime(false);
}

void PlayTimeRewardManager::OnAdFinished(AdFormat format, AdUserResult result) {
  (void)format;
  (void)result;
  SetIsInPlayTime(true);
}

void PlayTimeRewardManager::OnFirstGateTutorialCompleted() {
  if (!GameConfig::DailyLoginEnabled() && !PlayerData::Instance().IsPlayTimeRewardInit())
    OpenPlayTimeRewardPopUpFromTutorialManager();
}

void PlayTimeRewardManager::OpenPlayTimeRewardPopUpFromTutorialManager() { OpenPlayRewardPopUpWithParams(); }

void PlayTimeRewardManager::Init() {
  auto saved = PlayerData::Instance().PlayTimeRewardDict();
  // Only missing keys are added, so saved progress survives a longer list: with records 1 to 3 and
  // a new reward 4, just record 4 is made. An added record is the asset's own state object, so a
  // flag set on one shows on the other during this run.
  if (saved->Count() != _playTimeRewardDict.Count()) {
    for (const auto& [key, asset] : _playTimeRewardDict) {
      if (saved->ContainsKey(key)) continue;
      const PlayTimeRewardSO* so = asset.Get();
      saved->Add(key, so != nullptr ? so->playTimeRewardData : std::make_shared<PlayTimeRewardData>());
    }
  }
  if (!IsThereRewarded()) return;
  SetTargetTime();
  SetLogicBases();
  SetPlayTimeReward();
  CoroutineController::StartCoroutine(TimerRoutine(this), _playTimeRewardManagerRoutineKey, true);
  // A player already this far in the tutorial who has not yet had the popup gets it now. The
  // routine started above is held by the in-play flag until that opening sets the init flag.
  if (PlayerData::Instance().TutorialStep() >= MainTutorialManager::GingerStep &&
      !PlayerData::Instance().IsPlayTimeRewardInit())
    OpenPlayRewardPopUpWithParams();
}

void PlayTimeRewardManager::SetTargetTime() {
  std::vector<std::string> skipped;
  const std::vector<float> times = ParseTargetTimes(GameConfig::PlayTimeRewardTargetTimes().Value(), &skipped);
  engine::Log& log = GetWorld().GetLog();
  for (const std::string& part : skipped)
    log.Warning("GameConfig.PlayTimeRewardTargetTimes: '" + part + "' is not a number of seconds; skipped");
  // Reward k takes the k-th time.
  const std::int32_t key = PlayerData::Instance().PlayTimeRewardActiveKey();
  // Tested before the subtraction below, since key 0 would become a huge index. With "600,1200",
  // key 2 takes 1200 and key 3 falls back to the default.
  if (key < 1 || static_cast<std::size_t>(key) > times.size()) {
    _targetTime = kDefaultTargetTime;
    log.Warning(kCountWarning);
    return;
  }
  _targetTime = times[static_cast<std::size_t>(key - 1)];
}

void PlayTimeRewardManager::SetLogicBases() {
  _allPlayTimeBasesDict.clear();
  // emplace keeps the entry already there, so the first component of a kind serves and later ones
  // are ignored.
  for (PlayTimeRewardBase* base : GetGameObject().GetComponents<PlayTimeRewardBase>())
    _allPlayTimeBasesDict.emplace(base->GetPlayTimeRewardType(), base);
}

// Finds the reward to serve from the active key on, and may be called again for the same reward.
// An entry without an asset moves the saved key forward, so the skip outlasts this run.
void PlayTimeRewardManager::SetPlayTimeReward() {
  PlayerData& data = PlayerData::Instance();
  while (IsThereRewarded()) {
    const std::int32_t key = data.PlayTimeRewardActiveKey();
    const engine::Handle<PlayTimeRewardSO>* entry = _playTimeRewardDict.Find(key);
    if (entry == nullptr) break;
    if (PlayTimeRewardSO* asset = entry->Get()) {
      // A record loaded from the save is a different object from the asset's state, so its flags
      // are copied over. This must precede SetData and the readers of the asset's flags, which
      // would otherwise see a fresh state.
      if (const std::shared_ptr<PlayTimeRewardData> record = SavedRecord(key)) {
        asset->playTimeRewardData->timeExpired = record->timeExpired;
        asset->playTimeRewardData->isCollected = record->isCollected;
      }
      auto base = _allPlayTimeBasesDict.find(asset->playTimeRewardType);
      if (base != _allPlayTimeBasesDict.end() && base->second.Get() != nullptr) {
        base->second->SetEnabled(true);
        (void)base->second->SetData(*asset);
        _activePlayTimeRewardBase = base->second;
      } else {
        GetWorld().GetLog().Warning("PlayTimeRewardManager: no reward component of the kind of reward " +
                                    std::to_string(key) + "; it cannot be granted");
      }
      _activePlayTimeRewardSo = asset;
      return;
    }
    if (!_playTimeRewardDict.ContainsKey(key + 1)) break;
    data.SetPlayTimeRewardActiveKey(key + 1);
  }
  if (!IsThereRewarded()) SetPlayRewardButtonVisibility(false);
}

engine::Routine PlayTimeRewardManager::TimerRoutine(engine::Handle<PlayTimeRewardManager> self) {
  {
    PlayTimeRewardManager* manager = self.Get();
    if (manager == nullptr || !manager->IsThereRewarded()) co_return;
    const PlayTimeRewardSO* asset = manager->ActiveReward();
    // A reward already ready or collected in an earlier run needs no count, so the routine ends
    // before its loop.
    if (asset != nullptr && (asset->playTimeRewardData->timeExpired || asset->playTimeRewardData->isCollected)) {
      manager->SetPlayTimeReward();
      co_return;
    }
    const std::shared_ptr<PlayTimeRewardData> record = SavedRecord(PlayerData::Instance().PlayTimeRewardActiveKey());
    manager->_waitTimeExpired = record != nullptr && record->isCollected;
    manager->SetIsInPlayTime(true);
  }
  // Answers false once the manager is gone, so the wait ends and the null test after it can finish
  // the routine instead of hanging.
  const engine::Wait outOfPlay = engine::WaitWhile([self] {
    const PlayTimeRewardManager* m = self.Get();
    return m != nullptr && !m->_isInPlayTime;
  });
  const engine::TimedWait step = engine::WaitForSeconds(UpdateSecond);
  while (true) {
    PlayTimeRewardManager* manager = self.Get();
    if (manager == nullptr) co_return;
    // Checked before the first wait, so seconds already at the target, or a target of 0, complete
    // at once. SetPlayTimeReward then carries the record's new timeExpired over to the asset.
    if (manager->CheckPlayTimeComplete()) {
      manager->SetPlayTimeReward();
      co_return;
    }
    co_yield outOfPlay;
    co_yield step;
    if (self.Get() == nullptr) co_return;
    PlayerData& data = PlayerData::Instance();
    // Adds 1 whatever UpdateSecond holds, so the two must change together. Seconds are saved
    // before the event, and listeners get them without the fraction.
    data.SetPlayTimeRewardedPlaySeconds(data.PlayTimeRewardedPlaySeconds() + 1);
    UpdatedPlayTimeTimerPropagation.Raise(static_cast<std::int32_t>(data.PlayTimeRewardedPlaySeconds()));
  }
}

void PlayTimeRewardManager::TouchSavedRecord(std::int32_t key) {
  auto saved = PlayerData::Instance().PlayTimeRewardDict();
  std::shared_ptr<PlayTimeRewardData> record;
  // `record` holds its own reference, so the object outlives the removal and the same one goes
  // back in.
  if (!saved->TryGetValue(key, record)) return;
  (void)saved->Remove(key);
  saved->Add(key, record);
}

bool PlayTimeRewardManager::CheckPlayTimeComplete() {
  if (_waitTimeExpired) return true;
  PlayerData& data = PlayerData::Instance();
  // Seconds may step past a fractional target: with 90.5 the count goes from 90 to 91 and is then
  // set back to 90.5.
  if (data.PlayTimeRewardedPlaySeconds() < _targetTime) return false;
  data.SetPlayTimeRewardedPlaySeconds(_targetTime);
  _waitTimeExpired = true;
  const std::int32_t key = data.PlayTimeRewardActiveKey();
  if (const std::shared_ptr<PlayTimeRewardData> record = SavedRecord(key)) {
    record->timeExpired = true;
    TouchSavedRecord(key);
  }
  return true;
}

// Records first, then the grant, then the move to the next key. The key is read once at the top
// because the later steps change it.
void PlayTimeRewardManager::CollectRewarded() {
  PlayerData& data = PlayerData::Instance();
  const std::int32_t key = data.PlayTimeRewardActiveKey();
  if (const std::shared_ptr<PlayTimeRewardData> record = SavedRecord(key)) {
    record->isCollected = true;
    TouchSavedRecord(key);
  }
  if (PlayTimeRewardSO* asset = _activePlayTimeRewardSo.Get()) asset->playTimeRewardData->isCollected = true;
  // Has to run before SetPlayTimeReward, which hands the component the next reward's asset; after
  // that the wrong reward would be granted.
  if (PlayTimeRewardBase* base = _activePlayTimeRewardBase.Get()) base->MissionCompleted();
  // The last reward stays current, with its seconds and its expired flag kept, so the popup can
  // still show it.
  if (!_playTimeRewardDict.ContainsKey(key + 1)) return;
  _waitTimeExpired = false;
  data.SetPlayTimeRewardActiveKey(key + 1);
  data.SetPlayTimeRewardedPlaySeconds(0);
  SetPlayTimeReward();
  // The popup shows the new current reward's own target.
  SetTargetTime();
}

void PlayTimeRewardManager::SetPlayRewardButtonVisibility(bool isVisible) {
  if (isVisible && !PlayerData::Instance().IsPlayTimeRewardInit()) return;
  if (InGamePanel* hud = InGamePanel::Instance()) hud->PlayTimeButtonToggle(isVisible);
}

void PlayTimeRewardManager::OpenPlayRewardPopUpWithParams() {
  PlayerData& data = PlayerData::Instance();
  // Comes first because SetIsInPlayTime(true) and showing the button are both refused while this
  // flag is unset. Setting it also releases a count that has been waiting since Init.
  if (!data.IsPlayTimeRewardInit()) data.SetIsPlayTimeRewardInit(true);
  if (!IsThereRewarded()) return;
  SetIsInPlayTime(true);
  SetPlayTimeReward();
  SetPlayRewardButtonVisibility(true);
  const PlayTimeRewardSO* asset = ActiveReward();
  const bool expired = asset != nullptr && asset->playTimeRewardData->timeExpired;
  auto params = std::make_shared<PlayTimePopupParams>();
  params->playTimeRewardSo = _activePlayTimeRewardSo;
  // A ready reward shows a full bar even if the target has changed since its seconds were saved;
  // otherwise 300 of 1200 is passed as it stands.
  params->playerPlayTime = static_cast<std::int32_t>(expired ? _targetTime : data.PlayTimeRewardedPlaySeconds());
  params->timeRequired = static_cast<std::int32_t>(_targetTime);
  if (!_waitTimeExpired) {
    const std::shared_ptr<PlayTimeRewardData> record = SavedRecord(data.PlayTimeRewardActiveKey());
    _waitTimeExpired = record != nullptr && record->isCollected;
  }
  params->waitTimeExpired = _waitTimeExpired;
  // The handlers capture a handle rather than `this`, because the popup may still hold them after
  // the manager is destroyed.
  engine::Handle<PlayTimeRewardManager> self(this);
  params->CollectedHandler = [self] {
    if (PlayTimeRewardManager* manager = self.Get()) manager->CollectRewarded();
  };
  params->ClosedHandler = [self](bool isActive) {
    if (PlayTimeRewardManager* manager = self.Get()) manager->SetJoystick(isActive);
  };
  PopupManager* popups = Nav::Popup();
  if (popups == nullptr) return;
  popups->Close();
  popups->Register(params);
}

void PlayTimeRewardManager::SetJoystick(bool isActive) { (void)isActive; }

}  // namespace airport
