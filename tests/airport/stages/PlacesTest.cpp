// Standing and waiting areas and their managers: slot order, lookup across areas, activation, queue lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/stages/LinePointHandler.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/WaitingAreaManager.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds standing and waiting areas from small object trees and checks how their slots are
// ordered, taken and found through the managers. MakeArea creates the stands and hands them to the
// area, whose slots then follow the area's own order and not that of creation. A manager looks
// through its areas in order and returns the slot together with the area that owns it. Objects are
// kept inactive while they are assembled, so that their start-up sees the complete set. The last
// test covers queue points, which depend on a line object instead of stands.
struct PlacesTest : ::testing::Test {
  engine::test::SimWorld sim;

  /// An area under `parent` whose stands have the given types, stand i at x = i (sit points 0.5 higher).
  template <class Area>
  Area& MakeArea(const std::string& name, const std::vector<StandingType>& types, engine::Transform* parent = nullptr) {
    GameObject& go = sim->CreateGameObject(name, parent);
    // The area stays off until its stands are in place; switched on earlier, it would start with
    // none.
    go.SetActive(false);
    std::vector<engine::Handle<StandingBehaviour>> stands;
    for (std::size_t i = 0; i < types.size(); ++i) {
      GameObject& s = sim->CreateGameObject(name + "Stand" + std::to_string(i), &go.GetTransform());
      s.GetTransform().SetPosition(Vector3{static_cast<float>(i), 0, 0});
      GameObject& sit = sim->CreateGameObject("Sit", &s.GetTransform());
      // The sit point is a local 0.5 above its stand, which lets the tests tell sitting height
      // from standing height.
      sit.GetTransform().SetLocalPosition(Vector3{0, 0.5f, 0});
      GameObject& seat = sim->CreateGameObject("Seat", &s.GetTransform());
      auto& stand = s.AddComponent<StandingBehaviour>();
      stand._standingType = types[i];
      stand._sitPoint = sit;
      stand._seat = seat;
      stands.emplace_back(stand);
    }
    auto& area = go.AddComponent<Area>();
    area.SetStands(std::move(stands));
    go.SetActive(true);
    return area;
  }
};

constexpr StandingType S = StandingType::Standing;
constexpr StandingType T = StandingType::Sitting;

TEST_F(PlacesTest, SittingStandsTakeTheFirstSlotsInTheirLevelOrder) {
  auto& area = MakeArea<StandingArea>("Area", {S, T, S, T});
  EXPECT_EQ(area.Capacity, 4);
  // Stands 1 and 3 are the sitting ones and come first, then 0 and 2; within each kind the
  // original order is kept. Slot numbers therefore refer to this list, and slot 0 is stand 1.
  const std::vector<std::string> order = {"AreaStand1", "AreaStand3", "AreaStand0", "AreaStand2"};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(area.Stands()[i]->GetGameObject().Name(), order[i]) << i;
  auto first = area.GetFirstAvailableIndex();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(first->targetTransform, &area.Stands()[0]->GetTransform());
  EXPECT_FLOAT_EQ(first->vectorDatum.y, 0.5f) << "a seat is sat on at its sit point";
}

TEST_F(PlacesTest, AStandingStandIsStoodOnAtItsOwnPositionAndHidesItsSeat) {
  auto& area = MakeArea<StandingArea>("Area", {S});
  // The seat is checked only after a step has let the stand start.
  sim.Step();
  StandingBehaviour& stand = *area.Stands()[0];
  EXPECT_FLOAT_EQ(stand.StandingPoint().y, 0.0f);
  EXPECT_FALSE(stand._seat->ActiveSelf());
}

TEST_F(PlacesTest, FreeingSlotZeroMakesItTheNextHandedOut) {
  auto& area = MakeArea<WaitingArea>("Area", {T, T, T});
  for (int i = 0; i < 3; ++i) area.ToggleAvailability(i, false);
  EXPECT_FALSE(area.GetFirstAvailableIndex());
  EXPECT_FALSE(area.IsThereAvailablePlace());
  // Slot 2 is freed before slot 0, yet 0 is handed out, so slots are not reused in the order they
  // were freed.
  area.ToggleAvailability(2, true);
  area.ToggleAvailability(0, true);
  EXPECT_EQ(area.GetFirstAvailableIndex()->index, 0);
  // Slot 1 is still taken, so the area has both room and a passenger.
  EXPECT_TRUE(area.IsThereAnyPassenger());
}

TEST_F(PlacesTest, AnAreaWithoutStandsNeverHasRoomNorPassengers) {
  auto& area = MakeArea<StandingArea>("Empty", {});
  EXPECT_EQ(area.Capacity, 0);
  EXPECT_FALSE(area.IsThereAvailablePlace());
  EXPECT_FALSE(area.IsThereAnyPassenger());
  EXPECT_FALSE(area.GetFirstAvailableIndex());
  // No slot 3 exists, so the call must change nothing, and asking about that slot answers false
  // instead of failing.
  area.ToggleAvailability(3, false);  // out of range: ignored
  EXPECT_FALSE(area.IsIndexAvailable(3));
}

