// One store (free shop or clothing store): takes diverted passengers in and walks them from its
// standing slots to a shelf and from the shelf to a cash desk.
#pragma once

#include <string>
#include <vector>

#include "airport/stages/BuildingManager.h"
#include "characters/tickets/CollectibleType.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

/// Placed at the root of the store with the store building on the same object and the shelves,
/// cash desks and warehouse shelves below. Two routines run every frame from the start to the
/// disposal: one puts standing customers into the queue of a shelf whose back slot is free (the
/// fullest shelf first), one puts customers holding a good into a cash-desk queue (the shortest
/// first); their lists of opened shelves and desks are rebuilt every fifth pass. The stage
/// routines of the base never run for a store.
class StoreManager final : public BuildingManager {
  ENGINE_COMPONENT(StoreManager, "StoreManager")

 public:
  StoreManager() = default;
  StoreManager(const StoreManager& other);

  /// The store building exists and is bought.
  [[nodiscard]] bool IsStoreActive() const;
  /// The store can serve a customer from start to end: an opened shelf and an opened cash desk.
  /// The pipeline diverts no one into a store that cannot, so no customer waits there for good.
  [[nodiscard]] bool CanServe() const;
  /// Takes a diverted passenger in: it has shopped from now on and walks to the first free
  /// standing slot; with none it is not taken in.
  void RegisterPassenger(PassengerController& passenger) override;
  /// Drops the passenger from the store (also on its patience event).
  void RemovePassenger(PassengerController& passenger) override;
  /// The cash desk has been paid by the customer.
  void RemoveCustomerFromStore(StoreCustomerBehaviour& customer);
  /// The customer took its good at a shelf and may go to a cash desk.
  void TransferPassengerToNextStoreStage(StoreCustomerBehaviour& customer);
  /// Some cash desk's queue has a free slot in its availability list.
  [[nodiscard]] bool IsThereAvailablePlaceInCashDesks() const;

  /// Fewer staffed shelves than opened ones, and fewer than 3.
  [[nodiscard]] bool CanHireShelfEmployee() const;
  /// The role the store needs next (a desk wins over a shelf); None when it needs nobody.
  [[nodiscard]] EmployeeType GetEmployeeNeededType(StoreType storeType) const;
  /// The building that should get a new member of staff of `employeeType`; null when none.
  [[nodiscard]] BuildingControllerBase* CanHireEmployeeBuildings(StoreType storeType, EmployeeType employeeType) const;
  /// Shelves plus cash desks with a member of staff assigned.
  [[nodiscard]] int GetNumberOfEmployeeCountOnRestaurant() const;
  /// The first opened shelf with room and no restocking under way; with `wanderEmployee` given the
  /// shelves are taken nearest to it first (straight line).
  bool TryGetStockOutShelf(ShelfController*& shelf, const engine::Component* wanderEmployee = nullptr) const;

  void Dispose() override;

  [[nodiscard]] StoreController* GetStoreController() const { return _storeController.Get(); }
  [[nodiscard]] std::vector<ShelfController*> ShelfControllers() const;
  [[nodiscard]] std::vector<StoreCashDeskController*> CashDeskControllers() const;
  [[nodiscard]] std::vector<StoreWarehouseShelfController*> Storages() const;
  [[nodiscard]] StoreType GetStoreType() const { return _storeType; }
  /// The customers in order of arrival.
  [[nodiscard]] std::vector<StoreCustomerBehaviour*> StoreCustomers() const;

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  StoreType _storeType = StoreType::Cloth;

 protected:
  [[nodiscard]] bool PassesBuildingFilter(const BuildingControllerBase& building) const override;
  /// A store seats nobody: its customers stand, queue at the shelves and pay.
  [[nodiscard]] bool UsesWaitingArea() const override { return false; }

 private:
  struct Customer {
    engine::Handle<StoreCustomerBehaviour> customer;
    engine::ScopedConnection patience;
  };
  static engine::Routine CheckAvailablePlaceShelfRoutine(engine::Handle<StoreManager> self);
  static engine::Routine CheckAvailablePlaceInCashDeskRoutine(engine::Handle<StoreManager> self);
  /// Puts the customer into the building's queue when the queue takes it.
  bool PutIntoQueue(BuildingControllerBase& building, StoreCustomerBehaviour& customer);
  /// The first shot of a customer sent on: the tutorial camera, once per player.
  static void ShowFirstCustomer(StoreCustomerBehaviour& customer);
  [[nodiscard]] std::vector<StoreCustomerBehaviour*> Candidates(bool forCashDesk) const;

  std::string _checkAvailablePlaceShelfRoutineKey;
  std::string _checkAvailablePlaceInCashDeskRoutineKey;
  std::vector<Customer> _storeCustomers;
  engine::Handle<StoreController> _storeController;
  std::vector<engine::Handle<ShelfController>> _shelfControllers;
  std::vector<engine::Handle<StoreCashDeskController>> _cashDeskControllers;
  std::vector<engine::Handle<StoreWarehouseShelfController>> _storages;
};

}  // namespace airport
