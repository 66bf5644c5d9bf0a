/*
 * Chooses the shot by changing the priorities of virtual cameras: the tutorial, upgrade and chest
 * cameras are raised for a shot and set back to 0 to end it. Delayed calls and tweens time the
 * opening, the tutorial gate, the return from a tutorial shot, the pet popup's lift and the chest
 * zoom. OnAwake has to run first, since it records the follow camera's size and height for later
 * use. Apart from this, the render texture cameras are switched off while an ad is shown.
 */
#include "ui/camera/CameraManager.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "playerdata/GameConfig.h"
#include "services/ads/QorAdController.h"
#include "ui/camera/RenderTextureController.h"

namespace airport {

void CameraManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<CameraManager>::VisitFields(v);
  Field(v, "renderTextureController", renderTextureController);
  Field(v, "_startVCam", _startVCam);
  Field(v, "_followVCam", _followVCam);
  Field(v, "_tutorialVCam", _tutorialVCam);
  Field(v, "_upgradeVCam", _upgradeVCam);
  Field(v, "_interstitialChestVCam", _interstitialChestVCam);
  Field(v, "_renderTextureCams", _renderTextureCams);
}

// The follow camera is the reference. Its rotation goes to the tutorial, start and chest cameras,
// and its orthographic size to the tutorial and chest cameras, so a cut to those two changes
// neither angle nor zoom. The start camera keeps its own size, and the upgrade camera is not
// touched.
void CameraManager::OnAwake() {
  engine::VirtualCamera* follow = _followVCam.Get();
  engine::VirtualCamera* tutorial = _tutorialVCam.Get();
  engine::VirtualCamera* start = _startVCam.Get();
  engine::VirtualCamera* chest = _interstitialChestVCam.Get();
  if (follow != nullptr) {
    _followCamOrthographicSize = follow->Lens().orthographicSize;
    const engine::Quaternion rotation = follow->GetTransform().Rotation();
    _followTransposer = follow->GetGameObject().GetComponent<engine::FollowOffset>();
    // Read before a pet popup can move the camera, because OnPetPopupClose returns to this height.
    if (engine::FollowOffset* offset = _followTransposer.Get()) _initialFollowOffsetY = offset->Offset().y;
    for (engine::VirtualCamera* cam : {tutorial, chest})
      if (cam != nullptr) cam->Lens().orthographicSize = _followCamOrthographicSize;
    for (engine::VirtualCamera* cam : {tutorial, start, chest})
      if (cam != nullptr) cam->GetTransform().SetRotation(rotation);
  }
  for (engine::VirtualCamera* cam : {follow, tutorial, start, chest})
    if (cam != nullptr) cam->Lens().nearClipPlane = kNearClipPlane;

  // The delayed call holds a handle, so it does nothing if the manager is gone when it fires.
  engine::Handle<CameraManager> self = this;
  _startShot = engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartShot, [self] {
    CameraManager* s = self.Get();
    if (engine::VirtualCamera* opening = s != nullptr ? s->_startVCam.Get() : nullptr) opening->SetPriority(0);
  });
  ResumeTutorialCam(kStartPause);
}

// Read once, so a later change of the setting does not reach SetTutorialVCamTarget.
void CameraManager::Start() { _isQuestTutorialActive = GameConfig::MissionSystemEnabled(); }

void CameraManager::OnEnable() {
  QorAdController::AdStarted.Add(*this, &CameraManager::OnAdStarted);
  QorAdController::AdFinished.Add(*this, &CameraManager::OnAdFinished);
}

void CameraManager::OnDisable() {
  QorAdController::AdStarted.Remove(*this, &CameraManager::OnAdStarted);
  QorAdController::AdFinished.Remove(*this, &CameraManager::OnAdFinished);
}

// A delayed call or tween added to this class must be killed here as well.
void CameraManager::OnDestroy() {
  _cooldownTween.Kill();
  _tutorialVCamTween.Kill();
  _startShot.Kill();
  _followOffsetTween.Kill();
  _interstitialChestVCamZoomTween.Kill();
}

void CameraManager::OnAdStarted(AdFormat format) {
  (void)format;
  SetRenderTextureCams(false);
}

void CameraManager::OnAdFinished(AdFormat format, AdUserResult result) {
  (void)format;
  (void)result;
  SetRenderTextureCams(true);
}

// Empty handles are skipped, so a destroyed camera in the list does no harm.
void CameraManager::SetRenderTextureCams(bool enabled) {
  for (const auto& handle : _renderTextureCams)
    if (engine::Camera* cam = handle.Get()) cam->SetEnabled(enabled);
}

// The latest call decides: a resume of 2 s followed at once by one of 0.5 s opens the gate after
// 0.5 s. A delay below 0.05, negative ones included, opens it immediately. The gate is not closed
// during the delay; PauseTutorialCam does that.
void CameraManager::ResumeTutorialCam(float delay) {
  _cooldownTween.Kill();
  if (delay < 0.05f) {
    _isReady = true;
    return;
  }
  engine::Handle<CameraManager> self = this;
  _cooldownTween = engine::TweenSystem::Of(GetWorld()).DelayedCall(delay, [self] {
    if (CameraManager* s = self.Get()) s->_isReady = true;
  });
}

// The pending resume has to be killed, or it would open the gate again. A tutorial shot already
// showing is not ended; its own timer does that.
void CameraManager::PauseTutorialCam() {
  _cooldownTween.Kill();
  _isReady = false;
}

