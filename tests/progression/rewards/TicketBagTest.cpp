// The ticket bag: its schedule on the first airport (the drop after the interval, its time on the
// stand, no drop without a stand on screen), the offer while the player stands on it (token or
// video, the bag kept while it shows, lost when declined), the zone's re-entry guard, the stand
// check of the content and the edge arrow's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/rewards/ChestBehaviour.h"
#include "progression/rewards/ChestManager.h"
#include "progression/rewards/ChestZoneBehaviour.h"
#include "progression/rewards/DropChestPopUp.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/rewards/ScreenDetectionBehaviour.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "tests/characters/support/PlayerWorld.h"
#include "tests/support/NavigationViews.h"
#include "tests/support/SimWorld.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

/// The first airport of a new game with the ticket bag switched on (and the remote settings given),
/// from the first frame its schedule runs.
class BagAirport {
 public:
  // Waits until a manager is bound and its schedule runs, and takes that moment as the zero point
  // for the drop times. `bag` stays null when there is no manager, so the tests assert it before
  // they use it.
  explicit BagAirport(const char* settings) : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.Boot();
    EXPECT_TRUE(run.RunUntil(
        [] {
          const ChestManager* m = ChestManager::BoundInstance();
          return m != nullptr && m->IsScheduleRunning();
        },
        10.0));
    start = Now();
    manager = ChestManager::BoundInstance();
    bag = manager != nullptr ? manager->GetChestBehaviour() : nullptr;
  }

  [[nodiscard]] double Now() { return run.world().Time().time; }
  /// Frames until the bag shows (or no longer shows); the time it happened.
  double RunUntilBag(bool visible, double seconds) {
    // The condition is looked at frame by frame, so the returned time is exact to about a frame.
    // When the wait runs out, the failure is recorded and the current time is still returned.
    EXPECT_TRUE(run.RunUntil([this, visible] { return bag->ChestVisibility() == visible; }, seconds));
    return Now();
  }
  // Takes a point in world time, not a duration, so the time used up by earlier steps does not add
  // to the error. The point must still lie ahead.
  void RunTo(double t) { run.RunFor(t - Now()); }
  // Takes over only x and z and keeps the player on the ground, because a position read from the
  // bag includes its landed height. The 0.3 s give the zone time to notice the entry or exit.
  void PutPlayerAt(engine::Vector3 at) {
    PlayerController::Find()->GetTransform().SetPosition({at.x, 0, at.z});
    run.RunFor(0.3);
  }
  [[nodiscard]] std::string ActivePopup() { return Nav::Popup()->ActiveContentType(); }

  test::TempFolder install;
  test::LevelRun run;
  double start = 0;
  ChestManager* manager = nullptr;
  ChestBehaviour* bag = nullptr;
};

constexpr const char* kBagOn = R"({"dropBaggageEnabled":true})";
// A new game's first airport has no stage with two opened buildings: its reference price is the
// first security hire's (the base hire cost) over six.
constexpr const char* kBagOfTwentyFiveThousand = R"({"dropBaggageEnabled":true,"employeeBaseHireCost":149604})";
// Far outside what the camera sees; a stand moved here counts as off screen.
constexpr engine::Vector3 kFarAway{0, 0, 5000};

