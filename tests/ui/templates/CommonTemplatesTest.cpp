// The common screens on the main scene's content: the services' two requests shown when the game
// starts, the update-required popup's store page, the no-internet overlay that goes when the
// connection returns, the tracking pre-prompt listening to its buttons once however often it
// opens, and the consent overlay opening only its own privacy addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/ads/QorvaneConsentProvider.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"
#include "ui/templates/CommonUiController.h"
#include "ui/templates/ConsentOverlay.h"
#include "ui/templates/IDFAAuthorizationOverlay.h"
#include "ui/templates/NoInternetOverlay.h"
#include "ui/templates/UpdateRequiredPopup.h"

namespace airport {
namespace {

// The -1 stands for a player or movement controller that isn't there. A missing player then can't
// pass for a stopped one, which reads 0, and it also fails the checks that the walking speed is
// above 0.
float LevelPlayerSpeed() {
  PlayerController* player = PlayerController::Find();
  return player != nullptr && player->GetPlayerMovementController() != nullptr
             ? player->GetPlayerMovementController()->Speed()
             : -1;
}

/// The first airport in play, the ads started.
class CommonTemplates : public ::testing::Test {
 protected:
  // The consent is saved before the boot, so the run starts with the question already answered. A
  // failed ASSERT here makes the test framework skip the test body, so the bodies use `overlays`
  // without a null check.
  void SetUp() override {
    run.GiveSavedConsent();
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.RunFor(1);
    overlays = Nav::Overlay();
    ASSERT_NE(overlays, nullptr);
  }
  /// Opens the overlay and lets its opening animation end.
  template <class View>
  View* OpenOverlay(const char* id) {
    // The cast gives null both when nothing opened and when the id belongs to another view type,
    // so `View` and `id` must match and callers test the result before using it. The half second
    // runs in either case.
    auto* view = dynamic_cast<View*>(overlays->Open(id));
    run.RunFor(0.5);
    return view;
  }
  // Closing is animated too. The half second lets it end, so that a following OpenOverlay starts
  // from a closed overlay and not from one still on its way out.
  void CloseOverlay() {
    overlays->Close();
    run.RunFor(0.5);
  }