// Refused while the gate is closed, without a target, or for a tutorial request while the quest
// tutorial is active; other requests pass despite the quest tutorial. A refused call leaves the
// current shot and its timer alone.
void CameraManager::SetTutorialVCamTarget(engine::Transform* targetTransform, float delayTime, bool isTutorial) {
  if (!_isReady || targetTransform == nullptr || (isTutorial && _isQuestTutorialActive)) return;
  _tutorialTarget = &targetTransform->GetGameObject();
  _tutorialPriority = kTutorialPriority;
  if (engine::VirtualCamera* cam = _tutorialVCam.Get()) {
    cam->SetFollow(targetTransform);
    cam->SetPriority(kTutorialPriority);
  }
  // The old timer would otherwise end the new shot early. A 3 s shot followed 2 s later by another
  // 3 s shot ends 5 s after the first began.
  _tutorialVCamTween.Kill();
  engine::Handle<CameraManager> self = this;
  _tutorialVCamTween = engine::TweenSystem::Of(GetWorld()).DelayedCall(delayTime, [self] {
    if (CameraManager* s = self.Get()) s->SetFollowVCam();
  });
}

// Has no timer and ignores the tutorial gate: the shot lasts until SetFollowVCam lowers the
// camera.
void CameraManager::SetUpgradeVCam(engine::Transform* targetTransform, engine::Transform* targetLookAt) {
  engine::VirtualCamera* cam = _upgradeVCam.Get();
  if (cam == nullptr) return;
  cam->SetFollow(targetTransform);
  cam->SetLookAt(targetLookAt);
  cam->SetPriority(kTutorialPriority);
}

// One call ends both the tutorial and the upgrade shot; the tutorial timer ends here too.
void CameraManager::SetFollowVCam() {
  _tutorialPriority = 0;
  _tutorialTarget = nullptr;
  if (engine::VirtualCamera* cam = _tutorialVCam.Get()) cam->SetPriority(0);
  if (engine::VirtualCamera* cam = _upgradeVCam.Get()) cam->SetPriority(0);
}

// Null when no tutorial shot is up, and also when the target was destroyed during its shot, since
// only a handle is kept.
engine::Transform* CameraManager::TutorialTarget() const {
  engine::GameObject* target = _tutorialPriority > 0 ? _tutorialTarget.Get() : nullptr;
  return target != nullptr ? &target->GetTransform() : nullptr;
}

RenderTextureController* CameraManager::GetRenderTextureController() const { return renderTextureController.Get(); }

engine::FollowOffset* CameraManager::FollowTransposer() const { return _followTransposer.Get(); }

void CameraManager::OnPetPopupOpen() {
  engine::FollowOffset* offset = FollowTransposer();
  if (offset == nullptr) return;
  engine::Handle<engine::FollowOffset> h = offset;
  // Killed first so that an unfinished move from the last open or close does not write the same
  // height. The new tween reads the current height through its getter, and only y is changed while
  // x and z are read afresh at each step.
  _followOffsetTween.Kill();
  _followOffsetTween = engine::TweenFloat(
      *offset, [h] { return h.Get() != nullptr ? h.Get()->Offset().y : 0.0f; },
      [h](float y) {
        if (engine::FollowOffset* o = h.Get()) o->SetOffset({o->Offset().x, y, o->Offset().z});
      },
      kPetLiftHeight, kPetLiftSeconds);
}

// The reverse of OnPetPopupOpen, sharing its tween slot, so closing halfway through the lift stops
// the lift.
void CameraManager::OnPetPopupClose() {
  engine::FollowOffset* offset = FollowTransposer();
  if (offset == nullptr) return;
  engine::Handle<engine::FollowOffset> h = offset;
  _followOffsetTween.Kill();
  _followOffsetTween = engine::TweenFloat(
      *offset, [h] { return h.Get() != nullptr ? h.Get()->Offset().y : 0.0f; },
      [h](float y) {
        if (engine::FollowOffset* o = h.Get()) o->SetOffset({o->Offset().x, y, o->Offset().z});
      },
      _initialFollowOffsetY, kPetLiftSeconds);
}

// Prepares the zoom and leaves it paused, so that StartInterstitialChestVCam can play it later.
// Calling again replaces the tween and its callback.
void CameraManager::InitializeInterstitialChestVCam(engine::Transform* interstitialChestTransform,
                                                    std::function<void()> onZoomComplete) {
  engine::VirtualCamera* chest = _interstitialChestVCam.Get();
  if (chest == nullptr) return;
  chest->SetFollow(interstitialChestTransform);
  engine::Handle<engine::VirtualCamera> h = chest;
  _interstitialChestVCamZoomTween.Kill();
  _interstitialChestVCamZoomTween =
      engine::TweenFloat(
          *chest, [h] { return h.Get() != nullptr ? h.Get()->Lens().orthographicSize : 0.0f; },
          [h](float size) {
            if (engine::VirtualCamera* c = h.Get()) c->Lens().orthographicSize = size;
          },
          kChestZoomSize, kChestZoomSeconds)
          .SetAutoKill(false)
          .OnComplete([done = std::move(onZoomComplete)] {
            if (done) done();
          });
  _interstitialChestVCamZoomTween.Pause();
}

// Needs InitializeInterstitialChestVCam first, which builds the zoom and sets what the camera
// follows.
void CameraManager::StartInterstitialChestVCam() {
  if (engine::VirtualCamera* chest = _interstitialChestVCam.Get()) chest->SetPriority(_interstitialChestVCamPriority);
  _interstitialChestVCamZoomTween.Restart();
}

// Only the priority drops; the tween is kept for the next start.
void CameraManager::StopInterstitialChestVCam() {
  if (engine::VirtualCamera* chest = _interstitialChestVCam.Get()) chest->SetPriority(0);
}

}  // namespace airport
