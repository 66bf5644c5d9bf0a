// The tip box: passengers' tips up to the reference price, the saved count and the models shown,
// the two-second claim with a token or a video, leaving early, and the remote switch.
#include <gtest/gtest.h>

#include <vector>

#include "characters/tipbox/TipBoxController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/net/Reachability.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/ads/QorAdController.h"
#include "tests/characters/support/TicketLevel.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// The box has only this many models to show, while its saved count may run up to the reference
// price; the tests that compare the two stay at four tips or fewer.
constexpr int kModels = 5;

// Tests of a working box call MakeBox first, because the helpers work through the pointers it
// fills. The player is not simulated: tests call PlayerTriggerEnter and PlayerTriggerExit
// directly. The saved count lives in PlayerData, so it outlasts a box that is destroyed.
class TipBoxTest : public test::TicketLevelTest {
 protected:
  /// The level with the reference price and the box (five ticket models under its lid); the
  /// box's first frame runs, and its 2 s of start-up when `settle`.
  void MakeBox(std::int32_t savedTips = 0, bool settle = true) {
    // The switch and the saved count go in before the level starts, since the box takes both when
    // it starts.
    DeliverRemote(R"({"tipBoxEnabled":true})");
    PlayerData::Instance().SetTipBoxTicket(savedTips);
    MakeLevel(true);
    engine::World& w = sim().world();
    engine::GameObject& model = w.CreateTemplate("TicketModel");
    std::vector<ObjectPoolItem> items = pool->Items();
    items.emplace_back(ObjectName::TicketModel, &model, 0);
    pool->SetItems(std::move(items));
    prices = &w.CreateGameObject("Prices", &level->GetTransform()).AddComponent<AirportCostCalculator>();
    boxObject = &w.CreateGameObject("TipBox", &level->GetTransform());
    boxObject->GetTransform().SetPosition({11, 0, 16});
    // Kept inactive until the lid, models, texts and images are wired, so the box does not begin
    // with half its fields empty.
    boxObject->SetActive(false);
    engine::GameObject& lid = w.CreateGameObject("Lid", &boxObject->GetTransform());
    lid.GetTransform().SetLocalPosition({0, 1.5f, 0});
    engine::GameObject& inside = w.CreateGameObject("Tickets", &boxObject->GetTransform());
    box = &boxObject->AddComponent<TipBoxController>();
    for (int i = 0; i < kModels; ++i) {
      engine::GameObject& t = w.CreateGameObject("Ticket", &inside.GetTransform());
      t.GetTransform().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
      box->_tickets.emplace_back(t.AddComponent<TicketCollectibleBehaviour>());
    }
    box->_lid = lid;
    box->_ticketsCount = &w.CreateGameObject("Count", &boxObject->GetTransform()).AddComponent<engine::Text>();
    box->_fillImage = &w.CreateGameObject("Fill", &boxObject->GetTransform()).AddComponent<engine::Image>();
    box->_fillCollectImage =
        &w.CreateGameObject("FillCollect", &boxObject->GetTransform()).AddComponent<engine::Image>();
    box->_fillImage->SetFillAmount(0);
    box->_fillCollectImage->SetFillAmount(0);
    coupon = &w.CreateGameObject("Coupon", &boxObject->GetTransform());
    ads = &w.CreateGameObject("Ads", &boxObject->GetTransform());
    box->_couponImage = coupon;
    box->_adsImage = ads;
    boxObject->AddComponent<RewardedButtonBehaviour>();
    boxObject->SetActive(true);
    passenger = &w.CreateGameObject("Passenger").AddComponent<PassengerTrigger>();
    passenger->GetTransform().SetPosition({0, 1, 14.5f});
    StartLevel();
    if (settle) sim().RunFor(2.0);
  }
  /// Tips from `n` passengers, their flights landed.
  void Tip(int n) {
    // The n tips leave in the same frame and share one wait of 0.6 s for their flights.
    for (int i = 0; i < n; ++i) box->AddTip(*passenger);
    sim().RunForScaled(0.6);
  }
  [[nodiscard]] int ShownModels() const {
    int shown = 0;
    for (const auto& t : box->_tickets)
      if (t.Get() != nullptr && t.Get()->GetGameObject().ActiveSelf()) ++shown;
    return shown;
  }
  static std::int32_t Saved() { return PlayerData::Instance().TipBoxTicket(); }
  void Online() {
    engine::Reachability* network = sim().world().GetSystem<engine::Reachability>();
    if (network == nullptr) network = &sim().world().AddSystem<engine::Reachability>();
    // Scripted before the connection controller initializes; one frame then lets the new state
    // arrive.
    network->Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionController::Initialize();
    sim().Step();
  }

