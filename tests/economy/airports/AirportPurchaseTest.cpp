// World-map airports: the plane entering one stops and opens its buy popup; five watched videos or
// the ticket price complete it, and the completed state survives a restart; closing leaves it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/airports/AirportBuyTrigger.h"
#include "engine/net/Reachability.h"
#include "engine/render/TextMesh.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "services/ads/QorAdController.h"
#include "tests/airport/support/FlightLevel.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/BuyAirportPopup.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// The fixture builds a small world map with one airport, a plane and a buy popup, and the tests
// play through it by moving the plane and pressing the popup's buttons. Entering the airport's
// trigger box stops the plane and queues the popup. Watched videos or a purchase then raise the
// count kept in PlayerData under the airport's id, and at five the airport is complete. The level
// has to be stepped after a move or an ad result for its effects to show. A restart is played by
// saving, dropping the level and building the map again.
class AirportPurchaseTest : public test::FlightLevelTest {
 protected:
  void SetUp() override { MakeWorldMap(); }

  // Kept apart from SetUp so that a test can call it again after a restart. It reassigns the
  // fixture's pointers, which refer to objects of the previous level until then.
  void MakeWorldMap() {
    MakeLevel();
    DeliverRemote(R"({"worldAirportsEnabled":true})");
    engine::World& w = level->world();
    // The reachability system is reused if the world already has one and added otherwise. It is
    // scripted to a reachable network before the connection controller initializes.
    engine::Reachability* network = w.GetSystem<engine::Reachability>();
    if (network == nullptr) network = &w.AddSystem<engine::Reachability>();
    network->Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionController::Initialize();
    popups = &w.CreateGameObject("Popups").AddComponent<PopupManager>();
    engine::GameObject& view = w.CreateGameObject("BuyAirPortPopup", &popups->GetTransform());
    popup = &view.AddComponent<BuyAirportPopup>();
    popup->_buyButton = &w.CreateGameObject("Buy", &view.GetTransform()).AddComponent<engine::Button>();
    engine::GameObject& ads = w.CreateGameObject("Ads", &view.GetTransform());
    popup->_adsButton = &ads.AddComponent<engine::Button>();
    popup->_rewardedButtonBehaviour = &ads.AddComponent<RewardedButtonBehaviour>();
    popup->_rewardedButtonBehaviour->_rewardedButton = popup->_adsButton;
    // The one button has to serve five videos in a row, so it must stay usable after the first
    // reward.
    popup->_rewardedButtonBehaviour->_isReusable = true;
    popup->_buyPrice = kPrice;
    popup->ContentType = "BuyAirPortPopup";
    // The view is hidden before it is registered, so the popup starts closed and a test sees it
    // open only through the popup manager.
    view.SetActive(false);
    popups->AddDefinition("BuyAirPortPopup", *popup);

    engine::GameObject& airport = w.CreateGameObject("wm.north");
    // The airport stays inactive until its collider, id, name, required count and label are set,
    // so the trigger comes alive with them in place.
    airport.SetActive(false);
    airport.GetTransform().SetPosition(kAirport);
    auto& box = airport.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(engine::Vector3{4, 4, 4});
    trigger = &airport.AddComponent<AirportBuyTrigger>();
    trigger->_airportId = "wm.north";
    trigger->_airportName = "North Field";
    trigger->_adsRequiredCount = kRequired;
    label = &w.CreateGameObject("Label", &airport.GetTransform()).AddComponent<engine::TextMesh>();
    trigger->_airPortText = label;
    airport.SetActive(true);

    engine::GameObject& planeObject = w.CreateGameObject("Plane");
    planeObject.GetTransform().SetPosition(kAway);
    planeObject.AddComponent<engine::SphereCollider>().SetTrigger(true);
    plane = &planeObject.AddComponent<PlaneMotionBehaviour>();
    // After this step the tests expect a stored count of 0 and a label showing the airport's name.
    level->sim().Step();
  }

  /// Flies the plane into the airport; the popup it queued opens at the end of the next frame.
  void FlyIn() {
    plane->GetTransform().SetPosition(kAirport);
    level->sim().RunFor(0.1);
  }
  void FlyAway() {
    plane->GetTransform().SetPosition(kAway);
    level->sim().RunFor(0.2);
  }
  // Presses the popup's video button handler and then raises the ad result itself, so no real ad
  // is needed. The order follows a real viewing: the request comes first, then the result. The
  // popup must be open.
  void WatchVideo() {
    popup->OkButtonClicked();
    QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
    level->sim().Step();
  }
  [[nodiscard]] static std::int32_t Stored() {
    // Starts at -1, which no count can be, so a lookup that writes nothing is not mistaken for a
    // stored zero.
    std::int32_t n = -1;
    (void)PlayerData::Instance().NewAirPortList()->TryGetValue("wm.north", n);
    return n;
  }

