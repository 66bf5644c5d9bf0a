// The overlay manager: direct opens refused while another overlay shows, the scale animation on
// real time, the wait list at the end of a frame, and the content events around a close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/log/QorLog.h"
#include "tests/support/SimWorld.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

class OverlayNavigation : public ::testing::Test {
 protected:
  OverlayNavigation() {
    QorLog::IsDebugModeOn = true;
    engine::GameObject& root = sim->CreateGameObject("UI");
    overlays = &root.AddComponent<OverlayManager>();
    for (const char* id : {"LoadingOverlay", "NoInternetOverlay", "AdsNotReadyOverlay"}) {
      engine::GameObject& go = sim->CreateGameObject(id, &root.GetTransform());
      auto& view = go.AddComponent<OverlayView>();
      view.ContentType = id;
      engine::GameObject& close = sim->CreateGameObject("Close", &go.GetTransform());
      view.CloseButton = &close.AddComponent<engine::Button>();
      // The tests read the active flag as the sign of an open overlay, so each view has to start
      // inactive.
      go.SetActive(false);
      overlays->AddDefinition(id, view);
    }
    // One handler serves all three events. The prefix is picked by comparing addresses and
    // captured as a pointer to a string literal, which stays valid after the loop variable is
    // gone.
    for (engine::Event<const std::string&>* e : {&overlays->Opening, &overlays->Opened, &overlays->Closed}) {
      const char* name = e == &overlays->Opening ? "opening " : e == &overlays->Opened ? "opened " : "closed ";
      connections.emplace_back(e->Add([this, name](const std::string& id) {
        // The suffix records whether the manager had an active view at the moment of the event,
        // which lets a test check the order of the two: Opening comes before the view is made
        // active, Opened while it is, Closed after it has been cleared.
        events.push_back(name + id + (overlays->ActiveView() != nullptr ? "" : " (empty)"));
      }));
    }
    sim.Step();
  }

  // Dereferences the lookup without a check, so it is only for the three ids defined in the
  // constructor.
  [[nodiscard]] OverlayView& View(const std::string& id) const { return *overlays->GetOverlayView(id); }
  [[nodiscard]] float Scale(const std::string& id) const { return View(id).GetTransform().LocalScale().x; }

  engine::test::SimWorld sim;
  OverlayManager* overlays = nullptr;
  std::vector<std::string> events;
  // Destroyed before the event list and the world, so no handler outlives what it writes to.
  std::vector<engine::ScopedConnection> connections;
};

TEST_F(OverlayNavigation, AnOverlayAskedWhileAnotherShowsIsRefusedWithAWarningNamingBoth) {
  ASSERT_EQ(Nav::Overlay(), overlays);
  ASSERT_NE(overlays->Open("LoadingOverlay"), nullptr);
  EXPECT_EQ(overlays->Open("NoInternetOverlay"), nullptr);
  EXPECT_TRUE(sim->GetLog().Contains(
      engine::LogType::Warning, "Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
  EXPECT_FALSE(View("NoInternetOverlay").GetGameObject().ActiveSelf());
  EXPECT_EQ(overlays->ActiveContentType(), "LoadingOverlay");
  // The whole list is compared: the refused overlay raised no Opening, and the first one has no
  // Opened yet because no frame has run.
  EXPECT_EQ(events, std::vector<std::string>{"opening LoadingOverlay (empty)"}) << "the refusal is not remembered";
}

TEST_F(OverlayNavigation, TheScaleAnimationRunsOnRealTimeAndHidesTheCloseButtonThroughout) {
  // With game time stopped, any progress of the animation below must come from real time.
  sim.SetTimeScale(0);
  OverlayView* view = overlays->Open("NoInternetOverlay");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetGameObject().ActiveSelf()) << "active in the same call";
  EXPECT_FLOAT_EQ(Scale("NoInternetOverlay"), 0.3f);
  EXPECT_FALSE(view->CloseButtonShown());
  // The opening takes 0.3 s: at 0.25 s it is still running, and after the next 0.1 s, at 0.35 s,
  // it has ended at full scale.
  sim.RunFor(0.25);
  EXPECT_FALSE(view->CloseButtonShown()) << "hidden through the 0.3 s opening";
  EXPECT_EQ(events.size(), 1u);
  sim.RunFor(0.1);
  EXPECT_TRUE(view->CloseButtonShown());
  EXPECT_FLOAT_EQ(Scale("NoInternetOverlay"), 1.0f);
  EXPECT_EQ(events.back(), "opened NoInternetOverlay");

  // Closes through the button's click event instead of calling the manager, so the wiring of the
  // button is tested too. The checks come 0.15 s and 0.25 s later, on either side of the 0.2 s
  // closing.
  view->CloseButton.Get()->OnClick.Raise();
  EXPECT_FALSE(view->CloseButtonShown()) << "hidden from the start of the closing";
  sim.RunFor(0.15);
  EXPECT_TRUE(view->GetGameObject().ActiveSelf()) << "the 0.2 s closing runs";
  sim.RunFor(0.1);
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
  EXPECT_EQ(events.back(), "closed NoInternetOverlay (empty)") << "Closed listeners see the manager empty";
  EXPECT_EQ(overlays->PreviousOverlayView(), view);
  ASSERT_NE(overlays->Open("AdsNotReadyOverlay"), nullptr) << "free again";
}

TEST_F(OverlayNavigation, WithoutAnimationAnOverlayOpensAndClosesInTheSameCall) {
  // Starts as true, so the false expected at the end can only have come from the callback.
  bool closedWith = true;
  // The false turns the animation off, so Opened and the close are both expected within their
  // calls; no frame runs in this test.
  auto params = std::make_shared<LoadingOverlayParams>(false);
  params->CloseCallback = [&](bool success) { closedWith = success; };
  OverlayView* view = overlays->Open(params);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->CloseButtonShown());
  EXPECT_EQ(events.back(), "opened LoadingOverlay");
  // Set before the close, since the callback is handed the value the view holds at that time.
  view->IsSuccess = false;
  overlays->Close();
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
  EXPECT_FALSE(closedWith) << "the close callback gets the view's outcome";
  EXPECT_EQ(overlays->ActiveView(), nullptr);
}

