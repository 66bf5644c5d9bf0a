/*
 * Keeps one shared, ordered record of the arrow pairs tutorials have out, so that showing a pair
 * stops the others being drawn and hiding it hands the drawing back to the last one listed. The
 * lists and the current pair are static and so common to all instances, while the arrows found in
 * Awake, the mission flag and the camera record belong to each instance. Start reads the mission
 * flag, which then gates both EnableIndicators and DisableIndicators. Camera shots run apart from
 * the arrows, at once or through a delayed call that ends in AskCameraShot.
 */
#include "progression/tutorials/TutorialManagerBase.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {

template <class T>
void SetRendererShown(T* indicator, bool shown) {
  if (indicator == nullptr) return;
  if (engine::Renderer* renderer = indicator->ArrowRenderer()) renderer->SetEnabled(shown);
}

// Takes `item` off `list` (every copy).
template <class T>
void Forget(std::vector<engine::Handle<T>>& list, const T* item) {
  // Handles that no longer resolve are dropped in the same pass, so DisableIndicators finds either
  // a live arrow at the back or an empty list.
  std::erase_if(list, [item](const engine::Handle<T>& h) { return h.Get() == item || h.Get() == nullptr; });
}

}  // namespace

void TutorialManagerBase::Awake() {
  engine::GameObject& go = GetGameObject();
  VerticalIndicator = go.GetComponentInChildren<VerticalIndicatorBehaviour>(true);
  HorizontalIndicator = go.GetComponentInChildren<HorizontalIndicatorBehaviour>(true);
  if (VerticalIndicatorBehaviour* vertical = VerticalIndicator.Get()) vertical->Initialize();
  if (HorizontalIndicatorBehaviour* ground = HorizontalIndicator.Get()) {
    // With no player yet, the ground arrow is initialised with null and the flag stays false,
    // which makes EnableIndicators try the binding again.
    const PlayerController* player = PlayerController::Find();
    ground->Initialize(player != nullptr ? &player->GetTransform() : nullptr);
    _groundArrowBound = player != nullptr;
  }
}

void TutorialManagerBase::OnEnable() {
  // Each enabled manager listens, so one event can run Dispose several times; the later runs find
  // the lists already empty.
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [] { Dispose(); });
}

void TutorialManagerBase::OnDisable() { _levelDisposed.Disconnect(); }

void TutorialManagerBase::Start() { TakeMissionFlag(); }

void TutorialManagerBase::TakeMissionFlag() { IsQuestTutorialActive = GameConfig::MissionSystemEnabled().Value(); }

void TutorialManagerBase::AskCameraShot(engine::GameObject* target, float seconds, bool isTutorial) {
  if (target == nullptr) return;
  // Recorded before the camera is looked up, so LastCameraShot and CameraShotCount include
  // requests made while there is no camera manager.
  _lastCameraShot = target;
  ++_cameraShots;
  if (CameraManager* camera = CameraManager::Instance())
    camera->SetTutorialVCamTarget(&target->GetTransform(), seconds, isTutorial);
}

void TutorialManagerBase::AskCameraShotLater(float wait, engine::GameObject* target, float seconds, bool isTutorial) {
  if (target == nullptr) return;
  // The call can fire after either object is destroyed, so it captures handles and resolves them
  // then; raw pointers could dangle.
  engine::TweenSystem::Of(GetWorld())
      .DelayedCall(wait, [self = engine::Handle<TutorialManagerBase>(this),
                          shot = engine::Handle<engine::GameObject>(target), seconds, isTutorial] {
        if (TutorialManagerBase* tutorial = self.Get())
          if (engine::GameObject* go = shot.Get()) tutorial->AskCameraShot(go, seconds, isTutorial);
      });
}

