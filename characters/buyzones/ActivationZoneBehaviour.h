// A stand-on zone: counts a time down while the player stays in it and says when the time is up.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace airport {

class CharacterControllerBase;

/// When the countdown runs: Free while the screen is not pressed (the player stands still),
/// Pressed while it is pressed; any other value always.
enum class ActivationType : int { Free = 0, Pressed = 1 };

/// On a trigger collider; only the player's trigger counts. An entry while available starts the
/// countdown (one step per frame); at zero it raises ZoneActivaterPropagation then
/// ZoneActivatedPropagation and resets. Leaving raises ZoneTriggerExit and resets; a reset part-way
/// raises ZoneActivationFailedPropagation. After each reset the zone ignores the player for
/// `_reActivationTime` seconds of real time, and a player who stays does not start again: only a
/// new entry does. Switching the zone off ends a countdown without any event.
class ActivationZoneBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ActivationZoneBehaviour, "ActivationZoneBehaviour")

 public:
  ActivationZoneBehaviour() = default;
  ActivationZoneBehaviour(const ActivationZoneBehaviour& other)
      : engine::Component(other),
        _activationType(other._activationType),
        _activationTime(other._activationTime),
        _reActivationTime(other._reActivationTime),
        _activationParticle(other._activationParticle),
        _particleSpawnPoint(other._particleSpawnPoint) {}

  engine::Event<> ZoneActivatedPropagation;
  engine::Event<> ZoneActivationFailedPropagation;
  engine::Event<CharacterControllerBase*> ZoneTriggerExit;
  engine::Event<CharacterControllerBase*> ZoneActivaterPropagation;

  ActivationType _activationType = ActivationType::Free;
  float _activationTime = 0.5f;
  float _reActivationTime = 0.5f;
  /// A buy zone's effect when its building has opened (a template, optional) and where it appears:
  /// at the point's position and rotation, with its local scale.
  engine::Handle<engine::GameObject> _activationParticle;
  engine::Handle<engine::GameObject> _particleSpawnPoint;

  void StartActivation();
  void Reset();
  void Dispose();

  [[nodiscard]] bool IsAvailable() const { return _isAvailable; }
  [[nodiscard]] float RemainTime() const { return _remainTime; }
  [[nodiscard]] CharacterControllerBase* GuestCharacter() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  /// One countdown step; true when the countdown is over.
  bool Tick();
  void StopRoutine();
  void ResetCountdown();

  bool _isAvailable = true;
  float _remainTime = 0;
  std::string _activationRoutineKey;
  engine::Handle<CharacterControllerBase> _guestCharacter;
  engine::Connection _levelDisposed;
  engine::Tween _reActivation;
};

}  // namespace airport
