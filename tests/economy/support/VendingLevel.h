// The loop level with a group of vending machines after check-in: standing slots and machines
// of three slots each (coke, coke, coffee), with ticket piles and queues.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/vending/VendingMachineManager.h"
#include "tests/airport/support/LoopLevel.h"

namespace airport::test {

// Builds a loop level that contains a group of vending machines, for tests to drive. The
// constructor hands Make to LoopLevel as a callback, so the group is put together under the
// pipeline object while the loop level itself is being made. Make fills the manager and the
// machine list. After that a test calls BuyMachines to open the machines and Customer to send
// passengers to the manager. The objects belong to the loop level's world, and the raw pointers
// here are good only as long as that level lives.
struct VendingLevelDef {
  int machines = 1;
  int standingSlots = 4;
  StageType stage = StageType::CheckIn;
  std::function<void()> bindStore;
};

class VendingLevel {
 public:
  explicit VendingLevel(VendingLevelDef def = {}) : def_(std::move(def)) {
    LoopLevelDef loopDef;
    loopDef.bindStore = def_.bindStore;
    // The level comes in as a parameter because the loop member is still null while the callback
    // runs inside make_unique.
    loopDef.addUnderPipeline = [this](LoopLevel& l, engine::GameObject& pipelineObject) { Make(l, pipelineObject); };
    // Made in the body, not in the initializer list: Make writes to manager and machines, whose
    // own initializers must have run first or they would wipe the result.
    loop = std::make_unique<LoopLevel>(loopDef);
  }

  /// Grants tickets and buys every machine.
  bool BuyMachines() {
    AutoSaveManager::GainAndSave(1'000'000);
    bool ok = true;
    // Buy stands on the left of && so that a failed purchase does not stop the later machines from
    // being bought.
    for (VendingMachineController* m : machines) ok = LoopLevel::Buy(*m) && ok;
    return ok;
  }
  /// A pooled passenger leaving the manager's stage, taken in by the manager.
  PassengerController& Customer() {
    PassengerController& p = loop->cw->SpawnPassenger();
    p.SetCurrentStage(def_.stage);
    manager->RegisterPassenger(p);
    return p;
  }

  std::unique_ptr<LoopLevel> loop;
  VendingMachineManager* manager = nullptr;
  std::vector<VendingMachineController*> machines;

 private:
  using GameObject = engine::GameObject;
  using Vector3 = engine::Vector3;

  void Make(LoopLevel& l, GameObject& pipelineObject) {
    engine::World& w = l.cw->world();
    GameObject& go = w.CreateGameObject("Vending", &pipelineObject.GetTransform());
    // The group stays inactive until the end of Make, so that it goes active with its stands,
    // machines and slots already wired.
    go.SetActive(false);
    GameObject& standing = w.CreateGameObject("Standing", &go.GetTransform());
    GameObject& area = w.CreateGameObject("Area", &standing.GetTransform());
    std::vector<engine::Handle<StandingBehaviour>> stands;
    for (int i = 0; i < def_.standingSlots; ++i) {
      GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      // The stands form a row along x, one unit apart: four of them stand at 30.5, 31.5, 32.5 and
      // 33.5.
      s.GetTransform().SetPosition(Vector3{30.5f + static_cast<float>(i), 0, 6.5f});
      stands.emplace_back(s.AddComponent<StandingBehaviour>());
    }
    area.AddComponent<StandingArea>().SetStands(std::move(stands));
    auto& standingManager = standing.AddComponent<StandingAreaManager>();
    manager = &go.AddComponent<VendingMachineManager>();
    manager->_standingAreaManager = standingManager;
    manager->_stageType = def_.stage;
    for (int i = 0; i < def_.machines; ++i) {
      // Machine 1, for example, gets the id "vending-1", the number 2 and the x position 33.
      auto& machine = l.MakeBuilding<VendingMachineController>(*manager, "vending-" + std::to_string(i),
                                                               BuildingType::VendingMachine, i + 1,
                                                               30.0f + 3.0f * static_cast<float>(i), 10.0f);
      // The order matters to the tests: slots empty from the last one, so the coffee goes first.
      const ProductType products[] = {ProductType::Coke, ProductType::Coke, ProductType::Coffee};
      for (ProductType product : products) {
        GameObject& slot = w.CreateGameObject("Slot", &machine.GetTransform());
        slot.AddComponent<engine::MeshRenderer>();
        auto& controller = slot.AddComponent<VendingMachineSlotController>();
        controller.productType = product;
        machine._vendingMachineSlots.emplace_back(controller);
      }
      machines.push_back(&machine);
    }
    go.SetActive(true);
  }

  VendingLevelDef def_;
};

}  // namespace airport::test
