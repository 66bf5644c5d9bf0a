// The level's camera rig: the opening shot, the follow camera, short shots of a target, the chest
// zoom, the pet popup's lift and the render-texture cameras held off while an ad plays.
#pragma once

#include <functional>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/QorAd.h"

namespace airport {

class RenderTextureController;

/// Decides only the virtual cameras' priorities, targets and a few lens values; the rig shows the
/// camera of the highest priority. When created it gives the tutorial and chest cameras the follow
/// camera's orthographic size, the tutorial, start and chest cameras its rotation, and the follow,
/// tutorial, start and chest cameras a near clip plane of -25; half a second of real time later
/// the opening shot drops to priority 0. Shots are allowed 2 s of real time after its creation.
///
/// SetTutorialVCamTarget (when allowed, given a target, and not a tutorial shot while the mission
/// system is on) makes the tutorial camera follow the target at priority 50 and returns to the
/// follow camera `delayTime` seconds of real time later; a new shot during a running one takes its
/// target and restarts the return from its own delay. Without a tutorial camera the shot is only
/// kept (TutorialTarget).
///
/// While enabled, any ad start of the ads facade switches every render-texture camera off and any
/// ad finish switches them all on again. The facade raises no start for banners.
class CameraManager final : public SingletonBehaviour<CameraManager> {
  ENGINE_COMPONENT(CameraManager, "CameraManager")

 public:
  static constexpr int kTutorialPriority = 50;
  static constexpr int _interstitialChestVCamPriority = 100;
  static constexpr float kStartPause = 2.0f;  // real seconds after creation before shots play
  static constexpr float kStartShot = 0.5f;   // real seconds the opening shot is held
  static constexpr float kNearClipPlane = -25.0f;
  static constexpr float kPetLiftHeight = 22.0f;  // follow offset height while the pet popup is open
  static constexpr float kPetLiftSeconds = 0.75f;
  static constexpr float kChestZoomSize = 5.0f;
  static constexpr float kChestZoomSeconds = 0.75f;

  void SetTutorialVCamTarget(engine::Transform* targetTransform, float delayTime, bool isTutorial);
  /// Back to the follow camera at once (tutorial and upgrade shots end).
  void SetFollowVCam();
  /// An upgrade shot at priority 50: follow and look-at targets.
  void SetUpgradeVCam(engine::Transform* targetTransform, engine::Transform* targetLookAt);
  /// Shots allowed again after `delay` real seconds (at once below 0.05 s).
  void ResumeTutorialCam(float delay);
  void PauseTutorialCam();

  /// The follow offset's height to 22, and back to its authored height, over 0.75 s of game time.
  void OnPetPopupOpen();
  void OnPetPopupClose();

  /// The chest camera follows the chest; its zoom (orthographic size 5 in 0.75 s) is prepared
  /// paused and calls `onZoomComplete` (may be empty) each time it ends.
  void InitializeInterstitialChestVCam(engine::Transform* interstitialChestTransform,
                                       std::function<void()> onZoomComplete);
  /// Priority 100, then the prepared zoom from its beginning.
  void StartInterstitialChestVCam();
  void StopInterstitialChestVCam();

  [[nodiscard]] bool IsReady() const { return _isReady; }
  /// The target the tutorial camera follows while a shot runs; null on the follow camera.
  [[nodiscard]] engine::Transform* TutorialTarget() const;
  [[nodiscard]] int TutorialPriority() const { return _tutorialPriority; }
  [[nodiscard]] engine::VirtualCamera* FollowVCam() const { return _followVCam.Get(); }
  [[nodiscard]] RenderTextureController* GetRenderTextureController() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<RenderTextureController> renderTextureController;
  engine::Handle<engine::VirtualCamera> _startVCam;
  engine::Handle<engine::VirtualCamera> _followVCam;
  engine::Handle<engine::VirtualCamera> _tutorialVCam;
  engine::Handle<engine::VirtualCamera> _upgradeVCam;
  engine::Handle<engine::VirtualCamera> _interstitialChestVCam;
  std::vector<engine::Handle<engine::Camera>> _renderTextureCams;

 protected:
  void OnAwake() override;

 private:
  void OnAdStarted(AdFormat format);
  void OnAdFinished(AdFormat format, AdUserResult result);
  void SetRenderTextureCams(bool enabled);
  [[nodiscard]] engine::FollowOffset* FollowTransposer() const;

  engine::Handle<engine::FollowOffset> _followTransposer;
  float _initialFollowOffsetY = 0;
  float _followCamOrthographicSize = 0;
  engine::Handle<engine::GameObject> _tutorialTarget;
  int _tutorialPriority = 0;
  bool _isReady = false;
  bool _isQuestTutorialActive = false;
  engine::Tween _cooldownTween;
  engine::Tween _tutorialVCamTween;
  engine::Tween _startShot;
  engine::Tween _followOffsetTween;
  engine::Tween _interstitialChestVCamZoomTween;
};

}  // namespace airport