  // The folder is declared before the run because the run is built on it. Members are destroyed in
  // reverse order, so the run is gone before its folder is.
  test::TempFolder install;
  test::LevelRun run{install};
  // Borrowed from Nav, not owned. It is filled in SetUp once the level is in play.
  OverlayManager* overlays = nullptr;
};

TEST_F(CommonTemplates, TheNoInternetOverlayStopsThePlayerAndGoesWhenTheConnectionReturns) {
  const float walking = LevelPlayerSpeed();
  ASSERT_GT(walking, 0);
  // The script changes only the simulated network. The connection controller notices the change
  // some frames later, so each switch in this test is followed by a wait of up to 3 s for
  // HasConnection to agree.
  run.network().Script(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(run.RunUntil([] { return !InternetConnectionController::HasConnection(); }, 3));
  ASSERT_NE(OpenOverlay<NoInternetOverlay>("NoInternetOverlay"), nullptr);
  // Three seconds offline show that the stop and the overlay last, and aren't just an effect of
  // the opening.
  run.RunFor(3);
  EXPECT_EQ(LevelPlayerSpeed(), 0);
  EXPECT_TRUE(overlays->CompareActiveContentType("NoInternetOverlay")) << "it waits for the connection";
  run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(run.RunUntil([] { return InternetConnectionController::HasConnection(); }, 3));
  // Read with no frame in between, since the speed must be back at the moment the connection is.
  // The overlay itself gets another half second to finish closing before ActiveView is expected to
  // be null.
  EXPECT_EQ(LevelPlayerSpeed(), walking) << "the player can move at once";
  run.RunFor(0.5);
  EXPECT_EQ(overlays->ActiveView(), nullptr);
  // Closed, it no longer listens: a later loss and return of the connection changes nothing.
  ASSERT_NE(overlays->Open("LoadingOverlay"), nullptr);
  // LoadingOverlay now holds the active place. A handler left over from the closed no-internet
  // overlay would close whatever is active when the connection returns, so LoadingOverlay still
  // showing at the end proves that the handler is gone.
  run.network().Script(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(run.RunUntil([] { return !InternetConnectionController::HasConnection(); }, 3));
  run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(run.RunUntil([] { return InternetConnectionController::HasConnection(); }, 3));
  EXPECT_TRUE(overlays->CompareActiveContentType("LoadingOverlay"));
}

TEST_F(CommonTemplates, TheTrackingPrePromptListensToItsButtonsOnceHoweverOftenItOpens) {
  IDFAAuthorizationOverlay* prompt = nullptr;
  // The count is static and may not start at zero, so each opening is compared with this starting
  // value: the third must read before + 3.
  const std::int32_t before = IDFAAuthorizationOverlay::TotalShowCount();
  // Handlers added at each opening and never removed would give a subscriber count of 2 in the
  // second round and 3 in the third. A single opening couldn't show this.
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    prompt = OpenOverlay<IDFAAuthorizationOverlay>("IDFAAuthorizationOverlay");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(IDFAAuthorizationOverlay::TotalShowCount(), before + opening);
    for (engine::Button* button : {prompt->_laterButton.Get(), prompt->_allowButton.Get()}) {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->OnClick.SubscriberCount(), 1u);
      EXPECT_TRUE(button->Interactable());
    }
    EXPECT_EQ(prompt->_headerText->GetText(), IDFAAuthorizationOverlay::kHeaderDefault);
    EXPECT_EQ(prompt->_descriptionText->GetText(), IDFAAuthorizationOverlay::kDescriptionDefault);
    // The third opening stays up, because the click on the later button below needs a prompt that
    // is showing.
    if (opening < 3) CloseOverlay();
  }
  int closings = 0;
  // Subscribed after the loop, so the two closings made there don't count and the click alone must
  // bring the counter to 1.
  engine::ScopedConnection closed =
      prompt->Closed.Add(engine::World::CurrentOwner(), [&closings](bool) { ++closings; });
  EXPECT_TRUE(prompt->_laterButton->Click());
  run.RunFor(1);
  EXPECT_EQ(closings, 1) << "one handler: one close";
  EXPECT_EQ(overlays->ActiveView(), nullptr);
  EXPECT_FALSE(prompt->_laterButton->Interactable());
  ASSERT_NE(prompt->_glowImage.Get(), nullptr);
  EXPECT_EQ(prompt->_glowImage->GetColor().a, 1.0f) << "the glow is restored";
}

TEST_F(CommonTemplates, TheConsentOverlayOpensOnlyItsOwnPrivacyAddress) {
  auto* consent = OpenOverlay<ConsentOverlay>("ConsentOverlay");
  ASSERT_NE(consent, nullptr);
  // The expected address is read from the content, not written here. It must not be empty, or the
  // comparison with the selected link could pass with both sides empty.
  const std::string android = consent->_androidPrivacyPolicyLink;
  ASSERT_FALSE(android.empty());
  EXPECT_EQ(consent->SelectedPrivacyPolicyLink(), android) << "the run's device is an Android phone";
  engine::Text* text = consent->_linkText.Get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), ConsentOverlay::Description(android));
  ASSERT_EQ(text->Links().size(), 1u);
  EXPECT_EQ(text->Links()[0].text, "privacy policy");

  struct Tap {
    const char* name;
    std::string linkInText;  ///< the address the text's link carries when tapped
    std::vector<std::string> opened;
  };
  // Both rows put a link on the screen and tap it. Only the address behind it differs, and the
  // overlay must compare that address with its own before it opens anything.
  const Tap taps[] = {
      {"the configured address", android, {android}},
      {"an address the text was changed to", "https://elsewhere.example/offer", {}},
  };
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.name);
    // The device's list of opened addresses grows over the whole test. Cutting it at the size
    // before the tap leaves what this tap opened: one entry for the first row, none for the
    // second.
    const std::size_t openedBefore = run.device().OpenedUrls().size();
    text->SetText(ConsentOverlay::Description(tap.linkInText));
    // The point is looked up after the text is rewritten, by the address the link now carries. The
    // tap therefore really lands on the link, and an empty result in the second row means a
    // refusal, not a miss.
    const std::optional<engine::Vector2> at = text->LinkScreenPoint(tap.linkInText);
    ASSERT_TRUE(at.has_value());
    engine::PointerEventData e;
    e.position = *at;
    consent->OnPointerClick(e);
    const std::vector<std::string>& urls = run.device().OpenedUrls();
    EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(openedBefore), urls.end()),
              tap.opened);
  }
  engine::PointerEventData off;
  off.position = {-5000, -5000};
  const std::size_t openedBefore = run.device().OpenedUrls().size();
  consent->OnPointerClick(off);
  EXPECT_EQ(run.device().OpenedUrls().size(), openedBefore) << "a tap beside the link opens nothing";

  // SetUp gave a consent already. Setting the status back to Unknown makes sure that Consented
  // below can come only from the OK button.
  QorvaneConsentProvider::SetStatus(ConsentStatus::Unknown);
  ASSERT_NE(consent->_okButton.Get(), nullptr);
  EXPECT_TRUE(consent->_okButton->Click());
  run.RunFor(0.5);
  EXPECT_EQ(QorvaneConsentProvider::Status(), ConsentStatus::Consented) << "OK gives the consent and saves it";
  EXPECT_EQ(overlays->ActiveView(), nullptr);
}

