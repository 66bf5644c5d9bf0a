// The display's small elements and the world indicators as the game's content places them in the
// first airport: the store button's content and its press on and off line, the profit offer taken
// with a token, a bought gate's quota text, and every gate's and shuttle stop's indicators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "minigames/vip/ShuttleController.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/ads/QorAdController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/BannerBackgroundElement.h"
#include "ui/hud/BuildingUIElement.h"
#include "ui/hud/FlightPanel.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/PetStayTimerElement.h"
#include "ui/hud/RagdollPanel.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/hud/SkinPopupButtonElement.h"
#include "ui/hud/StorePopUpButtonElement.h"
#include "ui/hud/TopLeftGroupElement.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/world/GateQuotaUIElement.h"
#include "ui/world/PilotDoorUIElement.h"
#include "ui/world/ShuttleUIElement.h"

namespace airport {
namespace {

using test::LevelRun;

/// The first airport of a new game in play; `prepare` runs on the saved progress before the boot.
struct DisplayRun {
  // Takes any callable. It runs after Start and before the boot scene loads, so saved progress it
  // writes is already in place when the game comes up. The checks in here are EXPECT and not
  // ASSERT because a constructor cannot use the fatal kind. A failed boot therefore does not stop
  // the test, and hud may still be null afterwards.
  template <class Prepare>
  explicit DisplayRun(Prepare prepare) : run(install) {
    run.Start();
    prepare();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    // One more simulated second goes by after the level is in play, so work the elements do in
    // their first frames is over before a test looks at them.
    run.sim().RunFor(1.0);
    hud = InGamePanel::Instance();
    EXPECT_NE(hud, nullptr);
  }
  DisplayRun() : DisplayRun([] {}) {}

  // The root of the level now in play. Tests search below it for gates, shuttle stops and buy
  // zones, so they see only what the level's content holds and not the display.
  [[nodiscard]] engine::GameObject& Level() const {
    return InGameController::Instance()->CurrentLevel->GetGameObject();
  }
  template <class T>
  [[nodiscard]] T* InHud() const {
    // The true argument includes inactive objects. Without it, the pet timer and the skin button,
    // both hidden in a new game, would not be found. The result is null when the display has no
    // such element, so callers assert on it first.
    return hud->GetGameObject().GetComponentInChildren<T>(true);
  }
  /// Each content id that becomes active from now on.
  void RecordScreens() {
    // The listener writes into this object's own list, so a run must stay where it was built while
    // it records. Screens that opened before this call are not in the list.
    screens = ContentManagerBase::ActiveContentTypeChanged.Add(engine::World::CurrentOwner(),
                                                               [this](const std::string& id) { shown.push_back(id); });
  }

  // The folder is declared before the run because members are built in declaration order and the
  // run takes the folder in its constructor. Teardown goes the other way, so the folder outlives
  // the run that uses it.
  test::TempFolder install;
  LevelRun run;
  InGamePanel* hud = nullptr;
  // Declared ahead of the connection, so the list is destroyed after it and a listener still
  // connected during teardown has a list to write to.
  std::vector<std::string> shown;
  engine::ScopedConnection screens;
};

TEST(HudOnContentTest, TheDisplayHoldsItsButtonsAndEveryGateAndShuttleStopItsIndicators) {
  DisplayRun d;
  InGamePanel& hud = *d.hud;
  ASSERT_NE(hud._flightOverlay.Get(), nullptr);
  ASSERT_NE(hud._ragdollPanel.Get(), nullptr);
  // Both overlays need a home button of their own, and each button must already be wired to its
  // engine button. The trace names the overlay a failure belongs to.
  for (engine::GameObject* overlay : {&hud._flightOverlay->GetGameObject(), &hud._ragdollPanel->GetGameObject()}) {
    SCOPED_TRACE(overlay->Name());
    const HomeButtonElement* home = overlay->GetComponentInChildren<HomeButtonElement>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home->Button(), nullptr);
  }
  const AutoPilotButtonElement* autoPilot =
      hud._flightOverlay->GetGameObject().GetComponentInChildren<AutoPilotButtonElement>(true);
  ASSERT_NE(autoPilot, nullptr);
  EXPECT_NE(autoPilot->_arrows.Get(), nullptr);
  const TopLeftGroupElement* group = d.InHud<TopLeftGroupElement>();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->GetPetStayTimer(), nullptr);
  EXPECT_FALSE(group->GetPetStayTimer()->GetGameObject().ActiveSelf()) << "shown only by a staying pet";
  const SkinPopupButtonElement* skin = d.InHud<SkinPopupButtonElement>();
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->GetGameObject().ActiveSelf()) << "the skin switch is off by default";
  const BannerBackgroundElement* banner = d.InHud<BannerBackgroundElement>();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(QorAdController::Instance(), nullptr);
  // The strip's visibility depends on forced ads. Asserting this first separates a changed ad
  // default from a fault in the strip itself.
  ASSERT_TRUE(QorAdController::Instance()->IsForcedAdsActive()) << "a new game shows ads";
  EXPECT_TRUE(banner->IsShown());
  const engine::RectTransform* strip = banner->GetGameObject().GetComponent<engine::RectTransform>();
  // With the pivot's y at 1, a change of height leaves the top edge in place and moves only the
  // bottom one.
  EXPECT_EQ(strip->Pivot(), (engine::Vector2{0.5f, 1.0f})) << "grown downward from its top edge";

  const std::vector<GateController*> gates = d.Level().GetComponentsInChildren<GateController>(true);
  // An empty list would let the loop below pass without checking a single gate. The shuttle stops
  // get the same guard.
  ASSERT_FALSE(gates.empty());
  for (const GateController* gate : gates) {
    EXPECT_NE(gate->GetPilotDoorUIElement(), nullptr);
    EXPECT_NE(gate->GetGameObject().GetComponentInChildren<GateQuotaUIElement>(true), nullptr);
  }
  const std::vector<ShuttleController*> stops = d.Level().GetComponentsInChildren<ShuttleController>(true);
  ASSERT_FALSE(stops.empty());
  for (const ShuttleController* stop : stops) {
    const ShuttleUIElement* sign = stop->GetGameObject().GetComponentInChildren<ShuttleUIElement>(true);
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(sign->shuttleTimerTMP.Get(), nullptr);
  }
}

