// A manager station: paid with a rewarded token or video, it runs a saved shift of its manager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}  // namespace engine

namespace airport {

class EmployeeController;
class EmployeeManagerController;
class RewardedButtonBehaviour;

/// The player standing on the station's trigger for `_activationTime` seconds (scaled) pays one
/// rewarded token, or without tokens starts a rewarded video; the paid or watched offer starts a
/// shift. A shift counts scaled time down from the seconds saved for the station
/// (`PlayerData.EmployeeManagerStationDict`, `GameConfig.ManagerDuration` when none runs); every
/// eleventh frame the time left is saved, and a shift saved as running
/// (`PlayerData.EmployeeManagerStationStatus`) goes on at the next start. The duration is held to
/// MinShiftSeconds..MaxShiftSeconds (a value that is no number: the default).
class EmployeeManagerStationBehaviour final : public engine::Component {
  ENGINE_COMPONENT(EmployeeManagerStationBehaviour, "EmployeeManagerStationBehaviour")

 public:
  static constexpr float DefaultShiftSeconds = 180.0f;
  static constexpr float MinShiftSeconds = 10.0f;
  static constexpr float MaxShiftSeconds = 3600.0f;
  /// Frames between two saves of the time left.
  static constexpr int SaveEveryFrames = 11;

  EmployeeManagerStationBehaviour() = default;
  EmployeeManagerStationBehaviour(const EmployeeManagerStationBehaviour& other);

  /// The shift length of the remote settings, held to the bounds.
  [[nodiscard]] static float ManagerDuration();

  /// Starts a shift with the saved time left; nothing while one runs.
  void ActivateStation();
  /// Spends one rewarded token and starts a shift.
  void OnRewardedTokenButtonSpend();
  /// The rewarded video's outcome (heard once): watched starts a shift.
  void OnAdResulted(bool success);
  /// The first hired employee who sleeps; null when none does.
  [[nodiscard]] EmployeeController* TryGetTargetEmployee() const;
  /// Saves the time left while the station's saved status is a running shift.
  void SaveProcess();
  /// Saves the station as idle with a full shift of the current duration.
  void ResetProcess();
  /// Empties the gauge.
  void Reset();

  [[nodiscard]] bool IsStationActive() const { return _isStationActive; }
  [[nodiscard]] float RemainProcessTime() const { return _remainProcessTime; }
  [[nodiscard]] const std::string& ID() const { return _id; }
  [[nodiscard]] engine::Vector3 StationManagerInitPosition() const { return _stationManagerInitPosition; }
  [[nodiscard]] engine::Quaternion StationManagerInitRotation() const { return _stationManagerInitRotation; }
  [[nodiscard]] EmployeeManagerController* StationManager() const { return _stationManager.Get(); }
  [[nodiscard]] bool IsActivationRunning() const;
  [[nodiscard]] const std::string& ProcessRoutineKey() const { return _processRoutineKey; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::string _id;
  engine::Handle<EmployeeManagerController> _stationManager;
  engine::Handle<engine::Image> _stationProgressImage;
  engine::Handle<engine::GameObject> _progressCanvasGo;
  float _activationTime = 1;

 private:
  static engine::Routine ActivationRoutine(engine::Handle<EmployeeManagerStationBehaviour> self);
  static engine::Routine ProcessRoutine(engine::Handle<EmployeeManagerStationBehaviour> self);
  [[nodiscard]] static bool HasRewardedTokens();
  void ShowGauge(bool shown);
  void OfferRewardedVideo();
  /// The saved time left of the station, held to 0..MaxShiftSeconds.
  [[nodiscard]] float SavedTimeLeft() const;

  bool _isStationActive = false;
  float _remainProcessTime = 0;
  std::string _activationRoutineKey;
  std::string _processRoutineKey;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Vector3 _stationManagerInitPosition{};
  engine::Quaternion _stationManagerInitRotation = engine::Quaternion::Identity();
  engine::Connection _adResulted;
};

}  // namespace airport
