#include "ui/camera/CameraManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void CameraManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<CameraManager>::VisitFields(v);
  Field(v, "_startVCam", _startVCam);
  Field(v, "_followVCam", _followVCam);
  Field(v, "_tutorialVCam", _tutorialVCam);
}

void CameraManager::OnAwake() {
  engine::Handle<CameraManager> self = this;
  _startShot = engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartShot, [self] {
    CameraManager* s = self.Get();
    if (engine::VirtualCamera* start = s != nullptr ? s->_startVCam.Get() : nullptr) start->SetPriority(0);
  });
}

void CameraManager::Start() {
  // The mission system's switch is not among the remote settings yet: tutorial shots always play.
  _isQuestTutorialActive = false;
  ResumeTutorialCam(kStartPause);
}

void CameraManager::ResumeTutorialCam(float delay) {
  _pendingReady.Kill();
  if (delay < 0.05f) {
    _ready = true;
    return;
  }
  engine::Handle<CameraManager> self = this;
  _pendingReady = engine::TweenSystem::Of(GetWorld()).DelayedCall(delay, [self] {
    if (CameraManager* s = self.Get()) s->_ready = true;
  });
}

void CameraManager::PauseTutorialCam() {
  _pendingReady.Kill();
  _ready = false;
}

void CameraManager::SetTutorialVCamTarget(engine::Transform* targetTransform, float delayTime, bool isTutorial) {
  if (!_ready || targetTransform == nullptr || (isTutorial && _isQuestTutorialActive)) return;
  _tutorialTarget = &targetTransform->GetGameObject();
  _tutorialPriority = kTutorialPriority;
  if (engine::VirtualCamera* cam = _tutorialVCam.Get()) {
    cam->SetFollow(targetTransform);
    cam->SetPriority(kTutorialPriority);
  }
  _pendingReturn.Kill();
  engine::Handle<CameraManager> self = this;
  _pendingReturn = engine::TweenSystem::Of(GetWorld()).DelayedCall(delayTime, [self] {
    if (CameraManager* s = self.Get()) s->SetFollowVCam();
  });
}

void CameraManager::SetFollowVCam() {
  _tutorialPriority = 0;
  _tutorialTarget = nullptr;
  if (engine::VirtualCamera* cam = _tutorialVCam.Get()) cam->SetPriority(0);
}

engine::Transform* CameraManager::TutorialTarget() const {
  engine::GameObject* target = _tutorialPriority > 0 ? _tutorialTarget.Get() : nullptr;
  return target != nullptr ? &target->GetTransform() : nullptr;
}

}  // namespace airport