TEST(TicketBagTest, TheBagDropsAfterTheIntervalAtAStandOnScreenAndGoesWhenItsTimeIsUp) {
  BagAirport airport(kBagOn);
  ASSERT_NE(airport.bag, nullptr);
  const engine::Vector3 stand = airport.manager->GetVisibleChestPos();
  // The manager's answer is compared with the zero vector, which stands for no visible stand.
  // Without one on screen the first drop would bring no bag and the rest of the test would have
  // nothing to measure.
  ASSERT_FALSE(stand == engine::Vector3{}) << "the opening camera sees a stand of the first airport";

  const double drop = airport.RunUntilBag(true, 70);
  EXPECT_NEAR(drop - airport.start, 60.0, 0.05) << "the first bag drops 60 s after the level starts";
  EXPECT_EQ(airport.bag->ChestMoney, AirportCostCalculator::Instance()->GetCalculatedAirportUpdateCost());
  EXPECT_EQ(airport.manager->Countdown(), 45);
  // The position is read only after the fall has ended, since the bag is still moving before that.
  airport.RunTo(drop + ChestBehaviour::kFallSeconds + 0.1);
  const engine::Vector3 landed = airport.bag->GetTransform().Position();
  EXPECT_NEAR(landed.x, stand.x, 1e-3);
  EXPECT_NEAR(landed.z, stand.z, 1e-3);
  EXPECT_NEAR(landed.y, ChestBehaviour::kLandedHeight, 1e-3);
  EXPECT_TRUE(airport.bag->HasLanded()) << "its zone shows once it has landed";

  // The two readings at 45.9 s and 46.1 s close in on the end at 46 s: the countdown of 45 and one
  // second before it starts to run.
  airport.RunTo(drop + 45.9);
  EXPECT_TRUE(airport.bag->HasLanded()) << "nobody on it: it lies there its duration and a second";
  airport.RunTo(drop + 46.1);
  EXPECT_FALSE(airport.bag->HasLanded()) << "46 s after the drop it is taken away";
  // Being taken away has two stages: HasLanded turns false at once, while the bag stays visible
  // until its animation is over.
  const double gone = airport.RunUntilBag(false, 3);
  EXPECT_NEAR(gone - drop, 46.0 + ChestBehaviour::kTakeAwaySeconds, 0.05);

  // No stand on screen at the next drop: no bag, and the countdown runs on as if there were one.
  std::vector<engine::Vector3> places;
  // The places are kept so that the stands can return to them later, in the same order.
  for (const auto& s : airport.manager->_chestStandingPoints) {
    places.push_back(s.Get()->GetTransform().Position());
    s.Get()->GetTransform().SetPosition(kFarAway);
  }
  // No bag will appear to mark this turn, so the countdown jumping back to 45 is the sign that the
  // drop was tried.
  ASSERT_TRUE(airport.run.RunUntil([&] { return airport.manager->Countdown() == 45; }, 70));
  const double attempt = airport.Now();
  EXPECT_FALSE(airport.bag->ChestVisibility());
  airport.run.RunFor(20.5);
  // The first step comes 2 s after the drop and the next ones a second apart, so 20.5 s hold the
  // steps at 2 to 20 s, 19 of them, and 45 - 19 = 26.
  EXPECT_EQ(airport.manager->Countdown(), 26) << "a second after the drop it counts a second at a time";
  EXPECT_FALSE(airport.bag->ChestVisibility());
  // The stands have to be back before the next drop, or that turn would be empty too.
  for (std::size_t i = 0; i < places.size(); ++i)
    airport.manager->_chestStandingPoints[i].Get()->GetTransform().SetPosition(places[i]);
  const double next = airport.RunUntilBag(true, 100);
  // The empty turn lasts 47 s, the 46 s a bag would have lain there and one second more, and then
  // the 60 s interval follows.
  EXPECT_NEAR(next - attempt, 47.0 + 60.0, 0.05) << "the next bag comes an interval after the empty turn";
}

