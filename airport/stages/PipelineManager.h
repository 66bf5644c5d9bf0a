// The stage pipeline: hands served passengers from one stage manager to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "airport/stages/StageType.h"
#include "characters/tickets/CollectibleType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class BuildingControllerBase;
class BuildingManager;
class PassengerController;
class ZoneChangeTriggerManager;
class RestaurantManager;
class StoreManager;
class VendingMachineManager;

/// What a hand-over after a stage draws: r in [0, 100], both ends included; a roll exactly on a
/// bound diverts nowhere.
enum class Diversion : std::int32_t { None = 0, Restaurant, VendingMachine, FreeShop, ClothingStore };

/// The managers are those active below the pipeline when it is created, in hierarchy order; the
/// first manager of a stage is used. A diverted passenger keeps its stage: the restaurant, store or
/// vending machine hands it back through TransferPassengerToNextStage, which draws again.
class PipelineManager final : public SingletonBehaviour<PipelineManager> {
  ENGINE_COMPONENT(PipelineManager, "PipelineManager")

 public:
  /// The share of opened buildings passed the threshold and the next airport may open.
  engine::Event<> NextAirportUnlocked;

  /// Hands a served passenger on; the caller has seen a free standing slot at the next stage.
  void TransferPassengerToNextStage(PassengerController& passenger);
  /// The manager of the stage after the passenger's; null when there is none.
  [[nodiscard]] BuildingManager* GetPassengerNextStage(const PassengerController& passenger) const;
  [[nodiscard]] BuildingManager* FirstManagerOf(StageType stage) const;
  /// The percentage of counted buildings that are open (0 when none counts); raises
  /// NextAirportUnlocked when it is strictly above the threshold, new airports are on and the
  /// travel pad's dependent building (when the level sets one) is open.
  float CalculateAirportUnlockedPercentage();
  /// Exactly, in integers: opened x 100 > threshold x total (never with no counted building).
  [[nodiscard]] static bool IsAboveThreshold(std::int32_t opened, std::int32_t total, std::int32_t thresholdPercent);
  /// The diversion of a hand-over after `stage` for the roll `r`.
  [[nodiscard]] static Diversion DiversionFor(StageType stage, float r);
  [[nodiscard]] static StageType NextStage(StageType stage);
  /// Puts this airport's saved staff back into their buildings (3.5 s after the start): stage
  /// and shuttle staff into the first opened building of their role without staff, restaurant and
  /// store staff into the first building their site offers; a saved member no building takes is
  /// not spawned (its record stays). Converts the older save first (UpdateEmployeeList).
  void AssignEmployeesToBuildings();
  /// With no per-airport hire record, every older record becomes one of the first airport.
  static void UpdateEmployeeList();

  [[nodiscard]] const std::vector<engine::Handle<BuildingManager>>& BuildingManagers() const {
    return _buildingManagers;
  }
  [[nodiscard]] const std::vector<engine::Handle<BuildingControllerBase>>& BuildingControllerBases() const {
    return _buildingControllerBases;
  }
  /// The restaurant managers active in the loaded scenes when the pipeline was created.
  [[nodiscard]] const std::vector<engine::Handle<RestaurantManager>>& RestaurantManagers() const {
    return _restaurantManagers;
  }
  /// Every store manager of the loaded scenes when the pipeline was created, active or not.
  [[nodiscard]] const std::vector<engine::Handle<StoreManager>>& StoreManagers() const { return _storeManagers; }
  /// Every vending-machine manager of the loaded scenes when the pipeline was created, active or not.
  [[nodiscard]] const std::vector<engine::Handle<VendingMachineManager>>& VendingMachineManagers() const {
    return _vendingMachineManagers;
  }

  void Start() override;

 protected:
  void OnAwake() override;

 private:
  /// The draw of a hand-over; true when the passenger was diverted.
  bool TryHandleCustomers(StageType currentStage, PassengerController& passenger);
  /// Offers the open restaurants that can serve and have a free standing slot to a hungry passenger.
  bool TryHandleRestaurantCustomers(PassengerController& passenger, StageType stage);
  /// Offers the open stores of `storeType` that can serve and have a free standing slot to a
  /// passenger that has not shopped yet.
  bool TryHandleStoreCustomers(PassengerController& passenger, StageType stage, StoreType storeType);
  bool TryHandleVendingMachineCustomers(PassengerController& passenger, StageType stage);
  /// The one way into commerce: the stage's manager lets the passenger go and one of `offered`,
  /// drawn uniformly, takes it in. False, changing nothing, when nothing is offered.
  bool DivertToOne(StageType stage, PassengerController& passenger,
                   const std::vector<std::function<void(PassengerController&)>>& offered);

  std::vector<engine::Handle<BuildingManager>> _buildingManagers;
  std::vector<engine::Handle<BuildingControllerBase>> _buildingControllerBases;
  /// The level's travel-pad manager (none without a pad): its dependent building must be open.
  engine::Handle<ZoneChangeTriggerManager> _zoneChangeTriggerManager;
  std::vector<engine::Handle<RestaurantManager>> _restaurantManagers;
  std::vector<engine::Handle<StoreManager>> _storeManagers;
  std::vector<engine::Handle<VendingMachineManager>> _vendingMachineManagers;
};

}  // namespace airport
