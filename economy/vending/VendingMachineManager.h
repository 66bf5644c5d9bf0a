// A group of vending machines after one stage: parks diverted hungry passengers on its standing
// slots and sends them, after a short random wait, into the queue of a machine.
#pragma once

#include <string>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/StageType.h"
#include "airport/stages/StandingAreaManager.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/vending/VendingMachineController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class PassengerController;

/// The whole feature is off unless `GameConfig.VendingMachineEnabled`: 0.1 s of real time after
/// the manager starts, with the switch off every machine's object is switched off and the
/// manager's routine never runs; with it on the routine runs for the level's life.
class VendingMachineManager final : public engine::Component {
  ENGINE_COMPONENT(VendingMachineManager, "VendingMachineManager")

 public:
  VendingMachineManager() = default;
  VendingMachineManager(const VendingMachineManager& other)
      : engine::Component(other), _standingAreaManager(other._standingAreaManager), _stageType(other._stageType) {}

  /// The switch is on, an opened machine is shown, and a standing slot is free. With the switch
  /// off no passenger is offered to hidden machines (they would never be served).
  [[nodiscard]] bool IsThereAvailablePlaceInVendingMachine() const;
  /// Takes a diverted passenger onto the first free standing slot; none free: not taken.
  void RegisterPassenger(PassengerController& passengerController);
  /// Offers the customer to the machine's queue; refused, nothing changes.
  void RegisterToAnyQueue(BuildingControllerBase& building, RestaurantCustomerBehaviour& customerBehaviour,
                          std::optional<IndexVector3Pair> availablePointOnActiveBuildingsQueue);
  void RemoveFromCustomers(RestaurantCustomerBehaviour& customer);
  void Dispose();

  [[nodiscard]] StageType GetStageType() const { return _stageType; }
  [[nodiscard]] std::vector<VendingMachineController*> VendingMachineControllers() const;
  [[nodiscard]] std::vector<RestaurantCustomerBehaviour*> Customers() const;
  [[nodiscard]] StandingAreaManager* GetStandingAreaManager() const { return _standingAreaManager.Get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<StandingAreaManager> _standingAreaManager;
  StageType _stageType = StageType::CheckIn;

 private:
  static engine::Routine CheckAvailablePlaceInVendingMachineRoutine(engine::Handle<VendingMachineManager> self);
  /// Once the queued passenger's agent reports the end of its path, it turns to look at the
  /// machine about the vertical axis over one frame.
  static engine::Routine FaceMachineRoutine(engine::Handle<PassengerController> passenger,
                                            engine::Handle<BuildingControllerBase> machine);

  std::string _checkAvailablePlaceInVendingMachineRoutineKey;
  std::vector<engine::Handle<VendingMachineController>> _vendingMachineControllers;
  std::vector<engine::Handle<RestaurantCustomerBehaviour>> _restaurantCustomers;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