  // Null until MakeBox runs. The world owns the objects, and a test that replaces the component
  // must assign `box` again.
  AirportCostCalculator* prices = nullptr;
  engine::GameObject* boxObject = nullptr;
  TipBoxController* box = nullptr;
  engine::GameObject* coupon = nullptr;
  engine::GameObject* ads = nullptr;
  PassengerTrigger* passenger = nullptr;
};

TEST_F(TipBoxTest, PassengersTipOneTicketEachAndTheBoxShowsAndSavesThem) {
  // Without settling, the first tip falls in the start-up. 0.6 s and 1.5 s make 2.1 s, just past
  // its 2 s, and only then is the box free.
  MakeBox(0, false);
  box->AddTip(*passenger);
  sim().RunForScaled(0.6);
  EXPECT_EQ(Saved(), 0) << "busy for 2 s after its start";
  sim().RunFor(1.5);
  ASSERT_FALSE(box->IsBusy());
  Tip(3);
  EXPECT_EQ(Saved(), 3);
  EXPECT_EQ(box->CurrentActiveTipAmount(), 3);
  EXPECT_EQ(box->_ticketsCount->GetText(), "3");
  sim().RunForScaled(0.3);
  EXPECT_EQ(ShownModels(), 2) << "a tip refreshes the models from the second on: the first is drawn only at start";
  EXPECT_EQ(Balance(), 0) << "tips wait in the box";
  EXPECT_FALSE(coupon->ActiveSelf());
  EXPECT_TRUE(ads->ActiveSelf()) << "no token: the video picture";
  RewardedTokenManager::GainTicket(2);
  EXPECT_TRUE(coupon->ActiveSelf());
  EXPECT_FALSE(ads->ActiveSelf());
}

TEST_F(TipBoxTest, TheBoxTakesTipsUpToTheReferencePrice) {
  MakeBox();
  const std::int32_t cap = prices->GetCalculatedAirportUpdateCost();
  ASSERT_GT(cap, 1);
  // Saving cap - 1 directly spares that many tips. The running box keeps its own count, so a new
  // component has to be started to take this one up.
  PlayerData::Instance().SetTipBoxTicket(cap - 1);
  sim().world().Destroy(*box);  // a box started again takes the saved count
  sim().Step();
  box = &boxObject->AddComponent<TipBoxController>();
  // The new component gets only its lid, which MakeBox created as the first child; a child made
  // before it would break this lookup.
  box->_lid = boxObject->GetTransform().GetChild(0).GetGameObject();
  sim().RunFor(2.1);
  ASSERT_EQ(box->CurrentActiveTipAmount(), cap - 1);
  Tip(1);
  EXPECT_EQ(Saved(), cap) << "one below the price: one more";
  Tip(1);
  EXPECT_EQ(Saved(), cap) << "at the price: no more";
  box->AddTip(*passenger);
  EXPECT_EQ(Saved(), cap);
}