// Uses its own run for each case instead of the fixture, because the fixture's SetUp goes on until
// the level is in play, too late to raise a request before the start.
TEST(CommonUiControllerTest, TheServicesRequestsShowTheirScreensWhenTheGameStartsAndNotAfter) {
  struct RequestCase {
    const char* name;
    bool beforeStart;
    bool overlayShowing;  ///< another overlay shows when the game starts
    bool popupShown;
    bool promptShown;
  };
  const RequestCase cases[] = {
      {"requests before the start", true, false, true, true},
      {"before the start, an overlay showing", true, true, true, true},
      {"requests after the start", false, false, false, false},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    test::LevelRun run(install);
    run.Boot();
    ASSERT_TRUE(CommonUiController::IsInitialized());
    // Both requests are static events, so they can be raised without a controller object. One
    // lambda raises them at either moment, which leaves the timing as the only difference between
    // the cases.
    auto raise = [] {
      QorGmControllerBase::UpdateRequired.Raise();
      QorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(true, false);
    };
    bool started = false;
    // Connected before any further frame runs; otherwise the start could pass unseen and the wait
    // below would time out.
    engine::ScopedConnection startSeen =
        InGameController::GameStarted.Add(engine::World::CurrentOwner(), [&started] { started = true; });
    // Declared outside the `if` so that the connection lives until the end of the case. Inside the
    // block it would be dropped before the game starts and the loading overlay would never open.
    std::optional<engine::ScopedConnection> loading;
    if (c.overlayShowing) {
      // The loading overlay is up when the game starts (its handler comes first), and closes later.
      loading = InGameController::GameStarted.Add(engine::World::CurrentOwner(), [] {
        if (OverlayManager* overlays = Nav::Overlay()) overlays->Open("LoadingOverlay");
      });
    }
    if (c.beforeStart) raise();
    ASSERT_TRUE(run.RunUntil([&started] { return started; }, 5));
    if (!c.beforeStart) raise();
    OverlayManager* overlays = Nav::Overlay();
    ASSERT_NE(overlays, nullptr);
    if (c.overlayShowing) {
      // Only the pre-prompt has to wait here, as it shares the overlay place. The update popup
      // belongs to the popup manager.
      run.RunFor(1);
      EXPECT_TRUE(overlays->CompareActiveContentType("LoadingOverlay")) << "the pre-prompt waits its turn";
      overlays->Close();
    }
    run.RunFor(2);
    EXPECT_EQ(overlays->CompareActiveContentType("IDFAAuthorizationOverlay"), c.promptShown);
    if (c.promptShown) {
      EXPECT_TRUE(CommonUiController::OpenedAtStart());
      EXPECT_FALSE(CommonUiController::IsInitial());
    }
    PopupManager* popups = Nav::Popup();
    ASSERT_NE(popups, nullptr);
    // The popup is fetched by its definition, not as the active view, so there is an object to
    // examine in the case where it must stay hidden as well.
    auto* update = popups->GetDefinition<UpdateRequiredPopup>();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetGameObject().ActiveSelf(), c.popupShown);
    if (!c.popupShown) continue;
    const std::size_t openedBefore = run.device().OpenedUrls().size();
    ASSERT_NE(update->_okButton.Get(), nullptr);
    EXPECT_TRUE(update->_okButton->Click());
    run.RunFor(1);
    // Exactly one more address: the click opens the store page once. The size is asserted first
    // because back() on an empty list would be undefined.
    ASSERT_EQ(run.device().OpenedUrls().size(), openedBefore + 1);
    EXPECT_EQ(run.device().OpenedUrls().back(), QorGm::StorePageUrl());
    EXPECT_TRUE(popups->CompareActiveContentType("UpdateRequiredPopup")) << "the popup stays";
  }
}

}  // namespace
}  // namespace airport
