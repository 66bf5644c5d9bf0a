// Stand-on zones: the countdown while the player stays (paused by a touch), leaving part-way, the
// re-activation wait, zones switched on over a standing player, and who counts as the player.
#include <gtest/gtest.h>

#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "tests/characters/support/PlayerWorld.h"

namespace airport::test {
namespace {

// Checks stand-on zones by moving a player in and out of a trigger box on the simulated clock and
// counting the signals raised. MakeZone builds the zone switched off, hooks its signals to the
// fixture's counters and then switches it on, so a test only has to advance time and read
// activated, failed and exits. Zones made in one test feed the same counters, so a test that makes
// several must reset the count and destroy the old zone in between.
class ActivationZoneTest : public ::testing::Test {
 protected:
  /// A 2 x 2 x 2 zone at `at`, switched on in the next frame.
  ActivationZoneBehaviour& MakeZone(engine::Vector3 at, ActivationType type = ActivationType::Free) {
    engine::GameObject& go = w.world().CreateGameObject("Zone", &w.level->GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 2, 2});
    ActivationZoneBehaviour& zone = go.AddComponent<ActivationZoneBehaviour>();
    zone._activationType = type;
    zone.ZoneActivaterPropagation.Add([this](CharacterControllerBase* c) {
      ++activated;
      activator = c;
    });
    zone.ZoneActivationFailedPropagation.Add([this] { ++failed; });
    zone.ZoneTriggerExit.Add([this](CharacterControllerBase*) { ++exits; });
    go.SetActive(true);
    return zone;
  }
  PlayerWorld w;
  int activated = 0, failed = 0, exits = 0;
  CharacterControllerBase* activator = nullptr;
};

TEST_F(ActivationZoneTest, AZoneSwitchedOnUnderAStandingPlayerCountsDownOnceForThatEntry) {
  MakeZone(w.PlayerPosition());
  // The two checks bracket the end of the countdown: nothing at 0.45 s, one activation by 0.60 s.
  w.sim().RunFor(0.45);
  EXPECT_EQ(activated, 0);
  w.sim().RunFor(0.15);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(activator, w.player);
  w.sim().RunFor(2.0);  // staying on after the re-activation wait starts nothing new
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(ActivationZoneTest, ATouchPausesAFreeCountdownAndRunsAPressedOne) {
  // A touch holds back a Free zone but is what a Pressed zone needs. The last row casts a raw 2 to
  // the type and expects it to run under a press, as Pressed does.
  const struct {
    ActivationType type;
    bool pressed;
    bool activates;
  } cases[] = {{ActivationType::Free, true, false},
               {ActivationType::Free, false, true},
               {ActivationType::Pressed, true, true},
               {ActivationType::Pressed, false, false},
               {static_cast<ActivationType>(2), true, true}};
  for (const auto& c : cases) {
    activated = 0;
    if (c.pressed) w.events->PointerDown({500, 500});
    ActivationZoneBehaviour& zone = MakeZone(w.PlayerPosition(), c.type);
    w.sim().RunFor(1.0);
    EXPECT_EQ(activated, c.activates ? 1 : 0) << static_cast<int>(c.type) << " " << c.pressed;
    // The touch ends here so that the next row starts without one. The zone has to go as well: a
    // paused Free zone left behind could count on and add to the next row.
    if (c.pressed) w.events->Release();
    w.sim().Step();
    w.world().Destroy(zone.GetGameObject());
    w.sim().RunFor(0.1);
  }
}

TEST_F(ActivationZoneTest, LeavingPartWayFailsAndTheZoneWaitsBeforeTakingThePlayerAgain) {
  ActivationZoneBehaviour& zone = MakeZone(w.PlayerPosition());
  w.sim().RunFor(0.25);
  // Five units clear the box, which reaches one unit from its centre; subtracting the same offset
  // later puts the player back.
  w.player->GetTransform().SetPosition(w.PlayerPosition() + engine::Vector3{5, 0, 0});
  w.sim().RunFor(0.05);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_FLOAT_EQ(zone.RemainTime(), zone._activationTime);
  w.player->GetTransform().SetPosition(w.PlayerPosition() - engine::Vector3{5, 0, 0});
  w.sim().RunFor(1.5);  // re-entered inside the wait: ignored
  EXPECT_EQ(activated, 0);
  w.player->GetTransform().SetPosition(w.PlayerPosition() + engine::Vector3{5, 0, 0});
  w.sim().RunFor(0.6);
  w.player->GetTransform().SetPosition(w.PlayerPosition() - engine::Vector3{5, 0, 0});
  w.sim().RunFor(0.7);
  EXPECT_EQ(activated, 1);
}

TEST_F(ActivationZoneTest, OnlyThePlayersTriggerCountsAndADisabledZoneRaisesNoExit) {
  engine::GameObject& other = w.world().CreateGameObject("Passer", &w.level->GetTransform());
  other.GetTransform().SetPosition({12, 0, 12});
  other.AddComponent<engine::SphereCollider>().SetTrigger(true);
  ActivationZoneBehaviour& zone = MakeZone({12, 0, 12});
  w.sim().RunFor(1.0);
  EXPECT_EQ(activated, 0);

  // Moving the zone also takes it off the passer, which must not raise an exit either. It then
  // counts for 0.2 s, and the 0.5 s after the switch-off would have been enough to complete it.
  zone.GetTransform().SetPosition(w.PlayerPosition());
  w.sim().RunFor(0.2);
  zone.GetGameObject().SetActive(false);
  w.sim().RunFor(0.5);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(activated, 0) << "a zone switched off mid-count stops counting";
}

}  // namespace
}  // namespace airport::test
