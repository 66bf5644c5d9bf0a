/*
 * Runs a timed manager shift that the player starts by standing at the station. Entering the
 * trigger starts ActivationRoutine, which fills a gauge and then spends a rewarded token or, with
 * none held, offers a video; a token or a successful video leads to ActivateStation.
 * ProcessRoutine counts the shift down and saves the time left under the station's id, so Start
 * can resume an unfinished shift after a reload. TryGetTargetEmployee picks the employee to be
 * woken.
 */
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"

#include <cmath>

#include "characters/player/PlayerController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

namespace {
constexpr float kEndRest = 0.1f;  // seconds after a shift before its routine ends

float HeldShiftSeconds(float seconds, float fallback) {
  // Tested first because NaN fails both comparisons below and would be returned unchanged.
  // Otherwise a saved -0.02 becomes 0, and a value above the maximum is cut to it.
  if (!std::isfinite(seconds)) return fallback;
  if (seconds < 0) return 0;
  return seconds > EmployeeManagerStationBehaviour::MaxShiftSeconds ? EmployeeManagerStationBehaviour::MaxShiftSeconds
                                                                    : seconds;
}
}  // namespace

// Copies the same five fields that VisitFields lists. Routine keys, the time left and the ad
// connection belong to one running station, so a copy starts without them and gets its own keys in
// Awake.
EmployeeManagerStationBehaviour::EmployeeManagerStationBehaviour(const EmployeeManagerStationBehaviour& other)
    : engine::Component(other),
      _id(other._id),
      _stationManager(other._stationManager),
      _stationProgressImage(other._stationProgressImage),
      _progressCanvasGo(other._progressCanvasGo),
      _activationTime(other._activationTime) {}

// The configured length is held between the minimum and maximum shift, so a zero or negative
// setting still gives a shift of the minimum length. A value that is not finite falls back to the
// default.
float EmployeeManagerStationBehaviour::ManagerDuration() {
  const float remote = GameConfig::ManagerDuration();
  if (!std::isfinite(remote)) return DefaultShiftSeconds;
  if (remote < MinShiftSeconds) return MinShiftSeconds;
  return remote > MaxShiftSeconds ? MaxShiftSeconds : remote;
}

void EmployeeManagerStationBehaviour::Awake() {
  // The fresh guid keeps stations apart in the shared CoroutineController; with equal keys,
  // leaving one station would stop the activation of another.
  _activationRoutineKey = "_activationRoutineKey" + GetWorld().NewGuid();
  _processRoutineKey = "_processRoutineKey" + GetWorld().NewGuid();
  _rewardedButtonBehaviour = GetGameObject().GetComponentInChildren<RewardedButtonBehaviour>(true);
  if (EmployeeManagerController* manager = _stationManager.Get()) {
    _stationManagerInitPosition = manager->GetTransform().Position();
    _stationManagerInitRotation = manager->GetTransform().LocalRotation();
  }
  // The id is the key of both saved dictionaries, so stations with the same id would share one
  // shift.
  if (_id.empty())
    for (int i = 0; i < 3; ++i) engine::Debug::LogError("Id empty!!");
}

void EmployeeManagerStationBehaviour::Start() {
  PlayerData& data = PlayerData::Instance();
  const auto status = data.EmployeeManagerStationStatus();
  bool running = false;
  // A station not yet in the save gets a stopped entry with a full shift; a known one is resumed
  // only if it was running when last saved.
  if (!status->TryGetValue(_id, running)) {
    status->Set(_id, false);
    data.EmployeeManagerStationDict()->Set(_id, ManagerDuration());
  } else if (running) {
    ActivateStation();
  }
  // Comes last, so a station hidden for lack of hired staff still has its saved entries.
  if (data.NewHiredEmployeeData()->Count() < 1 || !GameConfig::ManagerEnabled()) GetGameObject().SetActive(false);
}

bool EmployeeManagerStationBehaviour::HasRewardedTokens() {
  return PlayerData::Instance().GetCollectedRewardedTokenAmount() > 0;
}

float EmployeeManagerStationBehaviour::SavedTimeLeft() const {
  float left = ManagerDuration();
  if (PlayerData::Instance().EmployeeManagerStationDict()->TryGetValue(_id, left))
    return HeldShiftSeconds(left, ManagerDuration());
  return ManagerDuration();
}

void EmployeeManagerStationBehaviour::ShowGauge(bool shown) {
  if (engine::GameObject* canvas = _progressCanvasGo.Get()) canvas->SetActive(shown);
}

void EmployeeManagerStationBehaviour::Reset() {
  if (engine::Image* gauge = _stationProgressImage.Get()) gauge->SetFillAmount(0);
}

bool EmployeeManagerStationBehaviour::IsActivationRunning() const {
  return CoroutineController::IsCoroutineRunning(_activationRoutineKey);
}

// Does nothing during a shift, so a running station shows no gauge and cannot be paid for twice.
void EmployeeManagerStationBehaviour::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr || _isStationActive) return;
  ShowGauge(true);
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = true;
  if (!IsActivationRunning()) CoroutineController::StartCoroutine(ActivationRoutine(this), _activationRoutineKey);
}

// Unlike entering, leaving is handled during a shift too: the station may have become active while
// the player stood inside, and the busy flag set on entry must still be cleared.
void EmployeeManagerStationBehaviour::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  ShowGauge(false);
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = false;
  if (IsActivationRunning()) CoroutineController::StopCoroutine(_activationRoutineKey);
  // A stopped routine leaves the gauge partly filled, so it is emptied here.
  Reset();
}

