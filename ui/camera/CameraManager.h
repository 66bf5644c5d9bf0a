// The level's camera rig, in its least form: the tutorial camera's shots of a target.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// No virtual cameras yet: the manager keeps the shot gameplay asks for. Shots are allowed 2 s of
/// real time after it starts. SetTutorialVCamTarget (when allowed and given a target) makes the
/// tutorial camera follow the target at priority 50 and returns to the follow camera `delayTime`
/// seconds of real time later; a new shot during a running one takes its target and restarts the
/// return from its own delay.
class CameraManager final : public SingletonBehaviour<CameraManager> {
  ENGINE_COMPONENT(CameraManager, "CameraManager")

 public:
  static constexpr int kTutorialPriority = 50;
  static constexpr float kStartPause = 2.0f;  // real seconds after the start before shots play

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

 protected:
  void OnAwake() override {}

 private:
  engine::Handle<engine::GameObject> _tutorialTarget;
  int _tutorialPriority = 0;
  bool _ready = false;
  bool _isQuestTutorialActive = false;
  engine::Tween _pendingReady;
  engine::Tween _pendingReturn;
};

}  // namespace airport
