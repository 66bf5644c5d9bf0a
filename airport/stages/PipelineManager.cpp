#include "airport/stages/PipelineManager.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/BuildingManager.h"
#include "characters/passengers/PassengerController.h"
#include "economy/records/RemoteTunables.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"

namespace airport {

namespace {
constexpr float kStartDelay = 3.5f;  // real seconds before the first share is computed
}  // namespace

void PipelineManager::OnAwake() {
  _buildingManagers.clear();
  // Active managers: taken by their own flag, since the pipeline may be created while its object
  // and children are being activated.
  for (BuildingManager* m : GetGameObject().GetComponentsInChildren<BuildingManager>(true))
    if (m->GetGameObject().ActiveSelf()) _buildingManagers.emplace_back(m);
  if (_buildingManagers.empty()) engine::Debug::LogError("Building Manager not found!");
  _buildingControllerBases.clear();
  for (BuildingControllerBase* b : GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true))
    _buildingControllerBases.emplace_back(b);
  if (_buildingControllerBases.empty()) engine::Debug::LogError("Building Controller not found!");
}

void PipelineManager::Start() {
  engine::Handle<PipelineManager> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartDelay, [self] {
    if (PipelineManager* p = self.Get()) (void)p->CalculateAirportUnlockedPercentage();
  });
}

StageType PipelineManager::NextStage(StageType stage) {
  switch (stage) {
    case StageType::CheckIn: return StageType::Security;
    case StageType::Security: return StageType::LandingGate;
    case StageType::LandingGate: return StageType::None;
    case StageType::None: break;
  }
  return StageType::CheckIn;
}

BuildingManager* PipelineManager::FirstManagerOf(StageType stage) const {
  for (const auto& h : _buildingManagers)
    if (BuildingManager* m = h.Get(); m != nullptr && m->GetStageType() == stage) return m;
  return nullptr;
}

BuildingManager* PipelineManager::GetPassengerNextStage(const PassengerController& passenger) const {
  return FirstManagerOf(NextStage(passenger.currentStage()));
}

Diversion PipelineManager::DiversionFor(StageType stage, float r) {
  if (stage == StageType::Security) {
    if (r > 0 && r < 25) return Diversion::FreeShop;
    if (r > 25 && r < 50) return Diversion::ClothingStore;
    if (r > 50 && r < 80) return Diversion::VendingMachine;
    return Diversion::None;
  }
  if (stage == StageType::CheckIn) {
    if (r > 0 && r < 40) return Diversion::Restaurant;
    if (r > 40 && r < 55) return Diversion::VendingMachine;
  }
  return Diversion::None;
}

bool PipelineManager::TryHandleCustomers(StageType currentStage, PassengerController& passenger) {
  (void)passenger;
  const float r = GetWorld().Rng().Range(0.0f, 100.0f);
  // No restaurant, store or vending machine is offered in this level: every diversion declines.
  (void)DiversionFor(currentStage, r);
  return false;
}

void PipelineManager::TransferPassengerToNextStage(PassengerController& passenger) {
  const StageType current = passenger.currentStage();
  if (TryHandleCustomers(current, passenger)) return;
  const StageType next = NextStage(current);
  passenger.SetCurrentStage(next);
  if (BuildingManager* from = FirstManagerOf(current)) from->RemovePassenger(passenger);
  if (BuildingManager* to = FirstManagerOf(next)) to->RegisterPassenger(passenger);
}

bool PipelineManager::IsAboveThreshold(std::int32_t opened, std::int32_t total, std::int32_t thresholdPercent) {
  if (total <= 0) return false;
  return static_cast<std::int64_t>(opened) * 100 > static_cast<std::int64_t>(thresholdPercent) * total;
}

float PipelineManager::CalculateAirportUnlockedPercentage() {
  std::int32_t total = 0;
  std::int32_t opened = 0;
  for (const auto& h : _buildingControllerBases) {
    const BuildingControllerBase* b = h.Get();
    if (b == nullptr || b->IsFreeBuilding()) continue;
    if (b->GetGameObject().ActiveInHierarchy() && b->IsInUse) ++total;
    if (b->IsActivated) ++opened;
  }
  const float percentage = total > 0 ? static_cast<float>(opened) / static_cast<float>(total) * 100.0f : 0.0f;
  const std::int32_t threshold = RemoteTunables::SaneInt(GameConfig::AirportUnlockThreshold(), 0, 100);
  if (IsAboveThreshold(opened, total, threshold) && GameConfig::NewAirportsEnabled().Value() &&
      NextAirportUnlocked.HasSubscribers())
    NextAirportUnlocked.Raise();
  return percentage;
}

}  // namespace airport