engine::Routine EmployeeManagerStationBehaviour::ActivationRoutine(
    engine::Handle<EmployeeManagerStationBehaviour> self) {
  if (!self) co_return;
  self->Reset();
  float t = 0;
  // The hold ends on the first frame that passes the activation time. With 2 s and frames of 0.5
  // s, t reaches 2.0 and the loop runs once more, ending at 2.5; the gauge shows 0.5 when t is
  // 1.0.
  while (self && t <= self->_activationTime) {
    co_yield engine::EndOfFrame();
    // The station can be destroyed while the routine is suspended, so the handle is resolved again
    // after each wait.
    EmployeeManagerStationBehaviour* station = self.Get();
    if (station == nullptr) co_return;
    t += GeneralEngineDataUtility::DeltaTime;
    if (engine::Image* gauge = station->_stationProgressImage.Get())
      gauge->SetFillAmount(station->_activationTime > 0 ? t / station->_activationTime : 1.0f);
  }
  if (!self) co_return;
  if (HasRewardedTokens())
    self->OnRewardedTokenButtonSpend();
  else
    self->OfferRewardedVideo();
}

void EmployeeManagerStationBehaviour::OfferRewardedVideo() {
  RewardedButtonBehaviour* button = _rewardedButtonBehaviour.Get();
  if (button == nullptr) {
    engine::Debug::LogWarning("Manager station '" + _id + "' has no rewarded button; no video is offered");
    return;
  }
  // The callbacks may run after the station is gone, so they hold a handle rather than a bare
  // pointer.
  engine::Handle<EmployeeManagerStationBehaviour> self = this;
  button->StartRewarded(
      [self](bool connected) {
        EmployeeManagerStationBehaviour* station = self.Get();
        RewardedButtonBehaviour* b = station != nullptr ? station->_rewardedButtonBehaviour.Get() : nullptr;
        if (!connected || b == nullptr) return;
        // A repeated offer replaces the earlier subscription, so one result is not handled twice.
        station->_adResulted.Disconnect();
        station->_adResulted = b->AdResulted.Add(*station, [self](bool success) {
          if (EmployeeManagerStationBehaviour* s = self.Get()) s->OnAdResulted(success);
        });
      },
      std::string());
}

void EmployeeManagerStationBehaviour::OnAdResulted(bool success) {
  // The subscription serves one result; a later one from the same button must not start another
  // shift.
  _adResulted.Disconnect();
  if (success) ActivateStation();
}

void EmployeeManagerStationBehaviour::OnRewardedTokenButtonSpend() {
  RewardedTokenManager::SpendTicket(1);
  ActivateStation();
}

void EmployeeManagerStationBehaviour::ActivateStation() {
  // A second countdown would subtract each frame's time twice from the same field and halve the
  // shift.
  if (CoroutineController::IsCoroutineRunning(_processRoutineKey)) return;
  ShowGauge(false);
  CoroutineController::StartCoroutine(ProcessRoutine(this), _processRoutineKey);
  _isStationActive = true;
  PlayerData::Instance().EmployeeManagerStationStatus()->Set(_id, true);
  _remainProcessTime = SavedTimeLeft();
}

engine::Routine EmployeeManagerStationBehaviour::ProcessRoutine(engine::Handle<EmployeeManagerStationBehaviour> self) {
  int steps = 0;
  while (self && self->_remainProcessTime >= 0) {
    self->_remainProcessTime -= GeneralEngineDataUtility::DeltaTime;
    // Saving at intervals spares a write each frame, at the cost of losing up to that many frames
    // of progress on a sudden exit.
    if (++steps % SaveEveryFrames == 0) self->SaveProcess();
    co_yield engine::NextFrame();
  }
  if (!self) co_return;
  self->_isStationActive = false;
  self->SaveProcess();
  self->Reset();
  // Overwrites the time just saved with a full shift and clears the running flag, so a reload does
  // not resume a finished shift.
  self->ResetProcess();
  co_yield engine::WaitForSeconds(kEndRest);
}

void EmployeeManagerStationBehaviour::SaveProcess() {
  bool running = false;
  PlayerData& data = PlayerData::Instance();
  // Only a station marked as running is written, which protects the full duration stored for a
  // stopped one.
  if (data.EmployeeManagerStationStatus()->TryGetValue(_id, running) && running)
    data.EmployeeManagerStationDict()->Set(_id, _remainProcessTime);
}

void EmployeeManagerStationBehaviour::ResetProcess() {
  PlayerData& data = PlayerData::Instance();
  if (!data.EmployeeManagerStationStatus()->ContainsKey(_id)) return;
  data.EmployeeManagerStationDict()->Set(_id, ManagerDuration());
  data.EmployeeManagerStationStatus()->Set(_id, false);
}

// Returns the first fatigued employee in hiring-list order, not the nearest, and skips handles
// whose employee is gone. The result is null when nobody is tired or no hiring manager exists.
EmployeeController* EmployeeManagerStationBehaviour::TryGetTargetEmployee() const {
  const EmployeeManager* hiring = EmployeeManager::Instance();
  if (hiring == nullptr) return nullptr;
  for (const engine::Handle<EmployeeController>& hired : hiring->HiredEmployees())
    if (EmployeeController* employee = hired.Get(); employee != nullptr && employee->IsFatique()) return employee;
  return nullptr;
}

void EmployeeManagerStationBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_id", _id);
  engine::Field(v, "_stationManager", _stationManager);
  engine::Field(v, "_stationProgressImage", _stationProgressImage);
  engine::Field(v, "_progressCanvasGo", _progressCanvasGo);
  engine::Field(v, "_activationTime", _activationTime);
}

}  // namespace airport
