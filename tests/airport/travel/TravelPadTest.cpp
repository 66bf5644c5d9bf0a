// The travel pad and the way to the next airport: the gauge filling and draining, the departure
// with the helicopter, pads closed at start, and the unlock that reveals the pad once per airport.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "airport/travel/HelicopterController.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/airport/support/FlightLevel.h"

namespace airport {
namespace {

// Sets up a travel pad with its manager, walls and helicopter inside a flight level, then moves
// the player on and off the pad in simulated time and checks the gauge, the departure and the
// saved record. Each test calls MakePad first, because the remote settings it delivers decide
// whether the pad starts open. The pointers below are null until MakePad has run; they refer to
// objects that belong to the level's world.
class TravelPadTest : public test::FlightLevelTest {
 protected:
  // Does nothing, so that the level is made by MakePad, once the test has chosen its settings.
  void SetUp() override {}

  /// The pad's manager (with walls) and its pad leading to `Zone2`, the helicopter beside it.
  void MakePad(const char* settings) {
    MakeLevel();
    DeliverRemote(settings);  // after the level's world is made, which resets the remote settings
    level->environment->_nextZone = AirportZone::Zone2;
    engine::World& w = level->world();
    engine::Transform& root = level->loop.cw->level->GetTransform();
    engine::GameObject& go = w.CreateGameObject("NextAirport", &root);
    // Kept inactive while the parts below are added and wired, so that the pad, manager and
    // helicopter start with their references set when it is activated at the end.
    go.SetActive(false);
    // A child of the level's root, not of the object that holds the pad, so that its active state
    // can be read apart from the pad's. It starts hidden: a test that finds it active knows the
    // manager showed it.
    walls = &w.CreateGameObject("Walls", &root);
    walls->SetActive(false);
    manager = &go.AddComponent<ZoneChangeTriggerManager>();
    manager->_walls = *walls;
    engine::GameObject& padObject = w.CreateGameObject("Pad", &go.GetTransform());
    padObject.GetTransform().SetPosition(kPad);
    padObject.AddComponent<engine::BoxCollider>().SetTrigger(true);
    engine::GameObject& fill = w.CreateGameObject("Fill", &padObject.GetTransform());
    fill.AddComponent<engine::RectTransform>();
    auto& image = fill.AddComponent<engine::Image>();
    image.SetFillAmount(0);
    pad = &padObject.AddComponent<ZoneChangeTrigger>();
    pad->_zoneToSwitch = AirportZone::Zone2;
    pad->_fillImage = image;
    engine::GameObject& heliObject = w.CreateGameObject("Helicopter", &go.GetTransform());
    heliObject.GetTransform().SetPosition(kPad + engine::Vector3{0, 0, 2});
    heli = &heliObject.AddComponent<HelicopterController>();
    heli->_blades = w.CreateGameObject("Blades", &heliObject.GetTransform());
    engine::GameObject& end = w.CreateGameObject("End", &go.GetTransform());
    end.GetTransform().SetPosition(engine::Vector3{10, 25, 40});
    heli->_endPoint = end;
    heli->_modelShadow =
        w.CreateGameObject("Shadow", &heliObject.GetTransform()).AddComponent<engine::SpriteRenderer>();
    pad->_heli = heli;
    go.SetActive(true);
    // The first step lets the manager open or close the pad, so a test can read the result as soon
    // as this returns.
    level->sim().Step();
  }

  [[nodiscard]] double Now() { return level->world().Time().time; }