// The state of two areas in order and the index of the one that must be chosen.
struct ManagerCase {
  const char* name;
  bool firstFull;
  bool firstActivated;
  bool secondActivated;
  int expectedArea;  // -1: none
};

class ManagerLookup : public PlacesTest, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ManagerLookup, TheEarliestActivatedAreaWithRoomWins) {
  const ManagerCase c = GetParam();
  GameObject& root = sim->CreateGameObject("Manager");
  root.SetActive(false);
  auto& a = MakeArea<StandingArea>("A", {S, S}, &root.GetTransform());
  auto& b = MakeArea<StandingArea>("B", {S, S}, &root.GetTransform());
  auto& manager = root.AddComponent<StandingAreaManager>();
  root.SetActive(true);
  // The flags are set after the root is switched on, so the lookup sees the values of the case
  // whatever the start-up left in them.
  a.IsActivated = c.firstActivated;
  b.IsActivated = c.secondActivated;
  if (c.firstFull) a.ToggleAvailability(0, false), a.ToggleAvailability(1, false);
  // Starts as null so that a failed lookup can be seen to leave it untouched.
  StandingArea* chosen = nullptr;
  auto slot = manager.GetFirstAvailablePlaceInAreas(chosen);
  EXPECT_EQ(manager.IsThereAvailablePlaceInAnyArea(), c.expectedArea >= 0);
  if (c.expectedArea < 0) {
    EXPECT_FALSE(slot);
    EXPECT_EQ(chosen, nullptr) << "not written";
    return;
  }
  ASSERT_TRUE(slot);
  EXPECT_EQ(chosen, c.expectedArea == 0 ? &a : &b);
  // The index counts within the chosen area: the first slot of the second area is 0, not 2.
  EXPECT_EQ(slot->index, 0);
}

// FirstNotActivated shows that free room alone is not enough. In OnlyRoomNotActivated the only
// area with room is not activated, so nothing is offered.
INSTANTIATE_TEST_SUITE_P(Cases, ManagerLookup,
                         ::testing::Values(ManagerCase{"BothFree", false, true, true, 0},
                                           ManagerCase{"FirstFull", true, true, true, 1},
                                           ManagerCase{"FirstNotActivated", false, false, true, 1},
                                           ManagerCase{"OnlyRoomNotActivated", true, true, false, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlacesTest, InactiveAreasAtCreationAreNeverStandingButAreWaiting) {
  GameObject& standingRoot = sim->CreateGameObject("StandingManager");
  standingRoot.SetActive(false);
  GameObject& hidden = sim->CreateGameObject("Hidden", &standingRoot.GetTransform());
  // The branch is already off when the manager is created, and this alone separates the two
  // managers: the standing one misses areas below it for good, while the waiting one lists them.
  hidden.SetActive(false);
  MakeArea<StandingArea>("Late", {S}, &hidden.GetTransform());
  auto& standingManager = standingRoot.AddComponent<StandingAreaManager>();
  standingRoot.SetActive(true);
  hidden.SetActive(true);
  EXPECT_FALSE(standingManager.IsThereAvailablePlaceInAnyArea()) << "not found at creation, never offered";

  GameObject& waitingRoot = sim->CreateGameObject("WaitingManager");
  waitingRoot.SetActive(false);
  GameObject& hiddenSeats = sim->CreateGameObject("HiddenSeats", &waitingRoot.GetTransform());
  hiddenSeats.SetActive(false);
  MakeArea<WaitingArea>("Seats", {T}, &hiddenSeats.GetTransform());
  auto& waitingManager = waitingRoot.AddComponent<WaitingAreaManager>();
  waitingRoot.SetActive(true);
  EXPECT_EQ(waitingManager.WaitingSeatAreas().size(), 1u);
  // The area was listed while hidden; making it active is what lets its seat be offered.
  hiddenSeats.SetActive(true);
  EXPECT_TRUE(waitingManager.IsThereAvailablePlaceInAnyArea()) << "offered once it is active";
  EXPECT_TRUE(sim.Logged(engine::LogType::Info, "Waiting Area not found!")) << "no waiting building below it";
}

TEST_F(PlacesTest, QueuePointsFollowTheLineObjectsPlacementAndScale) {
  GameObject& go = sim->CreateGameObject("Queue");
  go.GetTransform().SetPosition(Vector3{3, 0, 4});
  go.GetTransform().SetLocalScale(Vector3{1, 1, 2});
  go.AddComponent<engine::LineRenderer>();
  auto& line = go.AddComponent<LinePointHandler>();
  line.Initialize(3);
  for (int i = 0; i < 3; ++i) {
    // Points lie one unit apart along the line's negative local z. The scale of 2 doubles that
    // step, so from z = 4 they fall at 4, 2 and 0 while x stays at 3.
    const Vector3 p = line.GetWorldPoint(i);
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.z, 4 - 2.0f * static_cast<float>(i), 1e-5f) << i;
  }
}

}  // namespace
}  // namespace airport
