/*
 * Runs a pet through a cycle of waiting hidden, chasing the player, offering itself, following
 * once adopted and running home. Start picks the opening state from PlayerData, and Update then
 * acts each frame on the chase, adopted and abandoned flags. Those flags are switched by the end
 * of the count, the popup's answer and the end of a stay. The count and the remaining stay are
 * written to PlayerData as they change, so a later Start resumes from them.
 */
#include "ui/feedback/PetBehaviour.h"

#include <algorithm>
#include <memory>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/feedback/AdoptPetPopupParams.h"
#include "ui/hud/PetStayTimerElement.h"
#include "ui/hud/TopLeftGroupElement.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// Hashed once for the states the pet's own logic asks for; ChangeAnimation plays the others by
// name.
const int kIdleHash = engine::Animator::StringToHash("Idle_A");
const int kRunHash = engine::Animator::StringToHash("Run");
const int kSitHash = engine::Animator::StringToHash("Sit");

void ResetPlayerSpeed() {
  const PlayerController* player = PlayerController::Find();
  if (PlayerMovementController* movement = player != nullptr ? player->GetPlayerMovementController() : nullptr)
    movement->ResetSpeed(0);
}

// Drops the height, so facing and the way home are worked out on the ground plane.
engine::Vector3 Flat(engine::Vector3 v) { return engine::Vector3{v.x, 0, v.z}; }

}  // namespace

// Copies the settings and the timer handle only. The flags, times and the routine id start at
// their defaults, so a copy never stops or tracks the count of its source.
PetBehaviour::PetBehaviour(const PetBehaviour& other)
    : PetStaySource(other),
      _petAnimator(other._petAnimator),
      _movementSpeed(other._movementSpeed),
      _chaseDistance(other._chaseDistance),
      _chaseTolerance(other._chaseTolerance),
      _petStayTimerElement(other._petStayTimerElement) {}

// The stay timer is not a content field; ShowStayTimer finds it in the world.
void PetBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_petAnimator", _petAnimator);
  engine::Field(v, "_movementSpeed", _movementSpeed);
  engine::Field(v, "_chaseDistance", _chaseDistance);
  engine::Field(v, "_chaseTolerance", _chaseTolerance);
}

void PetBehaviour::Awake() {
  engine::GameObject& go = GetGameObject();
  if (_petAnimator.Get() == nullptr) _petAnimator = go.GetComponentInChildren<engine::Animator>(true);
  _characterController = go.GetComponent<engine::CharacterController>();
  _startPosition = GetTransform().Position();
  // Written as a negated comparison so that NaN is replaced too.
  if (!(_movementSpeed > 0)) {
    GetWorld().GetLog().Warning("PetBehaviour '" + go.Name() + "': _movementSpeed is not above 0; 8 is used");
    _movementSpeed = 8;
  }
  // Chase stops below distance minus tolerance. Were the two equal, that limit would be 0 and no
  // distance could fall below it, so the pet would never stop.
  if (!(_chaseTolerance >= 0) || !(_chaseDistance > _chaseTolerance)) {
    GetWorld().GetLog().Warning("PetBehaviour '" + go.Name() +
                                "': the chase distance must exceed its tolerance; 3 and 1 are used");
    _chaseDistance = 3;
    _chaseTolerance = 1;
  }
}

bool PetBehaviour::IsShown() const {
  const engine::Animator* animator = _petAnimator.Get();
  return animator != nullptr && animator->GetGameObject().ActiveSelf();
}

