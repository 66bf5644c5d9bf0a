// The store setup: which switches and airports show the stores, and what it does with the floor,
// the gates in the stores' place and the store floors' walkable region.
#include <gtest/gtest.h>

#include "airport/buildings/CheckInController.h"
#include "airport/game/EnvironmentController.h"
#include "airport/regions/AstarGridManager.h"
#include "economy/stores/StoreInitializeController.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Builds the scene by hand for each row of a table, lets the setup controller wake up and run for
// one step, then compares the results with one expected flag. The static answer, the container and
// the mask must follow that flag, while the region, the gate and the gate building's use must be
// its opposite.
class StoreSetupTest : public test::EconomyTest {};

TEST_F(StoreSetupTest, TheStoresShowOnlyWhenSwitchedOnInAnAirportThatHasThem) {
  struct Case {
    const char* remote;
    bool storeMechanic;
    bool present;
  };
  // With the mechanic present, an empty remote shows the stores and storeEnabled false hides them,
  // unless newAirportsEnabled is true. The last row has no mechanic, so the defaults alone are not
  // enough.
  for (const Case c :
       {Case{R"({})", true, true}, Case{R"({"storeEnabled": false})", true, false},
        Case{R"({"storeEnabled": false, "newAirportsEnabled": true})", true, true}, Case{R"({})", false, false}}) {
    SCOPED_TRACE(std::string(c.remote) + (c.storeMechanic ? " with" : " without") + " the Store mechanic");
    Kill();
    DeliverRemote(c.remote);
    engine::World& w = sim().world();
    auto& environment = w.CreateGameObject("Env").AddComponent<EnvironmentController>();
    if (c.storeMechanic) environment._environmentMechanics = {EnvironmentMechanics::Store};
    w.CreateGameObject("Grid").AddComponent<AstarGridManager>();
    engine::GameObject& setupObject = w.CreateGameObject("StoreSetup");
    // Kept inactive until its references are filled in, so the controller does not start up with
    // an empty region, container or gate list.
    setupObject.SetActive(false);
    engine::GameObject& region = w.CreateGameObject("DefaultRegion");
    engine::GameObject& container = w.CreateGameObject("StoreContainer");
    engine::GameObject& gate = w.CreateGameObject("StoreAreaGate");
    auto& gateBuilding = gate.AddComponent<CheckInController>();
    auto& setup = setupObject.AddComponent<StoreInitializeController>();
    setup._defaultRegion = region;
    setup._storeContainer = container;
    setup._gates = {engine::Handle<engine::GameObject>(gate)};
    setupObject.SetActive(true);
    sim().Step();
    EXPECT_EQ(StoreInitializeController::AreStoresPresent(), c.present);
    EXPECT_EQ(container.ActiveSelf(), c.present);
    EXPECT_EQ(region.ActiveSelf(), !c.present);
    EXPECT_EQ(gate.ActiveSelf(), !c.present);
    EXPECT_EQ(gateBuilding.IsInUse, !c.present);
    // The region tag's number is a bit position in the traversible mask, hence the shift before
    // the test.
    const std::int32_t storeFloors = 1 << static_cast<int>(RegionTag::Unlockable2);
    EXPECT_EQ((PlayerData::Instance().TraversibleBitMask() & storeFloors) != 0, c.present);
  }
}

}  // namespace
}  // namespace airport
