// The stray pet: after some minutes of play it shows up at its home, runs to the player and asks
// to be adopted; an adopted pet follows the player, and a temporary one leaves when its stay ends.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "ui/feedback/PetAnims.h"
#include "ui/hud/PetStaySource.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

namespace airport {

class PetStayTimerElement;

/// A scene component of the level (remote switch `PetEnabled`). Hidden, it counts play time in
/// 5 s steps of game time, saved as `PetCountDown`, up to `PetEnteringTimeInSeconds` before the
/// first offer and `PetEnteringRetryInterval` after it; then it shows at home and chases the
/// player: it stands while the player is within chase distance + tolerance (4), runs in beyond it
/// (2 × distance units a second, so it slows down near the player) and stops within chase distance
/// − tolerance (2), where a stray pet queues "AdoptPetPopup". Adopted, it follows the same way. A
/// declined offer, or the end of a temporary stay (`TemporaryPetEnabled`, `TemporaryPetDuration`
/// seconds of play, saved as `PetRemainTime`), sends it home at `_movementSpeed`, where it hides
/// and the count starts again. While the player is busy for the pet it idles where it is.
class PetBehaviour final : public PetStaySource {
  ENGINE_COMPONENT(PetBehaviour, "PetBehaviour")

 public:
  static constexpr float kCountStep = 5.0f;       ///< game seconds of one step of the count
  static constexpr float kTimerWait = 1.0f;       ///< real seconds before the stay timer is handed the pet
  static constexpr float kHomeReach = 1.0f;       ///< home is reached this near
  static constexpr float kRunFactor = 2.0f;       ///< run speed per unit of distance to the player
  static constexpr float kFacingEpsilon = 1e-5f;  ///< nearer than this the pet keeps its facing

  PetBehaviour() = default;
  PetBehaviour(const PetBehaviour& other);

  [[nodiscard]] float PetStayDuration() const override { return _petStayDuration; }

  /// Plays the animator state unless it is the one played last.
  void ChangeAnimation(PetAnims anim);
  void ChangeExpression(PetExpressions expression);
  /// Stops following and sits; Follow follows again.
  void Sit();
  void Follow();
  /// The adoption popup's answer (runs once per offer).
  void OnAdoptPopupCompleted(bool isAdopted);

  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] bool IsOnChase() const { return _isOnChase; }
  [[nodiscard]] bool IsOnTheMove() const { return _onTheMove; }
  [[nodiscard]] bool IsAdopted() const { return _isAdopted; }
  [[nodiscard]] bool IsAbandoned() const { return _abandoned; }
  [[nodiscard]] float PlayTime() const { return _playTime; }
  [[nodiscard]] PetAnims CurrentAnim() const { return _currentAnim; }
  [[nodiscard]] engine::Vector3 StartPosition() const { return _startPosition; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Animator> _petAnimator;
  float _movementSpeed = 8;
  float _chaseDistance = 3;
  float _chaseTolerance = 1;
  engine::Handle<PetStayTimerElement> _petStayTimerElement;

 private:
  static engine::Routine CountDownRoutine(engine::Handle<PetBehaviour> self);
  void StartCountDown();
  void TogglePet(bool shown);
  void Chase(engine::Transform& player);
  void RunTowards(engine::Vector3 target, float distance);
  void Move(engine::Vector3 motion);
  void Face(engine::Vector3 target);
  void RunHome();
  void Offer();
  void CountStay(float deltaTime);
  void ShowStayTimer();

  engine::Handle<engine::CharacterController> _characterController;
  PetAnims _currentAnim = PetAnims::Attack;
  PetExpressions _currentExpression = PetExpressions::Eyes_Annoyed;
  engine::Vector3 _moveDirection{};
  engine::Vector3 _startPosition{};
  float _petStayDuration = 0;
  float _playTime = 0;
  bool _isOnChase = false;
  bool _onTheMove = false;
  bool _isAdopted = false;
  bool _abandoned = false;
  bool _petRemainingSystem = false;
  bool _enabled = false;
  engine::RoutineId _countDown;
};

}  // namespace airport