TEST(TicketBagTest, StandingOnTheBagOffersItsTicketsAndKeepsItWhileTheOfferShows) {
  BagAirport airport(kBagOfTwentyFiveThousand);
  ASSERT_NE(airport.bag, nullptr);
  // A sixth of 149604 is 24934, and the calculator gives it as 25000, so the price is rounded to a
  // plain figure. The popup's text and the payment below both rest on this amount.
  ASSERT_EQ(AirportCostCalculator::Instance()->GetCalculatedAirportUpdateCost(), 25000);
  // With a ticket worth 1, the money in the bag and the number of tickets paid are the same
  // figure.
  ASSERT_EQ(CollectibleManager::TicketValue, 1);
  // The popup is looked up by name before it has ever opened; the cast gives null if another type
  // is registered under it.
  auto* popup = dynamic_cast<DropChestPopUp*>(Nav::Popup()->FindDefinition("DropChestPopUp"));
  ASSERT_NE(popup, nullptr);

  // Declined: stepping off closes the offer and the bag is gone.
  double drop = airport.RunUntilBag(true, 70);
  // The zone wakes as the bag lands and takes no entry in its first half second.
  airport.RunTo(drop + ChestBehaviour::kFallSeconds + ChestZoneBehaviour::kReentryGuardSeconds + 0.1);
  const engine::Vector3 at = airport.bag->GetTransform().Position();
  airport.PutPlayerAt(at);
  ASSERT_EQ(airport.ActivePopup(), "DropChestPopUp");
  EXPECT_TRUE(PlayerController::Find()->IsBusyForPet);
  EXPECT_EQ(popup->_chestMoneyText->GetText(), "25K TICKET!");
  EXPECT_FALSE(popup->IsTokenMode());
  EXPECT_TRUE(popup->_rewardedButton->GetGameObject().ActiveSelf()) << "no token: the video look";
  EXPECT_FALSE(popup->_rewardedTokenButton->GetGameObject().ActiveSelf());
  // Eight units are enough to leave the zone, and leaving it is what declines the offer; no button
  // is pressed.
  airport.PutPlayerAt(at + engine::Vector3{0, 0, 8});
  EXPECT_FALSE(airport.bag->HasLanded()) << "declined: the bag is taken away";
  EXPECT_FALSE(PlayerController::Find()->IsBusyForPet);
  airport.RunUntilBag(false, 2);

  // The next bag with a token in hand: kept past its time while the offer shows, then paid.
  RewardedTokenManager::GainTicket(1);
  const double declined = drop;
  drop = airport.RunUntilBag(true, 120);
  // Declining does not bring the next bag any sooner: the time from drop to drop is the same 107 s
  // as after a turn without a bag.
  EXPECT_NEAR(drop - declined, 47.0 + 60.0, 0.05) << "the declined bag's time runs out, then an interval";
  airport.RunTo(drop + ChestBehaviour::kFallSeconds + 0.1);
  airport.PutPlayerAt(airport.bag->GetTransform().Position());
  ASSERT_EQ(airport.ActivePopup(), "DropChestPopUp");
  EXPECT_TRUE(popup->IsTokenMode());
  EXPECT_TRUE(popup->_rewardedTokenButton->GetGameObject().ActiveSelf());
  // Four seconds past the 46 s at which an untouched bag is taken away, so only the open offer can
  // be keeping it.
  airport.RunTo(drop + 50);
  EXPECT_TRUE(airport.bag->HasLanded()) << "its time is up, but its offer shows";
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(popup->_rewardedTokenButton->Click());
  // The handler is called directly, so the refusal has to come from the popup itself and not from
  // a disabled button. A second payment would show as 50000 in the check below.
  popup->OnRewardedTokenButtonClicked();  // a second tap while it closes pays nothing more
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before + 25000);
  EXPECT_EQ(RewardedTokenManager::Amount(), 0);
  airport.RunUntilBag(false, 2);
  EXPECT_EQ(airport.ActivePopup(), "");
}

/// A code-made level: the player, the popup manager with a plain "DropChestPopUp" and a zone.
class BagZoneWorld {
 public:
  // Builds just what the zone needs to register its offer, with no schedule and no bag, so the
  // guard can be tested with short exact times.
  BagZoneWorld() {
    engine::World& w = pw.world();
    popups = &w.CreateGameObject("Popups").AddComponent<PopupManager>();
    test::AddViews<PopupView>(*popups, {"DropChestPopUp"});
    engine::GameObject& zone = w.CreateGameObject("Zone", &pw.level->GetTransform());
    zone.GetTransform().SetPosition(kZone);
    // A trigger reports the player entering and leaving without blocking the way in.
    zone.AddComponent<engine::BoxCollider>().SetTrigger(true);
    zone.AddComponent<ChestZoneBehaviour>();
    // Counts each popup registered, which tells an offer made again from one that is merely still
    // open.
    popups->IncomingPopupScreen.Add(w.CurrentOwner(), [this] { ++registrations; });
    // Starts the player outside and lets a second pass, so that the half second in which a newly
    // woken zone takes no entry is over before a test begins.
    WalkTo(kAway, 1.0);
  }
  // Places the player at the target in one go and then lets the time pass there, so `seconds` is
  // the length of the stay, not of a walk.
  void WalkTo(engine::Vector3 at, double seconds) {
    pw.player->GetTransform().SetPosition(at);
    pw.sim().RunFor(seconds);
  }

