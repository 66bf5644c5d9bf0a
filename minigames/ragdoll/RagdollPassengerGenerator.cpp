/*
 * Spawns two kinds of passengers and keeps a list of handles for each, so that they can be
 * disposed together. Standing dummies come from a timed routine, which a delayed call in OnAwake
 * or a caller of StartGeneration sets going. Seating passengers are made singly, on request, by
 * GenerateOnePassenger. The routine is known by a key made in OnAwake, and a separate flag tells
 * it whether to go on, so starting and stopping have to keep the key's state and the flag in step.
 */
#include "minigames/ragdoll/RagdollPassengerGenerator.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/InGameController.h"
#include "airport/stages/QueueManager.h"
#include "characters/movement/AIMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

void RagdollPassengerGenerator::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_ragdollPassengerController", _ragdollPassengerController);
  engine::Field(v, "_busQueuePassengerController", _busQueuePassengerController);
  engine::Field(v, "_queueManager", _queueManager);
  engine::Field(v, "_generationPoint", _generationPoint);
  engine::Field(v, "_generationFrequency", _generationFrequency);
}

void RagdollPassengerGenerator::OnAwake() {
  engine::World& world = GetWorld();
  // Routines are looked up by this string, so the GUID keeps two generators from stopping or
  // blocking each other's routine. It must be set before the first IsGenerating call.
  _generatePassengerRoutineKey = "_generatePassengerRoutineKey" + world.NewGuid();
  if (_queueManager.Get() == nullptr) world.GetLog().Info("Queue Manager cannot be nulL!!!! Please give reference");
  if (_ragdollPassengerController.Get() == nullptr)
    world.GetLog().Error("RagdollPassengerGenerator: no seating passenger template is set");
  // The bus stop is the building its queue belongs to.
  if (QueueManager* queue = _queueManager.Get())
    if (auto* busStop = queue->GetGameObject().GetComponentInParent<BuildingControllerBase>(true))
      RagdollBusBuildingControllerBase = *busStop;
  // The generator may be destroyed within the second of delay, so the callback holds a handle and
  // looks it up again. The setting and the bus stop's state are read when the call fires, not
  // here.
  const engine::Handle<RagdollPassengerGenerator> self(*this);
  engine::TweenSystem::Of(world).DelayedCall(1.0f, [self] {
    RagdollPassengerGenerator* generator = self.Get();
    if (generator == nullptr || !GameConfig::ManagementMinigameEnabled().Value()) return;
    const BuildingControllerBase* busStop = generator->RagdollBusBuildingControllerBase.Get();
    if (busStop != nullptr && busStop->IsActivated) generator->StartGeneration();
  });
}

void RagdollPassengerGenerator::OnEnable() {
  InGameController::LevelDisposed.Add(*this, &RagdollPassengerGenerator::Dispose);
}

void RagdollPassengerGenerator::OnDisable() {
  InGameController::LevelDisposed.Remove(*this, &RagdollPassengerGenerator::Dispose);
}

void RagdollPassengerGenerator::Dispose() {
  if (CoroutineController::IsCoroutineRunning(_generatePassengerRoutineKey))
    CoroutineController::StopCoroutine(_generatePassengerRoutineKey);
}

bool RagdollPassengerGenerator::IsGenerating() const {
  return CoroutineController::IsCoroutineRunning(_generatePassengerRoutineKey);
}

void RagdollPassengerGenerator::StartGeneration() {
  if (IsGenerating() || _shouldGeneratePassengerRoutineContinue || !GameConfig::ManagementMinigameEnabled().Value())
    return;
  // Set before the routine starts, because GeneratePassengers reads the flag at the top of its
  // first pass and ends at once if it is false.
  _shouldGeneratePassengerRoutineContinue = true;
  CoroutineController::StartCoroutine(GeneratePassengers(engine::Handle<RagdollPassengerGenerator>(*this)),
                                      _generatePassengerRoutineKey);
}

void RagdollPassengerGenerator::StopGeneration() {
  if (!IsGenerating() || !_shouldGeneratePassengerRoutineContinue) return;
  // StartGeneration refuses to run while this flag is true, so stopping the routine without
  // clearing it would block the next start.
  _shouldGeneratePassengerRoutineContinue = false;
  CoroutineController::StopCoroutine(_generatePassengerRoutineKey);
}

