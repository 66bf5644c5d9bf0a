// The VIP area's setup at level start: which switches and airports show the VIP buildings, what
// happens to their replacements and their staff, and the VIP yard's walkable region.
#include <gtest/gtest.h>

#include <string>

#include "airport/buildings/CheckInController.h"
#include "airport/game/EnvironmentController.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/physics/Collider.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VipBuildingsManager.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

class VipBuildingsManagerTest : public test::EconomyTest {};

TEST_F(VipBuildingsManagerTest, VipBuildingsShowOnlyWhenSwitchedOnInAnAirportWithVips) {
  struct Case {
    const char* remote;
    bool vipMechanic;
    bool on;
  };
  for (const Case c : {Case{R"({})", true, true}, Case{R"({"vipEnabled": false})", true, false},
                       Case{R"({"vipEnabled": false, "newAirportsEnabled": true})", true, true},
                       Case{R"({"vipEnabled": true, "newAirportsEnabled": true})", false, false}}) {
    SCOPED_TRACE(std::string(c.remote) + (c.vipMechanic ? " with" : " without") + " the Vip mechanic");
    Kill();
    DeliverRemote(c.remote);
    engine::World& w = sim().world();
    auto& environment = w.CreateGameObject("Env").AddComponent<EnvironmentController>();
    if (c.vipMechanic) environment._environmentMechanics = {EnvironmentMechanics::Vip};
    // The saved region list outlives the run: close the yard again so each case shows its own opening.
    w.CreateGameObject("Grid").AddComponent<AstarGridManager>().ToggleRegion(RegionTag::Unlockable1, false);
    auto& staff = w.CreateGameObject("Staff").AddComponent<EmployeeManager>();
    engine::GameObject& managerObject = w.CreateGameObject("VIP");
    managerObject.SetActive(false);
    auto& stop = w.CreateGameObject("Stop").AddComponent<ShuttleController>();
    engine::GameObject& replacementObject = w.CreateGameObject("Replacement");
    auto& replacement = replacementObject.AddComponent<CheckInController>();
    replacement.IsEmployeeReadyForWork = true;
    engine::GameObject& clerk = w.CreateGameObject("Clerk", &replacementObject.GetTransform());
    clerk.AddComponent<EmployeeController>();
    const engine::Handle<engine::GameObject> clerkHandle(clerk);
    engine::GameObject& block = w.CreateGameObject("YardBlock");
    block.AddComponent<engine::BoxCollider>();
    auto& blockZone = block.AddComponent<AstarTriggerBehaviour>();
    auto& manager = managerObject.AddComponent<VipBuildingsManager>();
    manager.VipEnabledBuildings = {engine::Handle<BuildingControllerBase>(stop)};
    manager.VipDisabledBuildings = {engine::Handle<BuildingControllerBase>(replacement)};
    manager._unlockableRegion = blockZone;
    managerObject.SetActive(true);
    sim().Step();
    sim().Step();
    (void)staff;
    EXPECT_EQ(VipBuildingsManager::AreVipsOn(), c.on);
    EXPECT_EQ(stop.GetGameObject().ActiveSelf(), c.on);
    EXPECT_EQ(replacementObject.ActiveSelf(), !c.on);
    EXPECT_EQ(replacement.IsInUse, !c.on);
    // The replacement's clerk is let go only when the VIP buildings take its place; without VIPs
    // the hired clerk stays at work.
    EXPECT_EQ(replacement.IsEmployeeReadyForWork, !c.on);
    EXPECT_EQ(clerkHandle.Get() == nullptr, c.on);
    EXPECT_EQ(block.ActiveSelf(), !c.on);
    const std::int32_t yard = 1 << static_cast<int>(RegionTag::Unlockable1);
    EXPECT_EQ((PlayerData::Instance().TraversibleBitMask() & yard) != 0, c.on);
  }
}

}  // namespace
}  // namespace airport