  static constexpr std::int32_t kPrice = 5000;
  static constexpr std::int32_t kRequired = 5;
  static constexpr engine::Vector3 kAirport{0, 1000, 520};
  // 380 units from the airport along z, far outside its box, which is 4 units wide.
  static constexpr engine::Vector3 kAway{0, 1000, 900};
  PopupManager* popups = nullptr;
  BuyAirportPopup* popup = nullptr;
  AirportBuyTrigger* trigger = nullptr;
  engine::TextMesh* label = nullptr;
  PlaneMotionBehaviour* plane = nullptr;
};

struct PurchaseCase {
  const char* name;
  // True pays with tickets after one video; false watches videos up to the required count.
  bool buy;
};

class AirportPurchaseWayTest : public AirportPurchaseTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(AirportPurchaseWayTest, TheAirportIsCompletedByTicketsOrFiveVideosAndStaysSoAfterARestart) {
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(label->Text(), "North Field");
  FlyIn();
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_FLOAT_EQ(plane->ForwardSpeed(), 0.0f) << "the plane waits while the popup is open";
  if (GetParam().buy) {
    // The balance becomes 5100. After the purchase 100 must remain, which shows that exactly the
    // price of 5000 was taken and that the video before it cost nothing.
    AutoSaveManager::GainAndSave(kPrice + 100);
    WatchVideo();  // a video first: buying completes the count whatever was watched
    ASSERT_EQ(Stored(), 1);
    popup->ToggleButtonInteractable(true);
    popup->BuyButtonClicked();
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 100);
  } else {
    // Four videos leave the count at 4 with the popup still open; the fifth, after the loop,
    // completes the airport and closes it.
    for (int i = 0; i < kRequired - 1; ++i) WatchVideo();
    EXPECT_EQ(Stored(), kRequired - 1);
    EXPECT_TRUE(popup->IsOpen()) << "one video short";
    WatchVideo();
  }
  EXPECT_EQ(Stored(), kRequired);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FLOAT_EQ(plane->ForwardSpeed(), PlaneMotionBehaviour::CruisingSpeed);
  EXPECT_EQ(label->Text(), "Coming Soon");

  // The order of a restart: the state is saved while the level still exists, the level is
  // destroyed, the running state is killed, and the map is then built anew from what was saved.
  SavePass();
  level.reset();
  Kill();
  MakeWorldMap();
  EXPECT_EQ(Stored(), kRequired);
  EXPECT_EQ(label->Text(), "Coming Soon");
  FlyIn();
  EXPECT_FALSE(popup->IsOpen()) << "a complete airport offers nothing more";
  EXPECT_FLOAT_EQ(plane->ForwardSpeed(), PlaneMotionBehaviour::CruisingSpeed);
}

INSTANTIATE_TEST_SUITE_P(Ways, AirportPurchaseWayTest,
                         ::testing::Values(PurchaseCase{"Videos", false}, PurchaseCase{"Tickets", true}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& param) {
                           // The name becomes part of the test's own name, where GoogleTest
                           // accepts only letters, digits and underscores, so the case names are
                           // single words.
                           return std::string(param.param.name);
                         });

TEST_F(AirportPurchaseTest, ClosingLeavesTheCountAndTheAirportOpensAgainOnlyAfterItsDelay) {
  FlyIn();
  WatchVideo();
  popup->CloseButtonClicked();
  EXPECT_EQ(Stored(), 1);
  EXPECT_FLOAT_EQ(plane->ForwardSpeed(), PlaneMotionBehaviour::CruisingSpeed);
  EXPECT_TRUE(trigger->IsTriggered()) << "for 0.1 s after the popup";
  // Twice the 0.1 s for which the trigger stays set after the popup closes, so the hold has surely
  // run out.
  level->sim().RunFor(0.2);
  EXPECT_FALSE(trigger->IsTriggered());
  // The plane has to leave first: the airport reacts to an entry, and a plane already inside would
  // not make a new one.
  FlyAway();
  FlyIn();
  EXPECT_TRUE(popup->IsOpen());
  // The reopened popup continues from the stored count of one video instead of starting at zero.
  EXPECT_EQ(popup->Count(), 1);
}

}  // namespace
}  // namespace airport