// Boots by hand instead of through DisplayRun, because the display must be replaced on the run's
// world before the boot and the prepare callable is not given the run.
TEST(HudOnContentTest, UnderANotchTheBannerStripSitsOnTheSafeAreasBottomAndReachesDownOverTheInsets) {
  test::TempFolder install;
  LevelRun run(install);
  engine::DisplayDef display;  // 1080 x 2340, 100 px taken at the bottom and 100 px at the top
  // The rectangle is x, y, width and height. It spans y 100 to 2240 of the 2340 px, which leaves
  // 100 px below and 100 px above.
  display.safeArea = engine::Rect{0, 100, 1080, 2140};
  engine::RenderSystem::Of(run.world()).SetDisplay(display);
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  run.sim().RunFor(1.0);
  ASSERT_NE(InGamePanel::Instance(), nullptr);
  const BannerBackgroundElement* banner =
      InGamePanel::Instance()->GetGameObject().GetComponentInChildren<BannerBackgroundElement>(true);
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->IsShown());
  const engine::RectTransform* strip = banner->GetGameObject().GetComponent<engine::RectTransform>();
  const engine::Transform& t = banner->GetTransform();
  // Heights on the strip are in its parent's units while positions are in screen pixels, so the
  // parent's overall scale converts between them. A strip without a parent counts as scale 1.
  const float scale = t.Parent() != nullptr ? t.Parent()->LossyScale().y : 1.0f;
  EXPECT_EQ(strip->Pivot(), (engine::Vector2{0.5f, 1.0f}));
  EXPECT_NEAR(t.Position().x, 540.0f, 0.01f) << "half the safe area's right edge";
  // At scale 1 this is 100 + 150 = 250: the strip's original height above the bottom of the safe
  // area.
  EXPECT_NEAR(t.Position().y, 100.0f + 150.0f * scale, 0.01f) << "its top edge, where the pivot change left it";
  // The screen is 2340 px high and the safe area 2140, so 200 is added to 150 and the height is
  // 350. The addition is not multiplied by the scale, unlike the position above.
  EXPECT_NEAR(strip->Size().y, 150.0f + 200.0f, 0.01f) << "grown by the screen's height outside the safe area";
}

TEST(HudOnContentTest, EveryBuyZonesLabelWritesItsPriceAndShareOnTheBuildingsOwnBuyZoneCanvas) {
  DisplayRun d;
  int labels = 0;
  for (BuildingContainer* container : d.Level().GetComponentsInChildren<BuildingContainer>(true)) {
    const BuildingUIElement* label = container->GetGameObject().GetComponent<BuildingUIElement>();
    const BuildingControllerBase* building = container->Building();
    // Containers without a label or without a building are passed over silently. The count at the
    // end of the test keeps this from hiding a level where most labels have gone missing.
    if (label == nullptr || building == nullptr) continue;
    SCOPED_TRACE(container->GetGameObject().Name());
    ++labels;
    ASSERT_NE(label->_text.Get(), nullptr);
    ASSERT_NE(label->_fillImage.Get(), nullptr);
    ASSERT_NE(building->_activationCanvas.Get(), nullptr);
    // The text and the fill image must be components of the very object that holds the building's
    // activation canvas. Equal contents on a copy elsewhere would not do, so the addresses are
    // compared.
    EXPECT_EQ(&label->_text->GetGameObject(), &building->_activationCanvas->GetGameObject());
    EXPECT_EQ(&label->_fillImage->GetGameObject(), &building->_activationCanvas->GetGameObject());
    const BuildingInformation* info = container->GetBuildingInformation();
    // Price and share are compared only while the building is still for sale. An activated one has
    // its wiring checked and nothing more.
    if (info != nullptr && !building->IsActivated) {
      EXPECT_EQ(label->_text->GetText(), std::to_string(info->RemainCost()));
      EXPECT_EQ(label->_fillImage->FillAmount(), label->Fill());
    }
  }
  EXPECT_GT(labels, 30);
}