  static constexpr engine::Vector3 kZone{10, 0, 10};
  static constexpr engine::Vector3 kAway{3, 0, 3};
  test::PlayerWorld pw;
  PopupManager* popups = nullptr;
  int registrations = 0;
};

TEST(TicketBagTest, SteppingOffAndBackWithinHalfASecondOpensNoOffer) {
  BagZoneWorld zone;
  zone.WalkTo(BagZoneWorld::kZone, 0.5);
  EXPECT_EQ(zone.registrations, 1);
  EXPECT_EQ(zone.popups->ActiveContentType(), "DropChestPopUp");
  zone.WalkTo(BagZoneWorld::kAway, 0.1);
  zone.WalkTo(BagZoneWorld::kZone, 0.5);
  // By now the player has stood in the zone for 0.5 s, 0.6 s after leaving it, and still nothing
  // opens: an entry within the guard is refused for good and not made up for later.
  EXPECT_EQ(zone.registrations, 1) << "back within 0.5 s of the exit: no offer";
  zone.WalkTo(BagZoneWorld::kAway, 0.6);
  zone.WalkTo(BagZoneWorld::kZone, 0.5);
  EXPECT_EQ(zone.registrations, 2) << "back after 0.5 s: the offer again";
}

/// A bag manager in a scene of its own: the bag with its zone and one stand under `standParent`.
struct BagContent {
  // Builds content that passes the check, with the zone below the bag and the stand below its own
  // parent, so that each case can break one thing and be judged by that alone.
  BagContent() {
    engine::World& w = sim.world();
    engine::GameObject& root = w.CreateGameObject("TicketBag");
    manager = &root.AddComponent<ChestManager>();
    engine::GameObject& bagObject = w.CreateGameObject("Bag", &root.GetTransform());
    bag = &bagObject.AddComponent<ChestBehaviour>();
    engine::GameObject& zone = w.CreateGameObject("Zone", &bagObject.GetTransform());
    zone.AddComponent<ChestZoneBehaviour>();
    bag->_chestZone = zone;
    manager->chestBehaviour = *bag;
    standParent = &w.CreateGameObject("Stands", &root.GetTransform());
    stand = &w.CreateGameObject("Stand1", &standParent->GetTransform());
    stand->GetTransform().SetPosition({8, 0, -2});
    manager->_chestStandingPoints = {*stand};
  }
  // Runs the manager's content rule over its own object and keeps only the text of each problem,
  // in the order reported.
  std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    engine::GameObject* roots[] = {&manager->GetGameObject()};
    engine::ContentCheck check("Levels/Test.json", roots,
                               [&](engine::ContentProblem p) { problems.push_back(p.detail); });
    manager->CheckContent(check);
    return problems;
  }
  engine::test::SimWorld sim;
  ChestManager* manager = nullptr;
  ChestBehaviour* bag = nullptr;
  engine::GameObject* standParent = nullptr;
  engine::GameObject* stand = nullptr;
};

TEST(TicketBagTest, TheContentRuleFindsABagWithoutItsPartsAndStandsUnderAnOffsetParent) {
  // Moving, turning and scaling the parent are tried one by one because each alone has to be
  // noticed. The stand that is not set is added behind the good one, and its number 1 shows that
  // the message counts from zero.
  const struct {
    const char* name;
    // A plain function pointer is enough since the lambdas capture nothing; all they change is the
    // content handed to them.
    void (*breakIt)(BagContent&);
    const char* problem;  ///< null: the content passes
  } cases[] = {
      {"complete", [](BagContent&) {}, nullptr},
      {"the parent moved",
       [](BagContent& c) {
         c.standParent->GetTransform().SetLocalPosition({0, 0, 5});
       },
       "the stand's parent is moved, turned or scaled"},
      {"the parent turned",
       [](BagContent& c) { c.standParent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0)); },
       "the stand's parent is moved, turned or scaled"},
      {"the parent scaled",
       [](BagContent& c) {
         c.standParent->GetTransform().SetLocalScale({2, 2, 2});
       },
       "the stand's parent is moved, turned or scaled"},
      {"no stand", [](BagContent& c) { c.manager->_chestStandingPoints.clear(); }, "no stand in _chestStandingPoints"},
      {"a stand not set", [](BagContent& c) { c.manager->_chestStandingPoints.emplace_back(); }, "stand 1 is not set"},
      {"no bag", [](BagContent& c) { c.manager->chestBehaviour = nullptr; }, "chestBehaviour is not set"},
      {"a bag without its zone", [](BagContent& c) { c.bag->_chestZone = nullptr; },
       "_chestZone is not set or carries no ChestZoneBehaviour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BagContent content;
    c.breakIt(content);
    const std::vector<std::string> problems = content.Problems();
    if (c.problem == nullptr) {
      // The text after << is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // Exactly one problem is allowed: a missing part must not set off further messages about
      // what depends on it.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems.front(), c.problem);
    }
  }
}

