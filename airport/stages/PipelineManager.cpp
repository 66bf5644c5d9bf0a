/*
 * Routes a passenger leaving a stage either into a restaurant, store or vending machine or on to
 * the next stage's manager. OnAwake gathers managers and buildings into handle lists that the
 * other methods read, skipping entries whose object is gone. TransferPassengerToNextStage rolls
 * first: TryHandleCustomers picks a diversion, the matching handler collects the places that can
 * take the passenger, and DivertToOne moves it to one of them; if nothing takes it, the stage
 * advances. Start schedules the first unlocked-share calculation and the return of saved staff.
 */
#include "airport/stages/PipelineManager.h"

#include <algorithm>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/BuildingManager.h"
#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "economy/records/RemoteTunables.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "economy/vending/VendingMachineManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
constexpr float kStartDelay = 3.5f;  // real seconds before the first share is computed
}  // namespace

// Nothing later adds to these lists, so a restaurant inactive now is not considered after it is
// switched on; stores are taken regardless and tested at each hand-over.
void PipelineManager::OnAwake() {
  _zoneChangeTriggerManager = GetWorld().FindObjectOfType<ZoneChangeTriggerManager>(true);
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
  _restaurantManagers.clear();
  // Active in the hierarchy by the objects' own flags, as above.
  auto activeUpward = [](const engine::GameObject& go) {
    // One inactive object anywhere up the parent chain rules the restaurant out.
    for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
      if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
  };
  for (RestaurantManager* m : GetWorld().FindObjectsOfType<RestaurantManager>(true))
    if (activeUpward(m->GetGameObject())) _restaurantManagers.emplace_back(m);
  // A level without restaurants is valid content: noted, not a fault.
  if (_restaurantManagers.empty()) engine::Debug::Log("Restaurant manager not found!");
  _storeManagers.clear();
  for (StoreManager* m : GetWorld().FindObjectsOfType<StoreManager>(true)) _storeManagers.emplace_back(m);
  _vendingMachineManagers.clear();
  for (VendingMachineManager* m : GetWorld().FindObjectsOfType<VendingMachineManager>(true))
    _vendingMachineManagers.emplace_back(m);
  // A level without vending machines is valid content: noted, not a fault.
  if (_vendingMachineManagers.empty()) engine::Debug::Log("Vending Machine manager not found!");
}

void PipelineManager::Start() {
  // A handle, not `this`, goes into the delayed call: the pipeline may be destroyed before the
  // delay ends, and then the call does nothing.
  engine::Handle<PipelineManager> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kStartDelay, [self] {
    PipelineManager* p = self.Get();
    if (p == nullptr) return;
    (void)p->CalculateAirportUnlockedPercentage();
    p->AssignEmployeesToBuildings();
  });
}

// The order is CheckIn, Security, LandingGate, None. A passenger whose stage is None starts at
// CheckIn.
StageType PipelineManager::NextStage(StageType stage) {
  switch (stage) {
    case StageType::CheckIn: return StageType::Security;
    case StageType::Security: return StageType::LandingGate;
    case StageType::LandingGate: return StageType::None;
    case StageType::None: break;
  }
  return StageType::CheckIn;
}

// A manager that has been destroyed is skipped, so the next one of the same stage takes over; null
// means the stage has none left.
BuildingManager* PipelineManager::FirstManagerOf(StageType stage) const {
  for (const auto& h : _buildingManagers)
    if (BuildingManager* m = h.Get(); m != nullptr && m->GetStageType() == stage) return m;
  return nullptr;
}

BuildingManager* PipelineManager::GetPassengerNextStage(const PassengerController& passenger) const {
  return FirstManagerOf(NextStage(passenger.currentStage()));
}

// The bounds are strict on both sides: at Security a roll of 25 fails `r < 25` and `r > 25` alike
// and ends as None, while 24.9 gives FreeShop and 25.1 ClothingStore. LandingGate has no ranges
// and never diverts.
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

