// The passenger generator of a level: a normal passenger every few seconds to check-in, and the
// points passengers use (spawn, VIP spawn, return).
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class CheckInManager;
class PassengerController;

/// One normal passenger per cycle of `_generationFrequency` seconds plus one frame, registered
/// with the level's check-in manager; generation pauses while check-in has no free standing slot
/// (the manager pauses and resumes it). After each main wait the VIP roll is drawn; VIPs come
/// only with a shuttle manager and an opened VIP building, which this level has not.
/// A point missing from the content reads as the generator's own position.
class PassengerGenerator final : public SingletonBehaviour<PassengerGenerator> {
  ENGINE_COMPONENT(PassengerGenerator, "PassengerGenerator")

 public:
  [[nodiscard]] engine::GameObject* PassengerPrefab() const { return _passengerPrefab.Get(); }
  [[nodiscard]] engine::Vector3 GenerationPoint() const { return PointOf(_generationPoint); }
  [[nodiscard]] engine::Vector3 VipGenerationPoint() const { return PointOf(_vipGenerationPoint); }
  [[nodiscard]] engine::Vector3 ReturnPoint() const { return PointOf(_returnPoint); }
  [[nodiscard]] float GenerationFrequency() const { return _generationFrequency; }

  /// Raised for each normal passenger taken from the pool.
  static inline engine::StaticEvent<> PassengerGenerated;
  static constexpr float BaseVipProbability = 30;

  /// Starts the generation routine once (looking up the level's check-in manager again when the
  /// start found none).
  void StartGeneration();
  void StopGeneration();
  void PauseGeneration() { _isGPRPaused = true; }
  void ContinueGeneration() { _isGPRPaused = false; }
  void PauseVIPGeneration() { _isGVIPPRPaused = true; }
  void ContinueVIPGeneration() { _isGVIPPRPaused = false; }
  [[nodiscard]] bool IsGenerationPaused() const { return _isGPRPaused; }
  [[nodiscard]] float TotalProbability() const { return _totalProbability; }
  /// A normal passenger from the pool at the generation point, registered nowhere.
  PassengerController* GenerateOnePassenger(engine::Vector3 spawnPoint, bool isVIP);
  void Dispose();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _passengerPrefab;
  engine::Handle<engine::GameObject> _generationPoint;
  engine::Handle<engine::GameObject> _vipGenerationPoint;
  engine::Handle<engine::GameObject> _returnPoint;
  float _generationFrequency = 6;

 protected:
  void OnAwake() override;

 private:
  static engine::Routine GeneratePassengerRoutine(engine::Handle<PassengerGenerator> self);
  PassengerController* TakeNormalPassenger();
  void FindCheckInManager();

  float _totalProbability = BaseVipProbability;
  engine::Handle<CheckInManager> _checkInManager;
  std::string _generatePassengerRoutineKey;
  bool _shouldGeneratePassengerRoutineContinue = false;
  bool _isGPRPaused = false;
  bool _isGVIPPRPaused = false;
  engine::ScopedConnection _levelDisposed;

  [[nodiscard]] engine::Vector3 PointOf(const engine::Handle<engine::GameObject>& point) const {
    engine::GameObject* go = point.Get();
    return go != nullptr ? go->GetTransform().Position() : GetTransform().Position();
  }
};

}  // namespace airport
