// Live quality tuning: picks a quality level (1 to 10) and a frame-rate cap from the frame rate the device reaches.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "services/quality/QorGmFpsSampler.h"

namespace airport {

/// Where the final level came from.
enum class LiveTuneSource : std::int32_t {
  None = 0,     ///< stored locally, or nothing received
  Remote = 1,   ///< the server's level
  Runtime = 2,  ///< measured
};

/// Made by the game-management client when it is constructed (QorGm::LiveTune). Starts after the
/// first successful handshake when both the local switch ("LiveTuneEnabled", missing = on) and
/// the server's `liveTuneEnabled` are on: a level stored by an earlier tuning ("qualitySetting")
/// is applied and final; otherwise the server's level is applied and measuring goes on, or a
/// quick tune measures first. The game then asks for snapshots (TakeSnapshot) and applies them
/// (ApplyResult) until IsTuningCompleted. Applying a level sets the target frame rate, turns
/// vertical sync off and raises QualitySettingsApplied; finishing stores the level, caps the frame
/// rate at the last measured rate and posts "/performance" once.
///
/// Both game calls return at once, never fail and do nothing once tuning is complete. Main thread.
class QorGmLiveTune : public std::enable_shared_from_this<QorGmLiveTune> {
 public:
  static constexpr int SampleRate = 10;
  static constexpr std::string_view QualitySettingKey = "qualitySetting";
  static constexpr std::string_view LiveTuneEnabledKey = "LiveTuneEnabled";

  /// Asks the client to run the start step after the first successful handshake.
  [[nodiscard]] static std::shared_ptr<QorGmLiveTune> Create();
  virtual ~QorGmLiveTune() = default;
  QorGmLiveTune(const QorGmLiveTune&) = delete;
  QorGmLiveTune& operator=(const QorGmLiveTune&) = delete;

  /// The applied level (1 to 10).
  engine::Event<int> QualitySettingsApplied;
  /// True once a level is final.
  bool IsTuningCompleted = false;
  /// (level, frame rate, source) when tuning ends with a measured or server level.
  engine::Event<int, int, LiveTuneSource> TuningCompleted;

  /// Measures for `duration` seconds (duration x 10 samples at 10 per second) and keeps the result
  /// for ApplyResult; with `applyOnCompleted` it is applied when measured.
  void TakeSnapshot(int duration, bool applyOnCompleted = false);
  /// Evaluates the kept snapshot: moves the level, or ends tuning.
  void ApplyResult();
  /// One first measurement of 30 samples at 15 per second.
  void QuickTune();

  /// The effective switch: the local switch and the server's.
  [[nodiscard]] bool IsLiveTuneEnabled();
  /// Writes the local switch ("LiveTuneEnabled").
  void SetIsLiveTuneEnabled(bool value);
  void SetTargetFPS(int fps);
  /// Posts a performance report (at most one registered at a time).
  void ReportPerformance(int qualitySetting, int initialFps, int finalFps);

  /// The level for a frame rate: fps x 9 / target + 1 in single precision, rounded half to even,
  /// at most 10; a result below 2 gives 1.
  [[nodiscard]] static int CalculateQualitySetting(float fps, int target);

  /// The screen when tuning started (0 before).
  [[nodiscard]] int InitialWidth() const { return _initialWidth; }
  [[nodiscard]] int InitialHeight() const { return _initialHeight; }

  // Inspection.
  [[nodiscard]] int CurrentQualitySetting() const { return _currentQualitySetting; }
  [[nodiscard]] int PreviousQualitySetting() const { return _previousQualitySetting; }
  [[nodiscard]] int TargetFps() const { return _targetFps; }
  [[nodiscard]] int InitialFps() const { return _initialFps; }
  [[nodiscard]] float FpsOnPreviousSnapshot() const { return _fpsOnPreviousSnapshot; }
  [[nodiscard]] float FpsOnLastSnapshot() const { return _fpsOnlastSnapshot; }
  [[nodiscard]] bool IsWaitingForApplyResult() const { return _waitingForApplyResult; }
  [[nodiscard]] bool IsConfigApplied() const { return _isConfigApplied; }
  [[nodiscard]] LiveTuneSource Source() const { return _source; }
  [[nodiscard]] int ReceivedQualitySetting() const { return _receivedQualitySetting; }
  /// First measurement per level, in the order the levels were first measured.
  [[nodiscard]] const std::vector<std::pair<int, float>>& PreviousSamples() const { return _previousSamples; }
  [[nodiscard]] const QorLog& Log() const { return Log_; }

 protected:
  QorGmLiveTune() = default;
  /// Moves to `qualitySetting` (limited to 1..10); a level measured before ends tuning with the
  /// best measured level.
  virtual void SetQualitySetting(int qualitySetting);

 private:
  void Construct();
  void StartStep();
  void LoadConfig();
  [[nodiscard]] bool CanBeTuned();
  void OnQuickTuneSampled(float averageFps);
  void OnSnapshotSampled(float averageFps, bool applyOnCompleted);
  void RecordSample(float fps);
  [[nodiscard]] const float* RecordedSample(int level) const;
  void ApplyQualitySetting();
  void SetFinalQualitySetting(int qualitySetting);
  void StartPerformanceReport(int qualitySetting, int initialFps, int finalFps);
  static engine::Routine PerformanceReportRoutine(int qualitySetting, int initialFps, int finalFps);
  [[nodiscard]] static int LimitLevel(int level);
  /// (previous level + current level) x 0.5, rounded half to even.
  [[nodiscard]] int MiddleLevel() const;

  int _isLiveTuneEnabled = -1;
  bool _isLiveTuneEnabledFromGameSettings = false;
  LiveTuneSource _source = LiveTuneSource::None;
  int _receivedQualitySetting = 0;
  int _targetFps = 60;
  std::vector<std::pair<int, float>> _previousSamples;
  QorGmFpsSampler _fpsSampler;
  int _initialWidth = 0;
  int _initialHeight = 0;
  int _initialFps = -1;
  float _fpsOnPreviousSnapshot = -1;
  float _fpsOnlastSnapshot = -1;
  bool _waitingForApplyResult = false;
  bool _isConfigApplied = false;
  int _previousQualitySetting = 10;
  int _currentQualitySetting = 10;
  int _minInitialFpsLimit = 20;
  QorLog Log_{"QorGmLiveTune", DebugLevels::Debug};
};

}  // namespace airport