// True means the passenger has already been moved. A drawn diversion can still fail, when the
// passenger does not want it or no place is free; no second kind is tried then, and the caller
// advances the stage.
bool PipelineManager::TryHandleCustomers(StageType currentStage, PassengerController& passenger) {
  float r = GetWorld().Rng().Range(0.0f, 100.0f);
  // Until the first restaurant customer has been shown, every check-in hand-over tries a restaurant.
  if (currentStage == StageType::CheckIn && !PlayerData::Instance().FirstCustomerShown() &&
      std::ranges::any_of(_restaurantManagers,
                          [](const auto& h) { return h.Get() != nullptr && h.Get()->IsRestaurantActive(); }))
    r = 20;
  // The forced 20 lies between 0 and 40, so DiversionFor answers Restaurant at check-in; hunger
  // and free places are still checked by the handler.
  switch (DiversionFor(currentStage, r)) {
    case Diversion::Restaurant: return TryHandleRestaurantCustomers(passenger, currentStage);
    case Diversion::VendingMachine: return TryHandleVendingMachineCustomers(passenger, currentStage);
    case Diversion::FreeShop: return TryHandleStoreCustomers(passenger, currentStage, StoreType::FreeShop);
    case Diversion::ClothingStore: return TryHandleStoreCustomers(passenger, currentStage, StoreType::Cloth);
    case Diversion::None: break;
  }
  return false;
}

bool PipelineManager::DivertToOne(StageType stage, PassengerController& passenger,
                                  const std::vector<std::function<void(PassengerController&)>>& offered) {
  // Tested before the removal: a false return must leave the passenger where it was, because
  // TransferPassengerToNextStage then carries on with it.
  if (offered.empty()) return false;
  // The passenger leaves the stage's manager before the chosen place takes it in, so the two do
  // not hold it together.
  if (BuildingManager* from = FirstManagerOf(stage)) from->RemovePassenger(passenger);
  const int chosen = GetWorld().Rng().Range(0, static_cast<int>(offered.size()));
  offered[static_cast<std::size_t>(chosen)](passenger);
  return true;
}

// A passenger without the restaurant component counts as not hungry. Each suitable restaurant
// becomes one callback, so DivertToOne can pick among them without knowing their type.
bool PipelineManager::TryHandleRestaurantCustomers(PassengerController& passenger, StageType stage) {
  const RestaurantCustomerBehaviour* customer = passenger.GetRestaurantCustomerBehaviour();
  if (customer == nullptr || !customer->IsHungry()) return false;
  std::vector<std::function<void(PassengerController&)>> offered;
  for (const auto& h : _restaurantManagers) {
    RestaurantManager* restaurant = h.Get();
    if (restaurant == nullptr || !restaurant->IsRestaurantActive() || !restaurant->IsThereAvailablePlaceInRestaurant())
      continue;
    engine::Handle<RestaurantManager> target = restaurant;
    offered.emplace_back([target](PassengerController& p) {
      RestaurantManager* m = target.Get();
      if (m == nullptr) return;
      m->RegisterPassenger(p);
      if (RestaurantCustomerBehaviour* c = p.GetRestaurantCustomerBehaviour())
        if (CustomerBubbleBehaviour* bubble = c->GetCustomerBubbleBehaviour())
          bubble->EnableRestaurantCustomerBubble(m->GetRestaurantBubbleType());
    });
  }
  return DivertToOne(stage, passenger, offered);
}