// Static and given a handle rather than `this`, because the routine can outlive the generator
// between two passes. The handle is looked up again after each wait, and a missing generator ends
// the loop.
engine::Routine RagdollPassengerGenerator::GeneratePassengers(engine::Handle<RagdollPassengerGenerator> self) {
  while (true) {
    RagdollPassengerGenerator* generator = self.Get();
    if (generator == nullptr || !generator->_shouldGeneratePassengerRoutineContinue) co_return;
    const QueueManager* queue = generator->_queueManager.Get();
    // A pause or a full queue skips only the spawn while the loop keeps its rhythm. With a
    // frequency of 6, a slot freed 1 s after a pass is filled about 5 s later, and one pass adds
    // at most one dummy.
    if (!generator->_isGPRPaused && queue != nullptr && queue->IsThereAvailablePlace()) generator->SpawnDummy();
    co_yield engine::WaitForSeconds(generator->_generationFrequency);
  }
}

void RagdollPassengerGenerator::SpawnDummy() {
  const BusQueuePassengerController* dummyTemplate = _busQueuePassengerController.Get();
  if (dummyTemplate == nullptr) return;
  engine::World& world = GetWorld();
  const engine::GameObject* point = _generationPoint.Get();
  const engine::Vector3 at = point != nullptr ? point->GetTransform().Position() : GetTransform().Position();
  engine::GameObject& go =
      world.Instantiate(dummyTemplate->GetGameObject(), at, engine::Quaternion::Identity(), &GetTransform());
  auto* dummy = go.GetComponent<BusQueuePassengerController>();
  if (dummy == nullptr) return;
  // Listed before it is set up, so that DisposeBusQueuePassengers can reach it from here on.
  _busQueuePassengers.emplace_back(*dummy);
  // The agent and the mask of walkable areas are set before GoToQueue below, so the walk starts
  // with both in place.
  if (AIMovementController* movement = dummy->Movement()) {
    if (movement->Agent() != nullptr) movement->Agent()->SetEnabled(true);
    movement->SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  }
  go.SetName("Dummy" + world.NewGuid());
  dummy->Initialize(_queueManager.Get());
  dummy->GoToQueue();
}

// Handles of dummies that are already destroyed give null and are skipped. The seats are reset
// even when the list is empty, so calling this and DisposeRagdollPassengers in a row resets them
// twice.
void RagdollPassengerGenerator::DisposeBusQueuePassengers() {
  for (const auto& handle : _busQueuePassengers)
    if (BusQueuePassengerController* dummy = handle.Get()) dummy->Dispose();
  _busQueuePassengers.clear();
  if (VehicleSeatManager* seats = VehicleSeatManager::Instance()) seats->ResetSeats();
}

void RagdollPassengerGenerator::DisposeRagdollPassengers() {
  for (const auto& handle : _ragdollPassengers)
    if (RagdollPassengerController* passenger = handle.Get()) passenger->Dispose();
  _ragdollPassengers.clear();
  if (VehicleSeatManager* seats = VehicleSeatManager::Instance()) seats->ResetSeats();
}

// Returns null for a dummy, without a template, or when the template's copy lacks the controller,
// so callers must check. The result is not theirs to own: the object lives in the world under the
// generator, and the list keeps only a handle.
RagdollPassengerController* RagdollPassengerGenerator::GenerateOnePassenger(engine::Transform& spawnPoint,
                                                                            bool isDummyPassengerForBus) {
  if (isDummyPassengerForBus) return nullptr;
  const RagdollPassengerController* passengerTemplate = _ragdollPassengerController.Get();
  if (passengerTemplate == nullptr) return nullptr;
  engine::World& world = GetWorld();
  engine::GameObject& go = world.Instantiate(passengerTemplate->GetGameObject(), spawnPoint.Position(),
                                             spawnPoint.Rotation(), &GetTransform());
  auto* passenger = go.GetComponent<RagdollPassengerController>();
  if (passenger == nullptr) return nullptr;
  _ragdollPassengers.emplace_back(*passenger);
  // The flag set of a free seat drawn at random: shuffle the free seats and take the last one.
  VehicleSeatType first = VehicleSeatType::Two;
  if (VehicleSeatManager* seats = VehicleSeatManager::Instance()) {
    std::vector<VehicleSeatBehaviour*> free = seats->GetAvailableSeats();
    const int n = static_cast<int>(free.size());
    // Each position i swaps with a random one from i to n - 1, which gives every free seat the
    // same chance of ending up last. With three seats, i = 0 draws from 0 to 2 and i = 1 from 1 to
    // 2, then seat 2 is read. With none or one the loop does not run.
    for (int i = 0; i + 1 < n; ++i)
      std::swap(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(world.Rng().Range(i, n))]);
    if (!free.empty()) first = free.back()->seatType;
  }
  // Has to be set before the passenger's first frame, which narrows these flags to one. Only the
  // flags are copied; the drawn seat is not reserved here.
  passenger->RagdollPassengerSeatType = first;
  go.SetName("RagdollPassenger" + world.NewGuid());
  return passenger;
}

}  // namespace airport