void TutorialManagerBase::EnableIndicators(engine::Transform* target, VerticalIndicatorBehaviour* verticalIndicator,
                                           HorizontalIndicatorBehaviour* horizontalIndicator, float offsetY) {
  if (IsQuestTutorialActive) return;
  if (verticalIndicator != nullptr) {
    verticalIndicator->GetGameObject().SetActive(true);
    verticalIndicator->SetObjective(target, engine::Vector3{0, offsetY, 0}, true);
  }
  if (horizontalIndicator != nullptr) {
    horizontalIndicator->GetGameObject().SetActive(true);
    // The player may have been made after this tutorial.
    if (horizontalIndicator == HorizontalIndicator.Get() && !_groundArrowBound) {
      // Only this manager's own ground arrow is bound here. A search that finds no player leaves
      // the flag false and is repeated at the next showing.
      if (const PlayerController* player = PlayerController::Find()) {
        horizontalIndicator->Initialize(&player->GetTransform());
        _groundArrowBound = true;
      }
    }
    horizontalIndicator->SetObjective(target, true);
  }
  _currentVerticalIndicator = verticalIndicator;
  _currentHorizontalIndicator = horizontalIndicator;
  // Only the renderers go off: the objects stay active and keep their objectives, so
  // DisableIndicators can bring an older pair back just by drawing it.
  for (const auto& h : _activeVerticalIndicators)
    if (h.Get() != verticalIndicator) SetRendererShown(h.Get(), false);
  for (const auto& h : _activeHorizontalIndicators)
    if (h.Get() != horizontalIndicator) SetRendererShown(h.Get(), false);
  // A pair shown again moves to the end instead of being listed twice.
  Forget(_activeVerticalIndicators, verticalIndicator);
  Forget(_activeHorizontalIndicators, horizontalIndicator);
  // Order decides what is drawn after a hide: showing A, B, then A again gives [A], [A, B], [B,
  // A], and hiding A leaves B last.
  _activeVerticalIndicators.emplace_back(verticalIndicator);
  _activeHorizontalIndicators.emplace_back(horizontalIndicator);
  SetRendererShown(verticalIndicator, true);
  SetRendererShown(horizontalIndicator, true);
}

void TutorialManagerBase::DisableIndicators(VerticalIndicatorBehaviour* verticalIndicator,
                                            HorizontalIndicatorBehaviour* horizontalIndicator) {
  if (IsQuestTutorialActive) return;
  if (verticalIndicator != nullptr) {
    verticalIndicator->SetObjective(nullptr, engine::Vector3{}, false);
    verticalIndicator->GetGameObject().SetActive(false);
  }
  if (horizontalIndicator != nullptr) {
    horizontalIndicator->SetObjective(nullptr, false);
    horizontalIndicator->GetGameObject().SetActive(false);
  }
  // The pair hidden leaves the lists (not necessarily the pair shown last: another tutorial may
  // have shown its own since); the pair listed last is drawn again.
  Forget(_activeVerticalIndicators, verticalIndicator);
  Forget(_activeHorizontalIndicators, horizontalIndicator);
  // With [A, B], hiding B makes A current, while hiding A keeps B. The empty test is needed
  // because back() on an empty vector is undefined.
  _currentVerticalIndicator = _activeVerticalIndicators.empty() ? engine::Handle<VerticalIndicatorBehaviour>()
                                                                : _activeVerticalIndicators.back();
  _currentHorizontalIndicator = _activeHorizontalIndicators.empty() ? engine::Handle<HorizontalIndicatorBehaviour>()
                                                                    : _activeHorizontalIndicators.back();
  SetRendererShown(_currentVerticalIndicator.Get(), true);
  SetRendererShown(_currentHorizontalIndicator.Get(), true);
}

void TutorialManagerBase::ToggleHorizontalIndicatorRenderer(bool isEnabled) {
  // The choice is not remembered: the next EnableIndicators or DisableIndicators sets the
  // renderers afresh. With no current ground arrow nothing happens.
  SetRendererShown(_currentHorizontalIndicator.Get(), isEnabled);
}

void TutorialManagerBase::Dispose() {
  // Only the handles are dropped; the arrows' objects and renderers are left as they are.
  _activeHorizontalIndicators.clear();
  _activeVerticalIndicators.clear();
  _currentHorizontalIndicator = engine::Handle<HorizontalIndicatorBehaviour>();
  _currentVerticalIndicator = engine::Handle<VerticalIndicatorBehaviour>();
}

}  // namespace airport