bool PipelineManager::TryHandleVendingMachineCustomers(PassengerController& passenger, StageType stage) {
  const RestaurantCustomerBehaviour* customer = passenger.GetRestaurantCustomerBehaviour();
  if (customer == nullptr || !customer->IsHungry()) return false;
  std::vector<std::function<void(PassengerController&)>> offered;
  for (const auto& h : _vendingMachineManagers) {
    VendingMachineManager* vending = h.Get();
    // Machines are bound to a stage: at Security only those set to Security are offered, although
    // the list itself is not split by stage.
    if (vending == nullptr || vending->GetStageType() != stage || !vending->IsThereAvailablePlaceInVendingMachine())
      continue;
    engine::Handle<VendingMachineManager> target = vending;
    offered.emplace_back([target](PassengerController& p) {
      if (VendingMachineManager* m = target.Get()) m->RegisterPassenger(p);
    });
  }
  return DivertToOne(stage, passenger, offered);
}

bool PipelineManager::TryHandleStoreCustomers(PassengerController& passenger, StageType stage, StoreType storeType) {
  const StoreCustomerBehaviour* customer = passenger.GetComponent<StoreCustomerBehaviour>();
  if (customer == nullptr || customer->IsShopDone) return false;
  std::vector<std::function<void(PassengerController&)>> offered;
  for (const auto& h : _storeManagers) {
    StoreManager* store = h.Get();
    // Activity and free places are read at each hand-over, so a store opened after OnAwake is
    // offered without rebuilding the list.
    if (store == nullptr || store->GetStoreType() != storeType || !store->IsStoreActive() || !store->CanServe() ||
        !store->IsTherePlaceInStandingArea())
      continue;
    engine::Handle<StoreManager> target = store;
    offered.emplace_back([target, storeType](PassengerController& p) {
      StoreManager* m = target.Get();
      if (m == nullptr) return;
      m->RegisterPassenger(p);
      if (auto* shopper = p.GetComponent<StoreCustomerBehaviour>())
        if (CustomerBubbleBehaviour* bubble = shopper->GetCustomerBubbleBehaviour())
          bubble->EnableStoreCustomerBubble(storeType);
    });
  }
  return DivertToOne(stage, passenger, offered);
}

void PipelineManager::TransferPassengerToNextStage(PassengerController& passenger) {
  const StageType current = passenger.currentStage();
  // A diverted passenger was already taken out of its stage by DivertToOne; going on would also
  // register it with the next one.
  if (TryHandleCustomers(current, passenger)) return;
  const StageType next = NextStage(current);
  passenger.SetCurrentStage(next);
  // Uses the stage saved above, since the passenger already carries the new one. After LandingGate
  // the next stage is None, and without a manager for None the passenger is only released.
  if (BuildingManager* from = FirstManagerOf(current)) from->RemovePassenger(passenger);
  if (BuildingManager* to = FirstManagerOf(next)) to->RegisterPassenger(passenger);
}

// Cross-multiplied to avoid rounding, and in 64 bits so that large counts cannot overflow. With 5
// buildings and a threshold of 80, 4 opened give 400 > 400, which is false; 5 give 500 > 400,
// which is true.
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
  // Only reported to the caller; the threshold decision below uses the integer counts.
  const float percentage = total > 0 ? static_cast<float>(opened) / static_cast<float>(total) * 100.0f : 0.0f;
  const std::int32_t threshold = RemoteTunables::SaneInt(GameConfig::AirportUnlockThreshold(), 0, 100);
  // Looked up again while none is known: a pad manager made after the pipeline still counts.
  if (_zoneChangeTriggerManager.Get() == nullptr)
    _zoneChangeTriggerManager = GetWorld().FindObjectOfType<ZoneChangeTriggerManager>(true);
  const ZoneChangeTriggerManager* pads = _zoneChangeTriggerManager.Get();
  const BuildingControllerBase* dependent = pads != nullptr ? pads->DependentBuilding() : nullptr;
  const bool padReady = dependent == nullptr || dependent->IsActivated;
  // No earlier raise is remembered: each call that finds the conditions met raises the event
  // again.
  if (IsAboveThreshold(opened, total, threshold) && GameConfig::NewAirportsEnabled().Value() && padReady &&
      NextAirportUnlocked.HasSubscribers())
    NextAirportUnlocked.Raise();
  return percentage;
}

}  // namespace airport