TEST_F(OverlayNavigation, RegisteredOverlaysOpenAtTheEndOfTheNextFrameOneAtATime) {
  int allClosed = 0;
  engine::ScopedConnection c = overlays->AllOverlaysClosed.Add([&] { ++allClosed; });
  overlays->Register("LoadingOverlay", NavigationType::Queue);
  // Registered second but opened first: a stacked entry goes ahead of the queued one, which waits
  // for the next turn.
  overlays->Register("NoInternetOverlay", NavigationType::Stack);
  EXPECT_EQ(overlays->ActiveView(), nullptr) << "nothing opens in the call";
  sim.Step();
  EXPECT_EQ(overlays->ActiveContentType(), "NoInternetOverlay") << "the stacked one, at the end of the frame";
  // Outlasts the 0.3 s opening, so the close acts on an overlay that is fully open.
  sim.RunFor(0.5);
  overlays->Close();
  // Just long enough for the closing animation. The manager is empty here, and the queued overlay
  // follows only in the next 0.05 s.
  sim.RunFor(0.2);
  EXPECT_EQ(overlays->ActiveView(), nullptr);
  sim.RunFor(0.05);
  EXPECT_EQ(overlays->ActiveContentType(), "LoadingOverlay") << "one physics step and a frame after the close";
  sim.RunFor(0.5);
  overlays->Close();
  sim.RunFor(0.5);
  // A count of 1 means the event waits for the wait list to run out; raised after each close it
  // would be 2.
  EXPECT_EQ(allClosed, 1);
}

TEST_F(OverlayNavigation, AnUndefinedIdOpensNothingAndRaisesNothing) {
  // The lookup fails before Opening is raised, so listeners never hear of an id that has no view.
  EXPECT_EQ(overlays->Open("ConsentOverlay"), nullptr);
  EXPECT_TRUE(sim->GetLog().Contains(engine::LogType::Warning, "Content Definition could NOT be found!"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(overlays->ActiveView(), nullptr);
}

TEST_F(OverlayNavigation, CloseAndDoRunsAtOnceWhenEmptyElseOnePhysicsStepAfterTheClose) {
  int ran = 0;
  overlays->CloseAndDo([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "nothing open: at once";
  overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay", false, true, false));
  // The close itself is immediate and only the action is put off: the count stays at 1 until the
  // world has run on, then reaches 2.
  overlays->CloseAndDo([&] { ++ran; });
  EXPECT_EQ(overlays->ActiveView(), nullptr) << "closed at once: no animation";
  EXPECT_EQ(ran, 1) << "the action waits for a physics step";
  sim.RunFor(0.05);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace airport