// Timed around the 2 s claim: Tip spends 0.6 s of the stay, 1.3 s more makes 1.9 s with nothing
// paid, and another 0.15 s makes 2.05 s, when the 4 tips are paid for one of the 3 tokens.
TEST_F(TipBoxTest, StandingTwoSecondsClaimsWithATokenAndOneStayClaimsOnce) {
  MakeBox(4);
  EXPECT_EQ(ShownModels(), 4) << "the saved tips drawn at start";
  RewardedTokenManager::GainTicket(3);
  box->PlayerTriggerEnter();
  EXPECT_TRUE(box->IsBusy());
  Tip(1);
  EXPECT_EQ(Saved(), 4) << "no tips while the player stands at a box that holds some";
  sim().RunForScaled(1.3);
  EXPECT_EQ(Balance(), 0);
  sim().RunForScaled(0.15);
  EXPECT_EQ(Balance(), 4) << "paid at once after 2 s";
  EXPECT_EQ(RewardedTokenManager::Amount(), 2);
  EXPECT_EQ(Saved(), 0);
  EXPECT_EQ(box->_ticketsCount->GetText(), "0");
  sim().RunFor(1.5);
  EXPECT_EQ(ShownModels(), 0) << "the models flew out";
  box->PlayerTriggerEnter();
  sim().RunForScaled(2.5);
  EXPECT_EQ(RewardedTokenManager::Amount(), 2) << "an empty box starts no claim";
  box->PlayerTriggerExit();
  Tip(1);
  EXPECT_EQ(Saved(), 1) << "tips again once the player left";
}

// 1.5 s of the 2 s leaves the bar between 0.5 and 1. After the player leaves, 0.55 s drains both
// bars and another 1 s passes. That is 3.05 s since entering, so a claim left running would have
// paid by then.
TEST_F(TipBoxTest, LeavingBeforeTwoSecondsClaimsNothingAndTheBarsDrain) {
  MakeBox(5);
  RewardedTokenManager::GainTicket(1);
  box->PlayerTriggerEnter();
  sim().RunForScaled(1.5);
  EXPECT_GT(box->_fillImage->FillAmount(), 0.5f);
  EXPECT_LT(box->_fillImage->FillAmount(), 1.0f);
  box->PlayerTriggerExit();
  EXPECT_FALSE(box->IsBusy());
  sim().RunForScaled(0.55);
  EXPECT_FLOAT_EQ(box->_fillImage->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(box->_fillCollectImage->FillAmount(), 0.0f);
  sim().RunForScaled(1.0);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Saved(), 5);
  EXPECT_EQ(RewardedTokenManager::Amount(), 1);
}

TEST_F(TipBoxTest, WithoutTokensAWatchedVideoPaysAndADeclinedOneKeepsTheTips) {
  MakeBox(3);
  Online();
  box->PlayerTriggerEnter();
  sim().RunForScaled(2.1);
  // The test raises the video's result itself. After an aborted one the player leaves and enters
  // again to begin a new 2 s stay.
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Aborted);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Saved(), 3) << "declined: the tips stay";
  box->PlayerTriggerExit();
  box->PlayerTriggerEnter();
  sim().RunForScaled(2.1);
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
  EXPECT_EQ(Balance(), 3);
  EXPECT_EQ(Saved(), 0);
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
  EXPECT_EQ(Balance(), 3) << "one claim per video";
}

TEST_F(TipBoxTest, SwitchedOffTheBoxIsHiddenAndCollectsNothing) {
  // MakeBox would switch the feature on, so the level and a bare box are built by hand. None of
  // the box's fields is wired, and a hidden box must get by without them.
  DeliverRemote(R"({"tipBoxEnabled":false})");
  MakeLevel();
  engine::GameObject& go = sim().world().CreateGameObject("TipBox", &level->GetTransform());
  TipBoxController& off = go.AddComponent<TipBoxController>();
  PassengerTrigger& p = sim().world().CreateGameObject("Passenger").AddComponent<PassengerTrigger>();
  StartLevel();
  EXPECT_FALSE(go.ActiveSelf());
  off.AddTip(p);
  sim().RunFor(3.0);
  EXPECT_EQ(Saved(), 0);
}

}  // namespace
}  // namespace airport
