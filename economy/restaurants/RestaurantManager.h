// A restaurant: takes diverted passengers onto its standing slots and moves them, as customers,
// from a cash desk to a kitchen to a table; its authority on staff and on dirty tables.
#pragma once

#include <string>
#include <vector>

#include "airport/stages/BuildingManager.h"
#include "economy/hiring/HireSite.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

class CashDeskController;
class KitchenController;
class RestaurantController;
class RestaurantCustomerBehaviour;
class RestaurantInventoryController;
class TableController;

/// Three keyed routines, one per station, pass every 0.1 s of scaled time, each over the stations
/// of its kind that were open when its list was last taken (rebuilt every five passes): the first
/// puts the first waiting customer into a cash desk with a free back slot after 0.5 to 1 s of real
/// time; the second puts a paid customer into a kitchen with a free back slot; the third seats a
/// fed customer at a table with an available seat. The stations serve their own queues.
class RestaurantManager final : public BuildingManager, public HireSite {
  ENGINE_COMPONENT(RestaurantManager, "RestaurantManager")

 public:
  RestaurantManager() = default;
  RestaurantManager(const RestaurantManager& other);
  using HireSite::CanHireEmployeeBuildings;

  /// The restaurant building is open.
  [[nodiscard]] bool IsRestaurantActive() const;
  /// Some standing slot is free and the restaurant can serve: it has an open cash desk, kitchen
  /// and table (a customer taken in before that would wait for good, no patience running).
  [[nodiscard]] bool IsThereAvailablePlaceInRestaurant() const;
  /// The restaurant has an open cash desk, kitchen and table.
  [[nodiscard]] bool CanServeCustomers() const;
  [[nodiscard]] bool IsThereAvailablePlaceInKitchens() const;
  [[nodiscard]] bool IsThereAvailablePlaceInTables() const;
  [[nodiscard]] bool IsThereAvailablePlaceInCashDesks() const;

  void RegisterPassenger(PassengerController& passenger) override;
  void RemovePassenger(PassengerController& passenger) override;
  void Dispose() override;
  void TransferPassengerToNextRestaurantStage(RestaurantCustomerBehaviour& customer);
  void RegisterToAnyQueue(BuildingControllerBase& building, RestaurantCustomerBehaviour& customer,
                          std::optional<IndexVector3Pair> availablePointOnActiveBuildingsQueue);

  /// Fewer tables with a cleaner than open tables, and fewer than 3.
  [[nodiscard]] bool CanHireJanitor() const;
  [[nodiscard]] EmployeeType GetEmployeeNeededType(RestaurantType restaurantType) const;
  /// No building of this restaurant can take a worker of that role any more.
  [[nodiscard]] bool CanHireEmployee(EmployeeType employeeType) const;
  /// The first building that can take a worker of that role; null when none (or a foreign role).
  [[nodiscard]] BuildingControllerBase* CanHireEmployeeBuildings(RestaurantType restaurantType,
                                                                 EmployeeType employeeType) const;
  /// Hiring: the building of this restaurant's own kind that takes a worker of `role`, if any.
  [[nodiscard]] std::vector<BuildingControllerBase*> CanHireEmployeeBuildings(EmployeeType role) override;
  [[nodiscard]] int GetNumberOfEmployeeCountOnRestaurant() const;
  /// The nearest dirty table to `from` (list order without a position); null when none.
  [[nodiscard]] TableController* TryGetDirtyTable(const engine::Vector3* from = nullptr) const;

  /// The customers taken in and not yet removed, in arrival order.
  [[nodiscard]] std::vector<RestaurantCustomerBehaviour*> RestaurantCustomers() const;
  [[nodiscard]] const std::vector<engine::Handle<KitchenController>>& KitchenControllers() const {
    return _kitchenControllers;
  }
  [[nodiscard]] const std::vector<engine::Handle<CashDeskController>>& CashDeskControllers() const {
    return _cashDeskControllers;
  }
  [[nodiscard]] const std::vector<engine::Handle<TableController>>& TableControllers() const {
    return _tableControllers;
  }
  [[nodiscard]] RestaurantInventoryController* GetRestaurantInventoryController() const;
  [[nodiscard]] RestaurantController* GetRestaurantController() const;
  [[nodiscard]] RestaurantType GetRestaurantType() const { return _restaurantType; }
  [[nodiscard]] RestaurantBubbleType GetRestaurantBubbleType() const { return _restaurantBubbleType; }

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  RestaurantType _restaurantType = RestaurantType::None;
  RestaurantBubbleType _restaurantBubbleType = RestaurantBubbleType::Burger;

 protected:
  /// The base queue routine serves no restaurant station.
  [[nodiscard]] bool PassesBuildingFilter(const BuildingControllerBase&) const override { return false; }
  [[nodiscard]] bool UsesWaitingArea() const override { return false; }

 private:
  static engine::Routine CashDeskRoutine(engine::Handle<RestaurantManager> self);
  static engine::Routine KitchenRoutine(engine::Handle<RestaurantManager> self);
  static engine::Routine TableRoutine(engine::Handle<RestaurantManager> self);
  template <class Station>
  [[nodiscard]] static std::vector<engine::Handle<Station>> Activated(
      const std::vector<engine::Handle<Station>>& stations);
  template <class Pred>
  [[nodiscard]] std::vector<RestaurantCustomerBehaviour*> Customers(Pred pred) const;
  [[nodiscard]] static bool HasWorker(const BuildingControllerBase& building);

  struct Customer {
    engine::Handle<RestaurantCustomerBehaviour> customer;
    engine::ScopedConnection patience;
  };
  std::vector<Customer> _restaurantCustomers;
  std::string _checkAvailablePlaceInCashDeskRoutineKey;
  std::string _checkAvailablePlaceInKitchenRoutineKey;
  std::string _checkAvailablePlaceInTableRoutineKey;
  std::vector<engine::Handle<KitchenController>> _kitchenControllers;
  std::vector<engine::Handle<CashDeskController>> _cashDeskControllers;
  std::vector<engine::Handle<TableController>> _tableControllers;
  engine::Handle<RestaurantInventoryController> _restaurantInventoryController;
  engine::Handle<RestaurantController> _restaurantController;
};

}  // namespace airport
