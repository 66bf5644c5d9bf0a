// A vending machine: serves the front of its queue by itself from its item slots and refills them
// all once it is empty.
#pragma once

#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "economy/vending/VendingMachineSlotController.h"

namespace airport {

class VendingMachineManager;

/// Serving: the front customer waits until a slot is full, takes the item of the last full slot,
/// pays two tickets into the pile, waits until the next stage has a free standing slot, leaves
/// the queue fed and goes back to the pipeline; the machine rests 1 s. Restocking: a machine
/// with no full slot refills every slot `GameConfig.VendingMachineRestockTime` seconds after it
/// ran out. Both routines run from the start for the level's life, opened or not.
class VendingMachineController final : public BuildingControllerBase {
  ENGINE_COMPONENT(VendingMachineController, "VendingMachineController")

 public:
  VendingMachineController() = default;
  VendingMachineController(const VendingMachineController& other);

  void Initialize(bool currentStatus) override;
  [[nodiscard]] bool IsThereStock() const;
  /// Empties the last full slot; the customer holds its product. Only with stock.
  void TakeItem(PassengerController& passengerController);
  void RestockMachine();
  /// Counts `interval` seconds off; at 0 or less restocks and starts the count again.
  void UpdateRestockTimer(float interval);
  void Dispose() override;

  [[nodiscard]] std::vector<VendingMachineSlotController*> VendingMachineSlots() const;
  [[nodiscard]] VendingMachineManager* GetVendingMachineManager() const { return _vendingMachineManager; }
  /// The restock wait in seconds: the remote value held to 1..3600.
  [[nodiscard]] static float RestockSeconds();

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<VendingMachineSlotController>> _vendingMachineSlots;

 private:
  static engine::Routine VendingMachineRoutine(engine::Handle<VendingMachineController> self);
  static engine::Routine VendingMachineRestockRoutine(engine::Handle<VendingMachineController> self);
  void InitializeSlots();

  VendingMachineManager* _vendingMachineManager = nullptr;
  float _machineRestockCounter = 0;
  std::string _vendingMachineRoutineKey;
  std::string _vendingMachineRestockRoutineKey;
};

}  // namespace airport
