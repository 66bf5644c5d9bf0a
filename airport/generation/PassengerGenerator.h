// The passenger generator of a level: a normal passenger every few seconds to check-in, and the
// points passengers use (spawn, VIP spawn, return).
#pragma once

#include <string>

#include "airport/game/AirportZone.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class CheckInManager;
class PassengerController;
class ShutterManager;
class VIPController;

/// One normal passenger per cycle of `_generationFrequency` seconds plus one frame, registered
/// with the level's check-in manager; generation pauses while check-in has no free standing slot
/// (the manager pauses and resumes it). After each main wait the VIP roll is drawn: a VIP comes
/// with the VIP chance when the level has a VIP shuttle queue, its VIP building is open and VIP
/// generation is not paused (the queue pauses it while its standing area is full).
/// A point missing from the content reads as the generator's own position. When it starts it tints
/// the passengers for the airport last played (the first airport in a new game).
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
  static void ResetStatics() { PassengerGenerated.Clear(); }
  static constexpr float BaseVipProbability = 30;
  /// The shared passenger material's properties that ColorPassengers sets.
  static constexpr const char* MainTexture = "_MainTex";
  static constexpr const char* UseEmission = "_UseEmission";
  static constexpr const char* EmissionColor = "_EmissionColor";

  /// Starts the generation routine once (looking up the level's check-in manager again when the
  /// start found none).
  void StartGeneration();
  void StopGeneration();
  void PauseGeneration() { _isGPRPaused = true; }
  void ContinueGeneration() { _isGPRPaused = false; }
  void PauseVIPGeneration() { _isGVIPPRPaused = true; }
  void ContinueVIPGeneration() { _isGVIPPRPaused = false; }
  [[nodiscard]] bool IsGenerationPaused() const { return _isGPRPaused; }
  [[nodiscard]] bool IsVIPGenerationPaused() const { return _isGVIPPRPaused; }
  [[nodiscard]] float TotalProbability() const { return _totalProbability; }
  /// A passenger from the pool, registered nowhere: a VIP at the VIP point when asked and VIPs
  /// can come (a shuttle queue, an open VIP building), else a normal one at the generation point.
  PassengerController* GenerateOnePassenger(engine::Vector3 spawnPoint, bool isVIP);
  /// The VIP chance: 30 % plus 6 % per bought shuttle stop; unchanged without a shuttle queue.
  void CalculateVipProbability();
  /// Tints the shared passenger material (`_passengerMaterial`) for an airport: main texture
  /// offset and scale, emission colour, emission off. Every passenger model changes at once.
  /// Nothing when the content names no material.
  void ColorPassengers(AirportZone zone);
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
  /// The name of the material every passenger model shares.
  std::string _passengerMaterial;

 protected:
  void OnAwake() override;

 private:
  static engine::Routine GeneratePassengerRoutine(engine::Handle<PassengerGenerator> self);
  PassengerController* TakeNormalPassenger();
  PassengerController* TakeVipPassenger(const char* namePrefix);
  [[nodiscard]] bool CanGenerateVip() const;
  void FindCheckInManager();

  float _totalProbability = BaseVipProbability;
  engine::Handle<CheckInManager> _checkInManager;
  engine::Handle<ShutterManager> _shuttleManager;
  engine::Handle<VIPController> _vipController;
  std::string _generatePassengerRoutineKey;
  bool _shouldGeneratePassengerRoutineContinue = false;
  bool _isGPRPaused = false;
  bool _isGVIPPRPaused = false;
  engine::ScopedConnection _levelDisposed;

  [[nodiscard]] engine::Vector3 PointOf(const engine::Handle<engine::GameObject>& point) const {
    engine::GameObject* go = point.Get();
    return go != nullptr ? go->GetTransform().Position() : GetTransform().Position();
  }

  ENGINE_STATIC_RESET(PassengerGenerator, ResetStatics);
};

}  // namespace airport
