// The popup that prepares its content first: behind the loading overlay, within its wait limit,
// shown only once the overlay has closed, and closed with the overlay when the wait runs out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/log/QorLog.h"
#include "tests/support/NavigationViews.h"
#include "tests/support/SimWorld.h"
#include "ui/navigation/AsyncPopupView.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

/// Content that takes `contentSeconds` of real time; conditions as set.
class SlowContentPopup final : public AsyncPopupView {
  ENGINE_COMPONENT(SlowContentPopup, "Tests.SlowContentPopup")

 public:
  double contentSeconds = 0;
  bool conditions = true;
  bool sawAsyncParams = false;

 protected:
  // Keeps only whether params arrived, so a test can tell its own AsyncPopupParams, passed through
  // as they are, from plain params, which reach this hook as null.
  bool CheckRequiredConditions(const AsyncPopupParams* params) override {
    sawAsyncParams = params != nullptr;
    return conditions;
  }
  engine::Routine InitializeContent() override { return Prepare(contentSeconds); }

 private:
  // The wait is on real time because the fixture stops game time, where a scaled wait would not
  // end. The coroutine is static and takes its seconds by value, so a change to contentSeconds
  // after the start does not alter a running wait.
  static engine::Routine Prepare(double seconds) { co_yield engine::WaitForSecondsRealtime(seconds); }
};

class AsyncPopupNavigation : public ::testing::Test {
 protected:
  AsyncPopupNavigation() {
    QorLog::IsDebugModeOn = true;
    engine::GameObject& ui = sim->CreateGameObject("UI");
    popups = &sim->CreateGameObject("Popups", &ui.GetTransform()).AddComponent<PopupManager>();
    overlays = &sim->CreateGameObject("Overlays", &ui.GetTransform()).AddComponent<OverlayManager>();
    test::AddViews<OverlayView>(*overlays, {"LoadingOverlay"});
    test::AddViews<SlowContentPopup>(*popups, {"Shop"});
    // The cast holds because the line above filled the id Shop with a SlowContentPopup; a
    // definition of another type here would make it undefined behaviour.
    popup = static_cast<SlowContentPopup*>(popups->FindDefinition("Shop"));
    popup->CloseButton = &sim->CreateGameObject("Close", &popup->GetTransform()).AddComponent<engine::Button>();
    closed = popup->Closed.Add([this](bool) { ++closes; });
    sim.SetTimeScale(0);  // all of it runs on real time
    sim.Step();
  }

  // Reads the popup's own active flag, so it is false all through the preparation and turns true
  // only when the popup is really shown.
  [[nodiscard]] bool Shown() const { return popup->GetGameObject().ActiveSelf(); }
  [[nodiscard]] bool Loading() const { return overlays->ActiveContentType() == "LoadingOverlay"; }

  engine::test::SimWorld sim;
  PopupManager* popups = nullptr;
  OverlayManager* overlays = nullptr;
  SlowContentPopup* popup = nullptr;
  int closes = 0;
  // Declared last and so destroyed first: the handler, which captures the fixture, is disconnected
  // while the counter and the world still exist.
  engine::ScopedConnection closed;
};

TEST_F(AsyncPopupNavigation, PlainParamsPrepareBehindTheLoadingOverlayWithoutLimitAndShowOnceItHasClosed) {
  popup->contentSeconds = 30;
  popups->Register("Shop", NavigationType::Queue);
  sim.RunFor(0.1);
  EXPECT_FALSE(popup->sawAsyncParams) << "the conditions hear nothing for plain params";
  ASSERT_NE(popup->AsyncParams(), nullptr);
  EXPECT_EQ(popup->AsyncParams()->WaitTimeInSeconds, -1);
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(Shown()) << "preparing, inactive";
  // This ends at 29.6 s, just short of the 30 s the content takes. The next second runs to 30.6 s,
  // which leaves 0.6 s for the overlay to close and the popup to become active.
  sim.RunFor(29.5);
  EXPECT_TRUE(Loading()) << "no time limit";
  EXPECT_EQ(closes, 0);
  sim.RunFor(1.0);
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(popup->ContentInitialized());
  // Called directly while the opening animation still runs. The same request made through the
  // button 0.4 s later, once PopupOpened is true, does close the popup.
  popup->CloseButtonClicked();
  EXPECT_TRUE(Shown()) << "the close button is ignored until the popup has opened";
  sim.RunFor(0.4);
  EXPECT_TRUE(popup->PopupOpened());
  popup->CloseButton.Get()->OnClick.Raise();
  sim.RunFor(0.3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closes, 1);
}

TEST_F(AsyncPopupNavigation, AWaitLimitShorterThanTheContentClosesThePopupAndTheOverlayAfterIt) {
  popup->contentSeconds = 5;
  // The limit of 2 s ends before the 5 s content. The checks fall at 1.9 s, when both popup and
  // overlay must still be waiting, and at 2.5 s, when the limit and the closing animation are
  // over.
  popups->Register(std::make_shared<AsyncPopupParams>("Shop", 2));
  sim.RunFor(0.1);
  EXPECT_TRUE(popup->sawAsyncParams);
  EXPECT_TRUE(Loading());
  sim.RunFor(1.8);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Loading());
  sim.RunFor(0.6);  // the limit passes; the closing animation takes 0.2 s
  EXPECT_TRUE(sim->GetLog().Contains(engine::LogType::Info, "Waiting timer has finished. Closing popup!"));
  EXPECT_FALSE(Loading()) << "the loading overlay closes with it";
  EXPECT_EQ(closes, 1);
  // Runs to 7.5 s, past the moment the content would have been ready, so a preparation left
  // running would show itself here as a visible popup, initialized content or a second close.
  sim.RunFor(5);
  EXPECT_FALSE(Shown()) << "the stopped preparation shows nothing later";
  EXPECT_FALSE(popup->ContentInitialized());
  EXPECT_EQ(closes, 1);
}

TEST_F(AsyncPopupNavigation, FailedConditionsCloseAtOnceAndTheNextPopupOpens) {
  test::AddViews<PopupView>(*popups, {"Next"});
  popup->conditions = false;
  // The last argument asks for the loading overlay and -1 sets no limit, so it is the failed
  // conditions alone that keep the overlay away and close the popup.
  popups->Register(std::make_shared<AsyncPopupParams>("Shop", -1, true));
  popups->Register("Next", NavigationType::Queue);
  sim.RunFor(0.5);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Loading()) << "no overlay for a popup that will not show";
  EXPECT_EQ(popups->ActiveContentType(), "Next");
}

TEST_F(AsyncPopupNavigation, WithoutTheLoadingOverlayItShowsAsSoonAsItsContentIsReady) {
  popup->contentSeconds = 1;
  // The limit of 10 s stays out of play for content of 1 s. The popup is checked at 0.5 s, still
  // preparing, and at 1.1 s, shown with no overlay to wait for.
  popups->Register(std::make_shared<AsyncPopupParams>("Shop", 10, false));
  sim.RunFor(0.5);
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(Shown());
  sim.RunFor(0.6);
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace airport
