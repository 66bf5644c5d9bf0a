// The level's camera rig, in its least form: the tutorial camera's shots of a target.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// The level's virtual cameras: the opening shot drops to priority 0 half a second of real time
/// after the manager is created; the follow camera keeps its authored priority. Shots are allowed
/// 2 s of real time after the manager starts. SetTutorialVCamTarget (when allowed and given a
/// target) makes the tutorial camera follow the target at priority 50 and returns to the follow
/// camera `delayTime` seconds of real time later; a new shot during a running one takes its target
/// and restarts the return from its own delay. Without a tutorial camera the shot is only kept.
class CameraManager final : public SingletonBehaviour<CameraManager> {
  ENGINE_COMPONENT(CameraManager, "CameraManager")

 public:
  static constexpr int kTutorialPriority = 50;
  static constexpr float kStartPause = 2.0f;  // real seconds after the start before shots play
  static constexpr float kStartShot = 0.5f;   // real seconds the opening shot is held

  void SetTutorialVCamTarget(engine::Transform* targetTransform, float delayTime, bool isTutorial);
  /// Back to the follow camera at once.
  void SetFollowVCam();
  /// Shots allowed again after `delay` real seconds (at once below 0.05 s).
  void ResumeTutorialCam(float delay);
  void PauseTutorialCam();

  [[nodiscard]] bool IsReady() const { return _ready; }
  /// The target the tutorial camera follows while a shot runs; null on the follow camera.
  [[nodiscard]] engine::Transform* TutorialTarget() const;
  [[nodiscard]] int TutorialPriority() const { return _tutorialPriority; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::VirtualCamera> _startVCam;
  engine::Handle<engine::VirtualCamera> _followVCam;
  engine::Handle<engine::VirtualCamera> _tutorialVCam;

 protected:
  void OnAwake() override;

 private:
  engine::Handle<engine::GameObject> _tutorialTarget;
  int _tutorialPriority = 0;
  bool _ready = false;
  bool _isQuestTutorialActive = false;
  engine::Tween _pendingReady;
  engine::Tween _pendingReturn;
  engine::Tween _startShot;
};

}  // namespace airport
