// Plays the named animation states of a character through its skeletal animator or baked mesh player.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class MeshAnimationPlayer;
}  // namespace engine

namespace airport {

/// Every play goes through SwitchAnimationState: a state already playing is never restarted, and
/// below 20 frames per second (ApplicationManager::ApproximateFPS) every change is immediate.
/// The player is found among the object and its children when the object is created; with
/// `_useMeshAnimation` (content) the baked mesh player is used, else the skeletal animator.
class CharacterAnimationController : public engine::Component {
  ENGINE_COMPONENT(CharacterAnimationController, "CharacterAnimationController")

 public:
  static constexpr std::string_view Idle = "Idle";
  static constexpr std::string_view HappyIdle = "Happy Idle";
  static constexpr std::string_view BriefcaseIdle = "Standing W_Briefcase Idle";
  static constexpr std::string_view Walking = "Walking";
  static constexpr std::string_view Running = "Running";
  static constexpr std::string_view Sitting = "Sitting";
  static constexpr std::string_view Angry = "male_emotion_angry";
  static constexpr std::string_view Waving = "Waving";
  static constexpr std::string_view Yelling = "Yelling";
  static constexpr std::string_view Sleeping = "Dizzy Idle";
  static constexpr std::string_view StandingWorking = "StandingWorking";
  static constexpr std::string_view SittingWorking = "SittingWorking";
  static constexpr std::string_view Eating = "Sitting Drinking";
  static constexpr std::string_view CarryingIdle = "Carrying";
  static constexpr std::string_view CarryingWalking = "CarryingWalking";

  CharacterAnimationController() = default;
  CharacterAnimationController(const CharacterAnimationController& other);

  /// `transitionDur` in seconds; under 0.01 s the state plays at once.
  void SwitchAnimationState(std::string_view newState, float transitionDur);
  void PlayIdle();
  virtual void PlayMove();
  void PlayStandingWorking();
  void PlaySittingWorking();
  void PlaySitting();
  /// Re-plays idle or walking in their carrying variant when one of them plays now.
  void ToggleCarrying(bool isActive);
  [[nodiscard]] bool IsCarrying() const { return _isCarrying; }
  void SetIsCarrying(bool carrying) { _isCarrying = carrying; }

  [[nodiscard]] const std::string& CurrentState() const { return _currentState; }
  /// Content sets it; code-made characters set it before their object is created.
  void SetUseMeshAnimation(bool on) { _useMeshAnimation = on; }

  /// The idle pose of this character; subclasses replace it.
  std::string DefaultIdle{Idle};

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Animator* _animator = nullptr;
  engine::MeshAnimationPlayer* _meshAnimationPlayer = nullptr;
  std::string _currentState{Idle};
  bool _useMeshAnimation = false;
  bool _isCarrying = false;
};

}  // namespace airport
