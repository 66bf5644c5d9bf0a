// The arrow pair the main and side tutorials point with, and the lists of arrow pairs on screen.
#pragma once

#include <vector>

#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace airport {

/// Base of the tutorial managers. When created it finds its bouncing (vertical) and ground
/// (horizontal) arrow among its children, inactive ones included, and binds the ground arrow to
/// the player. In mission mode (`IsQuestTutorialActive`, the mission switch read when the scene
/// starts) the mission arrow takes the arrows' place and they never show.
///
/// Every arrow pair a tutorial shows and has not hidden is listed, oldest first, across all
/// tutorials; only the pair shown last draws its arrows. The lists empty when the level is
/// disposed.
class TutorialManagerBase : public engine::Component {
 public:
  static constexpr float kDefaultOffset = 1.25f;

  /// Points the pair at `target`: the bouncing arrow `offsetY` above it and the ground arrow
  /// towards it, both animated; the pair becomes the one drawn. Nothing in mission mode.
  void EnableIndicators(engine::Transform* target, VerticalIndicatorBehaviour* verticalIndicator,
                        HorizontalIndicatorBehaviour* horizontalIndicator, float offsetY);
  /// Hides the pair and takes it off the lists; the pair listed last draws again. Nothing in
  /// mission mode.
  void DisableIndicators(VerticalIndicatorBehaviour* verticalIndicator,
                         HorizontalIndicatorBehaviour* horizontalIndicator);
  /// Shows or hides the drawing of the ground arrow shown last (the mini-games hide it meanwhile).
  static void ToggleHorizontalIndicatorRenderer(bool isEnabled);
  /// Empties the lists and forgets the pair shown last (the level is disposed).
  static void Dispose();

  [[nodiscard]] VerticalIndicatorBehaviour* GetVerticalIndicator() const { return VerticalIndicator.Get(); }
  [[nodiscard]] HorizontalIndicatorBehaviour* GetHorizontalIndicator() const { return HorizontalIndicator.Get(); }
  [[nodiscard]] static HorizontalIndicatorBehaviour* CurrentHorizontalIndicator() {
    return _currentHorizontalIndicator.Get();
  }
  [[nodiscard]] static VerticalIndicatorBehaviour* CurrentVerticalIndicator() {
    return _currentVerticalIndicator.Get();
  }
  [[nodiscard]] static std::size_t ActiveIndicatorCount() { return _activeVerticalIndicators.size(); }
  /// The object of the last camera shot this tutorial asked for (none before its first), and how
  /// many it asked for.
  [[nodiscard]] engine::GameObject* LastCameraShot() const { return _lastCameraShot.Get(); }
  [[nodiscard]] int CameraShotCount() const { return _cameraShots; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  engine::Handle<VerticalIndicatorBehaviour> VerticalIndicator;
  engine::Handle<HorizontalIndicatorBehaviour> HorizontalIndicator;
  bool IsQuestTutorialActive = false;

  static void ResetStatics() { Dispose(); }

 protected:
  /// Takes the mission-mode flag now (a lesson may start before the scene's start pass reaches it).
  void TakeMissionFlag();
  /// Asks the level's camera for a shot of `target` for `seconds` (a tutorial shot when
  /// `isTutorial`; the camera drops those in mission mode). Nothing when `target` is null.
  void AskCameraShot(engine::GameObject* target, float seconds, bool isTutorial);
  /// The same `wait` seconds of real time later, while this tutorial and the target still exist.
  void AskCameraShotLater(float wait, engine::GameObject* target, float seconds, bool isTutorial);

  TutorialManagerBase() = default;
  TutorialManagerBase(const TutorialManagerBase& other)
      : engine::Component(other),
        VerticalIndicator(other.VerticalIndicator),
        HorizontalIndicator(other.HorizontalIndicator),
        IsQuestTutorialActive(other.IsQuestTutorialActive) {}

 private:
  static inline std::vector<engine::Handle<HorizontalIndicatorBehaviour>> _activeHorizontalIndicators;
  static inline std::vector<engine::Handle<VerticalIndicatorBehaviour>> _activeVerticalIndicators;
  static inline engine::Handle<HorizontalIndicatorBehaviour> _currentHorizontalIndicator;
  static inline engine::Handle<VerticalIndicatorBehaviour> _currentVerticalIndicator;

  engine::ScopedConnection _levelDisposed;
  engine::Handle<engine::GameObject> _lastCameraShot;
  int _cameraShots = 0;
  bool _groundArrowBound = false;

  ENGINE_STATIC_RESET(TutorialManagerBase, ResetStatics);
};

}  // namespace airport