TEST(HudOnContentTest, TheStoreButtonsContentNeedsATokenAndOfflineItsPressOpensOnlyTheNoInternetOverlay) {
  {
    // This run sits in a block of its own, so it is torn down before the runs below start theirs.
    DisplayRun d;
    const StorePopUpButtonElement* store = d.InHud<StorePopUpButtonElement>();
    ASSERT_NE(store, nullptr);
    // Two further seconds give the content the chance to appear late, so the check is not passed
    // merely by looking too early.
    d.run.sim().RunFor(2.0);
    EXPECT_FALSE(store->IsContentShown()) << "no token held and the token switch off";
  }
  struct Case {
    const char* name;
    bool online;
    // The complete list of screens the press may open, in order. It is compared as a whole, so one
    // extra screen fails the case.
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      {"offline", false, {CommonContentTypes::NoInternetOverlay}},
      {"online", true, {GameContentTypes::StorePopup}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayRun d([] { PlayerData::Instance().SetCollectedRewardedTokenAmount(1); });
    StorePopUpButtonElement* store = d.InHud<StorePopUpButtonElement>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->IsContentShown()) << "a token is held";
    if (!c.online) {
      d.run.network().Script(engine::NetworkReachability::NotReachable);
      // The scripted loss is not seen at once, so the run goes on until the connection controller
      // reports it. Pressing earlier would still take the online path.
      ASSERT_TRUE(d.run.RunUntil([] { return !InternetConnectionController::HasConnection(); }, 5));
    }
    ASSERT_EQ(InternetConnectionController::HasConnection(), c.online);
    // Recording begins only after the connection is in the state wanted, so the list holds what
    // the press caused.
    d.RecordScreens();
    engine::Button* button = store->Content->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    d.run.sim().RunFor(0.5);
    EXPECT_EQ(d.shown, c.screens);
    if (!c.online) {
      // A popup queued behind the overlay would not have become active and so would be absent from
      // the recorded list. The queue has to be checked separately.
      EXPECT_TRUE(Nav::Popup()->IsQueueStackEmpty()) << "no popup waits either";
    }
  }
}

TEST(HudOnContentTest, AnOfferTakenWithTheOneTokenHeldSpendsItWithoutAVideo) {
  DisplayRun d([] { PlayerData::Instance().SetCollectedRewardedTokenAmount(1); });
  RewardedProfitElement* offer = RewardedProfitElement::Find();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->HasRewardedTokens());
  EXPECT_TRUE(offer->_rewardedTokenImage->ActiveSelf()) << "the token look";
  EXPECT_FALSE(offer->_rewardedImage->ActiveSelf());
  offer->ShowOffer(3);
  int activated = 0;
  engine::ScopedConnection heard = RewardedProfitElement::RewardedProfitActivatedPropagation.Add(
      engine::World::CurrentOwner(), [&activated] { ++activated; });
  d.RecordScreens();
  // Ad calls made during the boot are dropped, so the count below covers the press alone.
  d.run.ClearCalls();
  offer->OnClickOffer();
  d.run.sim().RunFor(1.0);
  EXPECT_EQ(activated, 1);
  // One token was saved before the boot and the offer costs one, so 1 - 1 leaves 0. The next offer
  // must then fall back to the video look.
  EXPECT_EQ(RewardedTokenManager::Amount(), 0);
  EXPECT_EQ(d.run.AdCallCount("ShowRewardedVideo"), 0);
  EXPECT_TRUE(d.shown.empty()) << "no overlay of the video flow";
  EXPECT_FALSE(offer->HasRewardedTokens());
  EXPECT_TRUE(offer->_rewardedImage->ActiveSelf()) << "the video look once the token is spent";
}

TEST(HudOnContentTest, ABoughtGatesQuotaTextIsWrittenOnceSoonAfterTheStart) {
  // The gate is marked as bought before the boot, so the level comes up with it already open and
  // no purchase is played through.
  DisplayRun d([] { PlayerData::Instance().ActivatedBuildings()->Set("a1.gate.1", true); });
  GateController* gate = nullptr;
  // Gates are matched by their building id. Those without building information are skipped, and if
  // no id matches the pointer stays null and the assert below ends the test.
  for (GateController* g : d.Level().GetComponentsInChildren<GateController>(true))
    if (g->GetBuildingInformation() != nullptr && g->GetBuildingInformation()->Id() == "a1.gate.1") gate = g;
  ASSERT_NE(gate, nullptr);
  const GateQuotaUIElement* quota = gate->GetGameObject().GetComponentInChildren<GateQuotaUIElement>(true);
  ASSERT_NE(quota, nullptr);
  EXPECT_EQ(quota->QuotaText(), "0/8") << "none boarded of the first flight's 8";
  // Changes the gate's saved data after the text was written. A text that followed the data would
  // have a full second to change, so an unchanged "0/8" shows it is not refreshed.
  gate->SaveLandingGateDatum(5, -1);
  d.run.sim().RunFor(1.0);
  EXPECT_EQ(quota->QuotaText(), "0/8") << "not updated afterwards";
}

}  // namespace
}  // namespace airport
