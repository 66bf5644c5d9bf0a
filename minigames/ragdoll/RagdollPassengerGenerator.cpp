#include "minigames/ragdoll/RagdollPassengerGenerator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "minigames/ragdoll/VehicleSeatManager.h"

namespace airport {

void RagdollPassengerGenerator::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_ragdollPassengerController", _ragdollPassengerController);
  engine::Field(v, "_busQueuePassengerController", _busQueuePassengerController);
  engine::Field(v, "_generationPoint", _generationPoint);
  engine::Field(v, "_generationFrequency", _generationFrequency);
}

void RagdollPassengerGenerator::OnAwake() {
  if (_ragdollPassengerController.Get() == nullptr)
    GetWorld().GetLog().Error("RagdollPassengerGenerator: no seating passenger template is set");
}

void RagdollPassengerGenerator::DisposeBusQueuePassengers() {
  for (const auto& handle : _busQueuePassengers)
    if (BusQueuePassengerController* dummy = handle.Get()) GetWorld().Destroy(dummy->GetGameObject());
  _busQueuePassengers.clear();
  if (VehicleSeatManager* seats = VehicleSeatManager::Instance()) seats->ResetSeats();
}

void RagdollPassengerGenerator::DisposeRagdollPassengers() {
  for (const auto& handle : _ragdollPassengers)
    if (RagdollPassengerController* passenger = handle.Get()) passenger->Dispose();
  _ragdollPassengers.clear();
  if (VehicleSeatManager* seats = VehicleSeatManager::Instance()) seats->ResetSeats();
}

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
    for (int i = 0; i + 1 < n; ++i)
      std::swap(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(world.Rng().Range(i, n))]);
    if (!free.empty()) first = free.back()->seatType;
  }
  passenger->RagdollPassengerSeatType = first;
  go.SetName("RagdollPassenger" + world.NewGuid());
  return passenger;
}

}  // namespace airport
