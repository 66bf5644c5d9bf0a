// Live quality tuning: start, configuration, snapshots, level moves, finishing and the performance report.
#include "services/quality/QorGmLiveTune.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/WeakSelf.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmHelper.h"
#include "services/gm/RemoteValueText.h"
#include "services/reports/GmPost.h"
#include "services/reports/PlayerProgress.h"

namespace airport {

namespace {

// Finds the quality level a device can run and stores it for later starts. Once the client is
// initialised, LoadConfig applies a stored level as final, applies a server level that snapshots
// may still change, or falls back to a quick measurement. Snapshots then travel from the sampler
// through OnSnapshotSampled to ApplyResult, which compares the last two with the target frame rate
// and moves the level or ends tuning. A kept snapshot blocks the next one until it has been
// applied, and coming back to a measured level ends the search.
std::string Text(float value) { return RemoteValueText::FormatFloat(value); }

}  // namespace

std::shared_ptr<QorGmLiveTune> QorGmLiveTune::Create() {
  std::shared_ptr<QorGmLiveTune> self(new QorGmLiveTune());
  // Kept out of the constructor because weak_from_this gives an empty pointer until a shared_ptr
  // owns the object.
  self->Construct();
  return self;
}

void QorGmLiveTune::Construct() {
  std::weak_ptr<QorGmLiveTune> weak = weak_from_this();
  QorGm::DoAfterInitialized(WhileAlive(weak, [](QorGmLiveTune& self) { self.StartStep(); }));
}

// ---- switches ----

bool QorGmLiveTune::IsLiveTuneEnabled() {
  // -1 means the local switch has not been read yet; after that the field serves as a cache, which
  // SetIsLiveTuneEnabled keeps in step with the store.
  if (_isLiveTuneEnabled == -1) {
    _isLiveTuneEnabled = GmPreferences::HasKey(LiveTuneEnabledKey) ? GmPreferences::GetInt(LiveTuneEnabledKey) : 1;
  }
  return _isLiveTuneEnabled == 1 && _isLiveTuneEnabledFromGameSettings;
}

void QorGmLiveTune::SetIsLiveTuneEnabled(bool value) {
  _isLiveTuneEnabled = value ? 1 : 0;
  GmPreferences::SetInt(LiveTuneEnabledKey, _isLiveTuneEnabled);
}

void QorGmLiveTune::SetTargetFPS(int fps) {
  _targetFps = fps;
  Log_.Warning("WARNING: Target FPS is set to " + std::to_string(fps));
}

// ---- start and configuration ----

void QorGmLiveTune::StartStep() {
  // Must come before the check below: until it is set, IsLiveTuneEnabled returns false whatever
  // the local switch says.
  _isLiveTuneEnabledFromGameSettings = QorGm::GameSettings().LiveTuneEnabled();
  if (!IsLiveTuneEnabled()) return;
  if (engine::World* world = engine::World::Current()) {
    engine::RenderSystem& render = engine::RenderSystem::Of(*world);
    _initialWidth = render.ScreenWidth();
    _initialHeight = render.ScreenHeight();
  }
  _source = LiveTuneSource::None;
  std::weak_ptr<QorGmLiveTune> weak = weak_from_this();
  CoroutineController::DoAfterFixedUpdate(WhileAlive(weak, [](QorGmLiveTune& self) { self.LoadConfig(); }));
}

void QorGmLiveTune::LoadConfig() {
  const std::int32_t stored = GmPreferences::GetInt(QualitySettingKey, -1);
  if (GmPreferences::HasKey(QualitySettingKey) && stored >= 0) {
    _receivedQualitySetting = stored;
    // Set before the level is applied, so a QualitySettingsApplied handler that asks for a
    // snapshot is refused by CanBeTuned.
    IsTuningCompleted = true;
    Log_.Debug("Local Config will be applied. QualitySetting: " + std::to_string(stored));
    Log_.Info("Config will be applied. QualitySetting: " + std::to_string(stored));
    SetQualitySetting(stored);
    _isConfigApplied = true;
    return;
  }
  // Without a connection the device is measured instead. A missing or malformed server value below
  // ends the same way, with _source still None.
  if (!InternetConnectionController::HasConnection()) {
    QuickTune();
    return;
  }
  const engine::JsonValue* parameters = QorGm::Parameters();
  const engine::JsonValue* received =
      parameters != nullptr ? engine::JsonMember(*parameters, QualitySettingKey) : nullptr;
  if (received == nullptr) {
    Log_.Debug("Server did NOT return any QualitySetting");
    QuickTune();
    return;
  }
  const std::optional<std::string> text = RemoteValueText::TextOf(*received);
  const std::optional<std::int32_t> level = text ? RemoteValueText::ParseInt(*text) : std::nullopt;
  if (!level) {
    Log_.Error("Server returned MALFORMED QualitySetting");
    QuickTune();
    return;
  }
  _source = LiveTuneSource::Remote;
  // Kept as received, while SetQualitySetting limits what is applied: 12 from the server plays as
  // level 10. IsTuningCompleted stays false, so snapshots can still move the level.
  _receivedQualitySetting = *level;
  Log_.Debug("Received QualitySetting from Server. QualitySetting: " + std::to_string(*level));
  Log_.Info("Config will be applied. QualitySetting: " + std::to_string(*level));
  SetQualitySetting(*level);
  _isConfigApplied = true;
}

bool QorGmLiveTune::CanBeTuned() {
  if (!IsLiveTuneEnabled()) {
    Log_.Debug("LiveTune is DISABLED");
    return false;
  }
  if (IsTuningCompleted) {
    Log_.Debug("Tuning is already completed");
    return false;
  }
  // A new snapshot would shift the unapplied one into _fpsOnPreviousSnapshot, and the comparison
  // it was taken for would be lost.
  if (_waitingForApplyResult) {
    Log_.Warning("There is unapplied results. Snapshot will NOT be taken");
    return false;
  }
  return true;
}

// ---- measuring ----

void QorGmLiveTune::QuickTune() {
  if (!CanBeTuned()) return;
  Log_.Debug("QuickTune is started. Taking sample");
  std::weak_ptr<QorGmLiveTune> weak = weak_from_this();
  _fpsSampler.TakeSample(
      30, 15, WhileAlive(weak, [](QorGmLiveTune& self, float averageFps) { self.OnQuickTuneSampled(averageFps); }));
}

void QorGmLiveTune::OnQuickTuneSampled(float m) {
  RecordSample(m);
  // At a target of 60 the level is left alone above 45 FPS. Exactly 45 still goes on and gives 45
  // x 9 / 60 + 1 = 7.75, level 8.
  if (m / static_cast<float>(_targetFps) > 0.75f) {
    Log_.Debug("Average FPS: " + Text(m) + ", No need to QuickTune!");
    return;
  }
  _initialFps = static_cast<int>(m);
  const int level = CalculateQualitySetting(m, _targetFps);
  Log_.Debug("QuickTune is finished. Average FPS: " + Text(m) + ", QualitySetting: " + std::to_string(level));
  SetQualitySetting(level);
}

void QorGmLiveTune::TakeSnapshot(int duration, bool applyOnCompleted) {
  if (!CanBeTuned()) return;
  Log_.Debug("Taking Snapshot");
  std::weak_ptr<QorGmLiveTune> weak = weak_from_this();
  _fpsSampler.TakeSample(duration * SampleRate, SampleRate,
                         WhileAlive(weak, [applyOnCompleted](QorGmLiveTune& self, float averageFps) {
                           self.OnSnapshotSampled(averageFps, applyOnCompleted);
                         }));
}

void QorGmLiveTune::OnSnapshotSampled(float m, bool applyOnCompleted) {
  Log_.Debug("## Average FPS: " + Text(m));
  RecordSample(m);
  // Above three quarters of the target the sample is recorded but not kept for ApplyResult. The
  // level stays and tuning remains open, so a slower snapshot can still move it later.
  if (m / static_cast<float>(_targetFps) > 0.75f) {
    Log_.Debug("Average FPS: " + Text(m) + ", No need to Apply Result!");
    return;
  }
  if (!(_fpsOnlastSnapshot > 0) && _initialFps == -1) {
    _initialFps = static_cast<int>(m);
    Log_.Debug("Initial FPS: " + std::to_string(_initialFps));
  }
  _fpsOnPreviousSnapshot = _fpsOnlastSnapshot;
  _fpsOnlastSnapshot = m;
  _waitingForApplyResult = true;
  if (applyOnCompleted) ApplyResult();
}

const float* QorGmLiveTune::RecordedSample(int level) const {
  // The pair is bound by reference, so the returned pointer leads into _previousSamples and goes
  // stale when RecordSample adds an entry.
  for (const auto& [recorded, fps] : _previousSamples)
    if (recorded == level) return &fps;
  return nullptr;
}

void QorGmLiveTune::RecordSample(float fps) {
  if (RecordedSample(_currentQualitySetting) != nullptr) {
    Log_.Warning("Sample is ALREADY recorded");
    return;
  }
  _previousSamples.emplace_back(_currentQualitySetting, fps);
}

int QorGmLiveTune::CalculateQualitySetting(float fps, int target) {
  // At a target of 60, 10 FPS gives 2.5 and rounds to 2, while 30 FPS gives 5.5 and rounds to 6.
  // 66 FPS gives 10.9, rounds to 11 and is cut to 10.
  const float value = fps * 9.0f / static_cast<float>(target) + 1.0f;
  int level = RoundHalfToEven(static_cast<double>(value));
  if (level > 10) level = 10;
  if (level < 2) level = 1;
  return level;
}

int QorGmLiveTune::LimitLevel(int level) {
  if (level > 10) return 10;
  if (level < 2) return 1;
  return level;
}

int QorGmLiveTune::MiddleLevel() const {
  // Levels 10 and 7 give 8.5, rounded to 8. Levels 5 and 4 give 4.5, rounded to 4, which may be
  // the current level; ApplyResult checks for that and steps by one instead.
  return RoundHalfToEven(static_cast<double>(_previousQualitySetting + _currentQualitySetting) * 0.5);
}

// ---- applying a snapshot ----

void QorGmLiveTune::ApplyResult() {
  if (IsTuningCompleted) {
    Log_.Debug("Tuning is already completed");
    return;
  }
  if (!_waitingForApplyResult) {
    Log_.Debug("No Snapshot to Apply");
    return;
  }
  // After a server level the first snapshot only serves as a base, since nothing precedes it. The
  // flag is still cleared, or CanBeTuned would refuse the second snapshot, which finds the first
  // in _fpsOnPreviousSnapshot.
  if (_isConfigApplied && _fpsOnPreviousSnapshot < 0) {
    Log_.Debug("Config applied but previous snapshot is NOT available. Wait for next capture.");
    _waitingForApplyResult = false;
    return;
  }
  _waitingForApplyResult = false;
  const float last = _fpsOnlastSnapshot;
  // A slow device is judged against half the target: at 20 FPS or less on any level, or at 40 or
  // less once the level is 5 or lower. A target of 60 becomes 30 and stays there for later
  // snapshots.
  if (last <= static_cast<float>(_minInitialFpsLimit) ||
      (_currentQualitySetting <= 5 && last <= static_cast<float>(_minInitialFpsLimit * 2))) {
    _targetFps /= 2;
  }
  // Single-precision ratio and change; 0.9 is tested in single precision, the others in double.
  const float ratio = last / static_cast<float>(_targetFps);
  // Without an earlier snapshot the -1 enters the difference: 30 FPS at a target of 60 gives 31 /
  // 60, about 0.52, which leads to the last branch.
  const float change = (last - _fpsOnPreviousSnapshot) / static_cast<float>(_targetFps);
  const double ratioWide = static_cast<double>(ratio);
  const double changeWide = static_cast<double>(change);
  Log_.Debug("FpsToTarget: " + Text(ratio) + ",\nIncreaseInLastTry: " + Text(change) + ",\nFpsOnPreviousSnapshot: " +
             Text(_fpsOnPreviousSnapshot) + ",\nCurrentQualitySetting: " + std::to_string(_currentQualitySetting));

  if (ratio > 0.9f) {
    // A jump this large suggests that the level dropped further than needed. At a target of 30,
    // going from 20 to 33 FPS gives a ratio of 1.1 and a change of 0.43. The last test keeps out a
    // first snapshot, whose change is counted from -1.
    if (ratioWide > 0.95 && changeWide > 0.3 && _fpsOnPreviousSnapshot >= 0) {
      Log_.Debug("Target FPS is reached. But There was too big difference try higher value");
      const int middle = MiddleLevel();
      SetQualitySetting(middle == _currentQualitySetting ? _currentQualitySetting + 1 : middle);
      return;
    }
    Log_.Debug("Target FPS is reached");
    SetFinalQualitySetting(_currentQualitySetting);
    return;
  }
  // Under 5 percent of the target either way, 1.5 FPS at a target of 30, the last move made no
  // real difference, so tuning ends.
  if (std::fabs(changeWide) < 0.05) {
    Log_.Debug("Nothing changed on last try, stay! targetFrameRate:" + Text(last));
    SetFinalQualitySetting(_currentQualitySetting);
    return;
  }
  if (changeWide < -0.2) {
    Log_.Debug("Gone too bad, try lower value");
    const int middle = MiddleLevel();
    SetQualitySetting(middle == _currentQualitySetting ? _currentQualitySetting - 1 : middle);
    return;
  }
  if (changeWide < -0.05) {
    Log_.Debug("Gone a little bad, go back and stay");
    SetQualitySetting(_previousQualitySetting);
    SetFinalQualitySetting(_currentQualitySetting);
    return;
  }
  Log_.Debug("Got better");
  const int forRate = CalculateQualitySetting(last, _targetFps);
  // Asks for at least one level less. 40 FPS at a target of 60 gives level 7: from level 8 that is
  // taken, from level 7 it is no move and 6 is asked for.
  SetQualitySetting(forRate < _currentQualitySetting ? forRate : _currentQualitySetting - 1);
}

// ---- levels ----

void QorGmLiveTune::SetQualitySetting(int qualitySetting) {
  int level = LimitLevel(qualitySetting);
  if (level == _currentQualitySetting) {
    // Applied again without a move, because ApplyResult may have halved the target since the last
    // time.
    ApplyQualitySetting();
    return;
  }
  bool loop = false;
  // Returning to a measured level would repeat the same comparisons, so the fastest sample wins
  // and tuning ends. Equal rates keep the one measured first.
  if (RecordedSample(level) != nullptr) {
    Log_.Debug("We are in a loop, choose best sample and continue");
    int bestLevel = _previousSamples.front().first;
    float bestFps = _previousSamples.front().second;
    for (const auto& [recorded, fps] : _previousSamples) {
      if (fps > bestFps) {
        bestLevel = recorded;
        bestFps = fps;
      }
    }
    Log_.Debug("## BEST SAMPLE: QualitySetting: " + std::to_string(bestLevel) + ", FPS: " + Text(bestFps));
    level = bestLevel;
    // SetFinalQualitySetting takes the final rate from this field, so it must belong to the chosen
    // level and not to the latest snapshot.
    _fpsOnlastSnapshot = bestFps;
    loop = true;
  }
  Log_.Debug("Set QualitySetting: " + std::to_string(level));
  _previousQualitySetting = _currentQualitySetting;
  _currentQualitySetting = level;
  ApplyQualitySetting();
  // Follows ApplyQualitySetting, which sets the cap to the target; finishing replaces it with the
  // measured rate.
  if (loop) SetFinalQualitySetting(level);
}

void QorGmLiveTune::ApplyQualitySetting() {
  if (engine::World* world = engine::World::Current()) {
    engine::RenderSystem& render = engine::RenderSystem::Of(*world);
    render.SetTargetFrameRate(_targetFps);
    render.SetVSyncCount(0);
  }
  QualitySettingsApplied.Raise(_currentQualitySetting);
}

void QorGmLiveTune::SetFinalQualitySetting(int qualitySetting) {
  IsTuningCompleted = true;
  Log_.Info("Best value for Quality Setting is: " + std::to_string(qualitySetting) +
            ", best FPS available: " + Text(_fpsOnlastSnapshot));
  GmPreferences::SetInt(QualitySettingKey, qualitySetting);
  const int finalFps = static_cast<int>(_fpsOnlastSnapshot);
  if (engine::World* world = engine::World::Current()) engine::RenderSystem::Of(*world).SetTargetFrameRate(finalFps);
  // Without a server level the field is 0, so levels 1 to 10 count as Runtime. Ending on the
  // server's own level keeps Remote, but a received 12 that was applied as 10 ends as Runtime.
  if (qualitySetting != _receivedQualitySetting) _source = LiveTuneSource::Runtime;
  StartPerformanceReport(qualitySetting, _initialFps, finalFps);
  TuningCompleted.Raise(qualitySetting, finalFps, _source);
}

// ---- the performance report ----

void QorGmLiveTune::ReportPerformance(int qualitySetting, int initialFps, int finalFps) {
  StartPerformanceReport(qualitySetting, initialFps, finalFps);
}

void QorGmLiveTune::StartPerformanceReport(int qualitySetting, int initialFps, int finalFps) {
  CoroutineController::StartCoroutine(PerformanceReportRoutine(qualitySetting, initialFps, finalFps)
                                          .WithKind("QorGmLiveTune.ReportPerformanceRoutine"));
}

engine::Routine QorGmLiveTune::PerformanceReportRoutine(int qualitySetting, int initialFps, int finalFps) {
  // The routine is static and holds its numbers by value, so it does not need the tuner while it
  // waits. That is why it has its own log.
  static const QorLog log("QorGmLiveTune", DebugLevels::Debug);
  QorGmConfig* config = QorGm::Config();
  if (!QorGm::IsInitialized() || config == nullptr) {
    log.Warning("QorGm is NOT Initialized yet!");
    co_return;
  }
  log.Debug("PerformanceReport:\nplayerId:" + std::to_string(QorGm::PlayerId()) +
            "\ngameId: " + std::to_string(config->GameId()) + "\nqualitySetting: " + std::to_string(qualitySetting) +
            "\ninitialFps: " + std::to_string(initialFps) + "\nfinalFps: " + std::to_string(finalFps));
  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("deviceModel", config->DeviceModel());
  form.AddField("deviceOs", config->DeviceOs());
  form.AddField("qualitySetting", std::int64_t{qualitySetting});
  form.AddField("initialFps", std::int64_t{initialFps});
  form.AddField("finalFps", std::int64_t{finalFps});
  std::shared_ptr<engine::WebRequest> request = GmPost::Post("performance", form);
  request->chunkedTransfer = false;
  co_yield GmPost::Send(request);
  if (request->ResponseCode() != 200) {
    log.Error("Performance report REJECTED! responseCode: " + std::to_string(request->ResponseCode()) +
              " errorCode: " + GmPost::Shorten(request->Text()));
    co_return;
  }
  std::optional<engine::JsonValue> reply;
  // Status 200 alone is not enough; the reply must also pass GetServerResult before the report
  // counts as sent.
  if (QorGmHelper::GetServerResult(request->Text(), reply)) log.Info("Performance report is sent!");
}

}  // namespace airport