TEST(TicketBagTest, TheEdgeArrowSitsOnTheBoundsInThePointsDirection) {
  // The bounds are half sizes around the centre, so the arrow's frame reaches from 100 to 900
  // across and from 100 to 1900 in height.
  const engine::Vector3 centre{500, 1000, 0};
  const engine::Vector3 bounds{400, 900, 0};
  // The point (1500, 1100) lies (1000, 100) from the centre; cut to 400 across, the height shrinks
  // alike to 40, giving (900, 1040). The point (600, 4000) lies (100, 3000) away and meets the top
  // first: 900 up leaves 30 across, giving (530, 1900). A negative z turns the direction round, so
  // a point on the right ends at the left edge.
  const struct {
    const char* name;
    engine::Vector3 screen;
    engine::Vector3 expected;
  } cases[] = {
      {"right, within the height", {1500, 1100, 5}, {900, 1040, 0}},
      {"left", {-500, 1000, 5}, {100, 1000, 0}},
      {"above, beyond the height", {600, 4000, 5}, {530, 1900, 0}},
      {"behind the camera: mirrored", {1500, 1000, -5}, {100, 1000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Vector3 p = c.screen;
    float angle = 0;
    // The position is both input and result: the call overwrites the screen point with the arrow's
    // place, so each case works on a copy.
    ScreenDetectionBehaviour::GetArrowIndicatorPositionAndAngle(p, angle, centre, bounds);
    EXPECT_NEAR(p.x, c.expected.x, 0.01);
    EXPECT_NEAR(p.y, c.expected.y, 0.01);
    EXPECT_NEAR(p.z, 0, 1e-6);
  }
}

TEST(TicketBagTest, AStandIsOnScreenByWhereItIsInTheWorld) {
  engine::test::SimWorld sim;
  engine::World& w = sim.world();
  engine::GameObject& eye = w.CreateGameObject("Camera");
  eye.GetTransform().SetPosition({0, 40, -30});
  // Looking down at 53 degrees from a height of 40, the camera meets the ground about 40 / tan 53
  // = 30 units ahead, which is close to the origin. A stand at the origin is therefore near the
  // middle of the picture.
  eye.GetTransform().SetRotation(engine::Quaternion::Euler(53, 0, 0));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(14);
  camera.SetMainCamera(true);
  auto& screen = w.CreateGameObject("Screen").AddComponent<ScreenDetectionBehaviour>();
  screen.mainCamera = camera;
  // The second and third cases set the local place against the world place: 60 - 60 = 0 is in view
  // although the local -60 is not, and 60 + 0 is out of view although the local 0 would be in it.
  // A check that read the local position would get both wrong.
  const struct {
    const char* name;
    engine::Vector3 parent;
    engine::Vector3 local;
    bool visible;
  } cases[] = {
      {"in view, its parent at the origin", {0, 0, 0}, {0, 0, 0}, true},
      {"in view, its local place out of view", {60, 0, 0}, {-60, 0, 0}, true},
      {"out of view, its local place in view", {60, 0, 0}, {0, 0, 0}, false},
      {"behind the camera", {0, 0, -200}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stands of earlier cases stay in the world, which does no harm because the check is asked
    // about one given transform.
    engine::GameObject& parent = w.CreateGameObject("Stands");
    parent.GetTransform().SetPosition(c.parent);
    engine::GameObject& stand = w.CreateGameObject("Stand", &parent.GetTransform());
    stand.GetTransform().SetLocalPosition(c.local);
    EXPECT_EQ(screen.IsTargetVisible(stand.GetTransform()), c.visible);
  }
}

}  // namespace
}  // namespace airport