void PetBehaviour::TogglePet(bool shown) {
  engine::Animator* animator = _petAnimator.Get();
  if (animator == nullptr) return;
  animator->GetGameObject().SetActive(shown);
  animator->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void PetBehaviour::Start() {
  PlayerData& data = PlayerData::Instance();
  _enabled = GameConfig::PetEnabled().Value();
  _isAdopted = _isOnChase = data.IsPetAdopted();
  if (!_enabled) {
    // Switched off: hidden and still, whatever the save holds.
    _isOnChase = false;
    TogglePet(false);
    return;
  }
  if (_isAdopted) {
    TogglePet(true);
  } else {
    TogglePet(false);
    StartCountDown();
  }
  // An adopted pet with no time left in the save gets a full stay. With 0 left, Update would never
  // call CountStay and the stay could not end.
  if (_isAdopted && !(data.PetRemainTime() > 0)) data.SetPetRemainTime(GameConfig::TemporaryPetDuration());
  _petStayDuration = data.PetRemainTime();
  _petRemainingSystem = GameConfig::TemporaryPetEnabled().Value();
  // The pet may be gone when the delay ends, so the call holds a handle and resolves it then.
  if (_petRemainingSystem)
    engine::TweenSystem::Of(GetWorld()).DelayedCall(kTimerWait, [self = engine::Handle<PetBehaviour>(this)] {
      if (PetBehaviour* pet = self.Get()) pet->ShowStayTimer();
    });
}

// The timer is looked up once, inactive objects included, and then kept. It is shown only while
// some stay is left, so the duration must be set before this call.
void PetBehaviour::ShowStayTimer() {
  if (_petStayTimerElement.Get() == nullptr)
    if (const TopLeftGroupElement* group = GetWorld().FindObjectOfType<TopLeftGroupElement>(true))
      _petStayTimerElement = group->GetPetStayTimer();
  PetStayTimerElement* timer = _petStayTimerElement.Get();
  if (timer == nullptr) return;
  const bool staying = _petStayDuration > 0;
  timer->GetGameObject().SetActive(staying);
  if (staying) timer->SetRemainTime(*this);
}

// Stops a count still under way first; two routines would both add to _playTime and reach the
// target too early.
void PetBehaviour::StartCountDown() {
  if (!_countDown.IsNone()) StopCoroutine(_countDown);
  _countDown = StartCoroutine(CountDownRoutine(this));
}

// Takes a handle because the pet can be destroyed during a wait; it is resolved again after each
// one.
engine::Routine PetBehaviour::CountDownRoutine(engine::Handle<PetBehaviour> self) {
  PetBehaviour* pet = self.Get();
  if (pet == nullptr) co_return;
  PlayerData& data = PlayerData::Instance();
  // The count resumes from the save, whatever _playTime held. A saved count already at the target
  // skips the loop, so the pet shows without a wait.
  pet->_playTime = data.PetCountDown();
  const float target = static_cast<float>(data.IsPetPopupShown() ? GameConfig::PetEnteringRetryInterval().Value()
                                                                 : GameConfig::PetEnteringTimeInSeconds().Value());
  // The count grows in whole steps, so a target of 12 is met at 15.
  while (pet->_playTime < target) {
    co_yield engine::WaitForSeconds(kCountStep);
    pet = self.Get();
    if (pet == nullptr) co_return;
    pet->_playTime += kCountStep;
    PlayerData::Instance().SetPetCountDown(pet->_playTime);
  }
  pet->_countDown = engine::RoutineId{};
  // The count also runs while the pet is on its way home; clearing this turns such a pet round to
  // chase.
  pet->_abandoned = false;
  pet->_isOnChase = true;
  pet->TogglePet(true);
}

void PetBehaviour::Update() {
  if (!_enabled) return;
  const float dt = GetWorld().Time().deltaTime;
  PlayerController* player = PlayerController::Find();
  if (_isOnChase && player != nullptr && !player->IsBusyForPet)
    Chase(player->GetTransform());
  else if (!_abandoned)
    ChangeAnimation(PetAnims::Idle_A);
  if (_abandoned) RunHome();
  // Independent of the chase, so the stay also runs down while the pet idles beside a busy player.
  if (_petStayDuration > 0 && _isAdopted && _petRemainingSystem) CountStay(dt);
}

// The gap between the two limits prevents flicker: with 3 and 1, a pet at distance 3 keeps
// standing if it stood and keeps running if it ran.
void PetBehaviour::Chase(engine::Transform& player) {
  const engine::Vector3 target = player.Position();
  const float d = engine::Vector3::Distance(GetTransform().Position(), target);
  if (!_onTheMove) {
    if (d > _chaseDistance + _chaseTolerance) {
      _onTheMove = true;
      RunTowards(target, d);
    } else {
      ChangeAnimation(PetAnims::Idle_A);
    }
    return;
  }
  if (d < _chaseDistance - _chaseTolerance) {
    _onTheMove = false;
    // Offer clears _isOnChase, so the next frame does not chase and offer again.
    if (!_isAdopted) Offer();
    ChangeAnimation(PetAnims::Idle_A);
    return;
  }
  RunTowards(target, d);
}

// Sets the rotation and also _moveDirection, which callers pass on to Move, so it has to run
// first. Too near the target the direction is zero and the following Move adds nothing.
void PetBehaviour::Face(engine::Vector3 target) {
  engine::Vector3 direction = Flat(target - GetTransform().Position());
  direction = direction.Magnitude() < kFacingEpsilon ? engine::Vector3{} : direction.Normalized();
  _moveDirection = direction;
  if (direction.Magnitude() > 0) GetTransform().SetRotation(engine::Quaternion::LookRotation(direction));
}

// At distance 5 the speed is 10 units a second, so a frame of 0.02 s moves the pet 0.2.
void PetBehaviour::RunTowards(engine::Vector3 target, float distance) {
  Face(target);
  Move(_moveDirection * (kRunFactor * distance * GetWorld().Time().deltaTime));
  ChangeAnimation(PetAnims::Run);
}

// Goes through the character controller when the object has one; otherwise the position is set
// directly.
void PetBehaviour::Move(engine::Vector3 motion) {
  if (engine::CharacterController* mover = _characterController.Get())
    (void)mover->Move(motion);
  else
    GetTransform().SetPosition(GetTransform().Position() + motion);
}

void PetBehaviour::RunHome() {
  Face(_startPosition);
  const float d = engine::Vector3::Distance(Flat(GetTransform().Position()), Flat(_startPosition));
  // The step is capped at the distance left, so the pet cannot overshoot: 8 × 0.1 s would be 0.8,
  // but with 0.5 to go it moves 0.5.
  Move(_moveDirection * std::min(_movementSpeed * GetWorld().Time().deltaTime, d));
  ChangeAnimation(PetAnims::Run);
  // Measured again after the move, without height, so a pet standing above or below its start can
  // still arrive.
  if (engine::Vector3::Distance(Flat(GetTransform().Position()), Flat(_startPosition)) < kHomeReach) {
    _abandoned = false;
    TogglePet(false);
    _currentAnim = PetAnims::Attack;
  }
}

void PetBehaviour::CountStay(float deltaTime) {
  _petStayDuration -= deltaTime;
  PlayerData& data = PlayerData::Instance();
  // A stay that reaches 0 is over as one that falls below it.
  if (_petStayDuration > 0) {
    data.SetPetRemainTime(_petStayDuration);
    return;
  }
  // The last frame usually overshoots, for example 0.01 − 0.02; storing 0 keeps a negative time
  // out of the save and stops Update from counting further.
  _petStayDuration = 0;
  data.SetPetRemainTime(0);
  ResetPlayerSpeed();
  _playTime = 0;
  data.SetIsPetAdopted(false);
  _isOnChase = false;
  _isAdopted = false;
  _onTheMove = false;
  _abandoned = true;
  StartCountDown();
}

void PetBehaviour::Offer() {
  _isOnChase = false;
  PlayerData& data = PlayerData::Instance();
  // The next count reads this value, so it starts from 0 after the offer.
  data.SetPetCountDown(0);
  auto params = std::make_shared<AdoptPetPopupParams>();
  // The popup can outlive the pet, hence the handle.
  params->OnCompleted = [self = engine::Handle<PetBehaviour>(this)](bool adopted) {
    if (PetBehaviour* pet = self.Get()) pet->OnAdoptPopupCompleted(adopted);
  };
  if (PopupManager* popups = Nav::Popup())
    popups->Register(params);
  else
    GetWorld().GetLog().Warning("PetBehaviour: no popup manager; the adoption is not offered");
  // From now on CountDownRoutine uses the retry interval as its target.
  data.SetIsPetPopupShown(true);
}

void PetBehaviour::OnAdoptPopupCompleted(bool isAdopted) {
  ResetPlayerSpeed();
  PlayerData& data = PlayerData::Instance();
  if (isAdopted && _petRemainingSystem) {
    // Set before ShowStayTimer, which would otherwise hide the timer.
    _petStayDuration = GameConfig::TemporaryPetDuration();
    data.SetPetRemainTime(_petStayDuration);
    ShowStayTimer();
  }
  data.SetIsPetAdopted(isAdopted);
  _isOnChase = _isAdopted = isAdopted;
  _onTheMove = false;
  if (isAdopted) {
    if (const PlayerController* player = PlayerController::Find()) Face(player->GetTransform().Position());
  } else {
    _abandoned = true;
    _playTime = 0;
    StartCountDown();
  }
}

void PetBehaviour::ChangeAnimation(PetAnims anim) {
  // Update asks for a state every frame; without this check the animation would start over each
  // time.
  if (anim == _currentAnim) return;
  _currentAnim = anim;
  engine::Animator* animator = _petAnimator.Get();
  if (animator == nullptr || !animator->GetGameObject().ActiveInHierarchy()) return;
  switch (anim) {
    case PetAnims::Idle_A: animator->Play(kIdleHash); break;
    case PetAnims::Run: animator->Play(kRunHash); break;
    case PetAnims::Sit: animator->Play(kSitHash); break;
    default: animator->Play(ToString(anim)); break;
  }
}

void PetBehaviour::ChangeExpression(PetExpressions expression) {
  if (expression == _currentExpression) return;
  _currentExpression = expression;
  if (engine::Animator* animator = _petAnimator.Get();
      animator != nullptr && animator->GetGameObject().ActiveInHierarchy())
    animator->Play(ToString(expression));
}

void PetBehaviour::Sit() {
  _isOnChase = false;
  ChangeAnimation(PetAnims::Sit);
}

void PetBehaviour::Follow() { _isOnChase = true; }

}  // namespace airport