  static constexpr engine::Vector3 kPad{8.5f, 0, 6.5f};
  // A threshold of 0 is met with nothing built, so the pad is open from the start.
  static constexpr const char* kOpen = R"({"newAirportsEnabled":true,"airportUnlockThreshold":0})";
  ZoneChangeTriggerManager* manager = nullptr;
  ZoneChangeTrigger* pad = nullptr;
  HelicopterController* heli = nullptr;
  engine::GameObject* walls = nullptr;
};

TEST_F(TravelPadTest, StandingOnTheOpenPadFillsItInAboutASecondAndAHalfAndTheHelicopterFliesOnce) {
  MakePad(kOpen);
  ASSERT_TRUE(pad->GetGameObject().ActiveSelf());
  const double entered = Now();
  level->MovePlayerTo(kPad);
  ASSERT_TRUE(level->sim().RunUntil([&] { return pad->IsActivated(); }, 3));
  EXPECT_NEAR(Now() - entered, 1.2, 0.1) << "a frame's time per physics step";
  EXPECT_TRUE(level->player->IsBusyForPet);
  const double departed = Now();
  // Taken at the departure, so the climb is measured from the place the helicopter left. Half a
  // second later it is still within its 1 s rise.
  const engine::Vector3 start = heli->GetTransform().Position();
  level->sim().RunFor(0.5);
  EXPECT_GT(heli->GetTransform().Position().y, start.y + 1) << "rising";
  EXPECT_FLOAT_EQ(level->player->GetTransform().LocalScale().x, 0.0f) << "the player shrank away";
  // The end point lies at z = 40; stopping at 39.999 keeps float rounding from holding up the
  // wait. The limit of 6 s leaves room above the expected 4 s, so a slow flight fails on the
  // timing check with its number.
  ASSERT_TRUE(level->sim().RunUntil([&] { return heli->GetTransform().Position().z > 39.999f; }, 6));
  EXPECT_NEAR(Now() - departed, 4.0, 0.1) << "1 s up, 3 s away";
  level->sim().RunFor(1);
  EXPECT_TRUE(pad->IsActivated()) << "a full pad stays departed while the player stays";
}

// With the gauge full after about 1.2 s, 0.6 s on the pad gives about 0.5. At the same rate 0.3 s
// away takes off half of that, leaving about 0.25, and the next 0.5 s is more than the rest needs,
// which shows that the gauge stops at 0. The pad never filled, so no departure may follow.
TEST_F(TravelPadTest, SteppingOffDrainsTheGaugeAtTheRateItFilled) {
  MakePad(kOpen);
  level->MovePlayerTo(kPad);
  level->sim().RunFor(0.6);
  const float filled = pad->Fill();
  EXPECT_GT(filled, 0.4f);
  level->PlayerAway();
  level->sim().RunFor(0.3);
  EXPECT_NEAR(pad->Fill(), filled / 2, 0.1f);
  level->sim().RunFor(0.5);
  EXPECT_FLOAT_EQ(pad->Fill(), 0.0f);
  EXPECT_FALSE(pad->IsActivated());
  EXPECT_FALSE(level->player->IsBusyForPet);
}

// Settings that leave the pad closed; `name` becomes the end of the test's name.
struct ClosedCase {
  const char* name;
  const char* settings;
};

class TravelPadClosedTest : public TravelPadTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(TravelPadClosedTest, APadBelowTheThresholdOrWithNewAirportsOffClosesAtStart) {
  MakePad(GetParam().settings);
  EXPECT_FALSE(pad->GetGameObject().ActiveSelf());
  EXPECT_TRUE(walls->ActiveSelf());
}

// Each case fails one condition: the first meets the threshold but leaves the new airports at
// their default, the second turns them on but leaves the threshold at its default, which a level
// with nothing built does not reach.
INSTANTIATE_TEST_SUITE_P(Pads, TravelPadClosedTest,
                         ::testing::Values(ClosedCase{"NewAirportsOff", R"({"airportUnlockThreshold":0})"},
                                           ClosedCase{"NothingBuilt", R"({"newAirportsEnabled":true})"}),
                         [](const ::testing::TestParamInfo<ClosedCase>& param) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique within the suite.
                           return std::string(param.param.name);
                         });

TEST_F(TravelPadTest, TheUnlockRevealsThePadAndRecordsTheWayOnceAndWaitsForTheDependentBuilding) {
  MakePad(R"({"newAirportsEnabled":true,"airportUnlockThreshold":70})");
  ASSERT_FALSE(pad->GetGameObject().ActiveSelf());
  // Set after the pad's start, so the manager has to read it when it weighs the unlock. The three
  // purchases below reach 75 %, above the threshold of 70, and leave this building as the one
  // thing that holds the pad back.
  manager->_dependentBuilding = level->gate;
  AutoSaveManager::GainAndSave(1000000);
  ASSERT_TRUE(test::LoopLevel::Buy(*level->loop.desk1));
  ASSERT_TRUE(test::LoopLevel::Buy(*level->loop.desk2));
  ASSERT_TRUE(test::LoopLevel::Buy(*level->loop.lane));
  level->sim().RunFor(1);
  EXPECT_FALSE(pad->GetGameObject().ActiveSelf()) << "75 % open, but the dependent gate is not";
  EXPECT_FALSE(ZoneChangeTriggerManager::IsNextAirportAchieved());
  ASSERT_TRUE(test::LoopLevel::Buy(*level->gate));
  level->sim().RunFor(1);
  EXPECT_TRUE(pad->GetGameObject().ActiveSelf());
  EXPECT_FALSE(walls->ActiveSelf());
  EXPECT_TRUE(ZoneChangeTriggerManager::IsNextAirportAchieved());
  // A second unlock of a pad that is already open must not add another record.
  manager->Unlock();
  level->sim().RunFor(1);
  int records = 0;
  const auto list = PlayerData::Instance().NextAirportAchieved();
  // Counts by airport id, so records of other airports would not disturb the result and a repeated
  // one would give 2.
  for (int i = 0; i < list->Count(); ++i) records += (*list)[i].AirportID == level->environment->ID() ? 1 : 0;
  EXPECT_EQ(records, 1);
}

}  // namespace
}  // namespace airport
