// The popup wait list frame by frame, the panel changes and the screen dimmer, on the simulated
// clock at time scale 0 (the navigation runs on real time).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/log/QorLog.h"
#include "tests/support/NavigationViews.h"
#include "tests/support/SimWorld.h"
#include "ui/navigation/BlackenManager.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

// Drives the popup, panel and overlay managers and the screen dimmer in a simulated world and
// checks the order and timing of what they do. The fixture builds a small UI tree, subscribes to
// the managers' events and notes them in a shared log and a map of real times. The tests register
// popups or change panels, step the simulation, then compare states, event order and gaps. Time
// moves only through the simulation's step and run calls, so a state is read either before the
// next frame or after a chosen wait.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kPhysicsStep = 0.02;

class Navigation : public ::testing::Test {
 protected:
  // Builds the tree from the roots down: managers, their views, then the dimmer that points at
  // both roots. The listeners go on before the single step at the end, so the log misses nothing a
  // test causes.
  Navigation() {
    QorLog::IsDebugModeOn = true;
    engine::GameObject& ui = sim->CreateGameObject("UI");
    panels = &ui.AddComponent<PanelManager>();
    engine::GameObject& popupRoot = sim->CreateGameObject("Popups", &ui.GetTransform());
    // Base for the first test's sorting order check: 10 here plus 5 gives the expected 15.
    popupRoot.AddComponent<engine::Canvas>().SetSortingOrder(10);
    popups = &popupRoot.AddComponent<PopupManager>();
    engine::GameObject& overlayRoot = sim->CreateGameObject("Overlays", &ui.GetTransform());
    overlays = &overlayRoot.AddComponent<OverlayManager>();
    test::AddViews<PopupView>(*popups, {"A", "B", "C", "D", "UpgradePopUp"});
    for (const std::string id : {"A", "B", "C", "D", "UpgradePopUp"}) {
      PopupView& view = *static_cast<PopupView*>(popups->FindDefinition(id));
      view.CloseButton = &sim->CreateGameObject("Close", &view.GetTransform()).AddComponent<engine::Button>();
    }
    test::AddViews<PanelView>(*panels, {"InGamePanel", "GameOverPanel", "MainMenuPanel"});
    test::AddViews<OverlayView>(*overlays, {"LoadingOverlay"});
    // Only UpgradePopUp is listed, so the dimmer test can compare it with A, whose dim must block
    // touches.
    popups->_popupsWithNoRaycastingBackground = {"UpgradePopUp"};
    // While InGamePanel is active, D has to wait unless it is registered with the force flag. The
    // gate tests below rest on this entry.
    popups->_panelBlackListDictionary.Set("InGamePanel", ListContainer{{"D"}});

    dim = &sim->CreateGameObject("Dim", &ui.GetTransform());
    image = &dim->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0, 0, 0, 0.6f});
    dim->SetActive(false);
    engine::GameObject& dimmer = sim->CreateGameObject("Dimmer");
    // The object stays inactive while the component is added and its four fields are filled, and
    // is switched on only afterwards, so anything that runs on activation finds both roots and the
    // image set.
    dimmer.SetActive(false);
    auto& blacken = dimmer.AddComponent<BlackenManager>();
    blacken._popupRoot = &popupRoot;
    blacken._overlayRoot = &overlayRoot;
    blacken._backgroundObject = dim;
    blacken._backgroundObjectImage = image;
    dimmer.SetActive(true);

    for (ContentManagerBase* m : std::vector<ContentManagerBase*>{popups, panels, overlays}) {
      // Popup events carry no prefix, so "opening A" is a popup and "panel opening GameOverPanel"
      // a panel. The three managers share one log, and the prefix tells their events apart.
      const std::string kind = m == popups ? "" : m == panels ? "panel " : "overlay ";
      Listen(m->Opening, kind + "opening ");
      Listen(m->Opened, kind + "opened ");
      Listen(m->Closed, kind + "closed ");
    }
    connections.emplace_back(popups->AllPopupsClosed.Add([this] { Note("all closed"); }));
    connections.emplace_back(popups->IncomingPopupScreen.Add([this] { Note("incoming"); }));
    // With scaled time stopped, a wait on the scaled clock would never end, so the timing checks
    // also prove that the navigation counts real seconds.
    sim.SetTimeScale(0);
    sim.Step();
  }

  // The handler copies the label, because the caller passes a temporary string that is gone once
  // the statement ends.
  void Listen(engine::Event<const std::string&>& e, const std::string& what) {
    connections.emplace_back(e.Add([this, what](const std::string& id) { Note(what + id); }));
  }
  // The log keeps repeats in order, while the map keeps only the latest time of a name. Gap is
  // therefore meaningful for events that happen once, not for "incoming", which the first test
  // notes three times.
  void Note(const std::string& what) {
    log.push_back(what);
    at[what] = sim->Time().unscaledTime;
  }
  /// Real seconds from the first event to the second.
  double Gap(const std::string& from, const std::string& to) { return at.at(to) - at.at(from); }
  // Meant for ids added in the constructor: the result is dereferenced without a check, and the
  // static cast relies on the popup definitions being PopupView objects.
  [[nodiscard]] PopupView& View(const std::string& id) const {
    return *static_cast<PopupView*>(popups->FindDefinition(id));
  }
  [[nodiscard]] float Scale(const std::string& id) const { return View(id).GetTransform().LocalScale().x; }
  /// Opens `panel` and lets the change settle.
  void ShowPanel(const std::string& panel) {
    // With another panel open, the new one appears a physics step (0.02 s) after the old one
    // closes, so the 0.1 s below leaves ample room.
    panels->ChangePanel(panel);
    sim.RunFor(0.1);
  }
  void RunUntilClosed() {
    // A failed assertion returns from this helper only; the calling test carries on and reports
    // its own failures as well.
    ASSERT_TRUE(sim.RunUntil([this] { return popups->ActiveView() == nullptr; }, 1.0));
  }

  engine::test::SimWorld sim;
  PopupManager* popups = nullptr;
  PanelManager* panels = nullptr;
  OverlayManager* overlays = nullptr;
  engine::GameObject* dim = nullptr;
  engine::Image* image = nullptr;
  std::vector<std::string> log;
  std::map<std::string, double> at;
  // Declared last, so destroyed first: the connections go while the simulated world with the
  // managers they refer to still exists.
  std::vector<engine::ScopedConnection> connections;
};

// Takes three popups through three ways of closing: A by the animated Close, C by CloseNow, B by
// its own close button. B is queued before C is stacked, yet C must open first.
TEST_F(Navigation, PopupsOpenAtTheEndOfAFrameAndTheNextFollowsEachClose) {
  EXPECT_EQ(Nav::Popup(), popups);
  popups->Register("A", NavigationType::Queue);
  EXPECT_EQ(popups->ActiveView(), nullptr) << "nothing opens in the call";
  sim.Step();
  EXPECT_EQ(popups->ActiveContentType(), "A") << "at the end of the next frame";
  EXPECT_FLOAT_EQ(Scale("A"), 0.3f);
  EXPECT_EQ(popups->ActiveParams()->ContentType, "A");
  EXPECT_EQ(std::static_pointer_cast<PopupParams>(popups->ActiveParams())->SortingOrder, 15) << "canvas order + 5";
  popups->Register("B", NavigationType::Queue);
  popups->Register("C", NavigationType::Stack);
  // The opening lasts 0.3 s. At 0.25 s it is still running and the close button is hidden; the
  // further 0.1 s below brings it to 0.35 s, where the scale is 1 and the button shows.
  sim.RunFor(0.25);
  EXPECT_FALSE(View("A").CloseButtonShown()) << "hidden through the opening";
  EXPECT_EQ(popups->ActiveContentType(), "A") << "one popup at a time";
  sim.RunFor(0.1);
  EXPECT_TRUE(View("A").CloseButtonShown());
  EXPECT_FLOAT_EQ(Scale("A"), 1.0f);

  popups->Close();
  EXPECT_FALSE(View("A").CloseButtonShown()) << "hidden from the start of the closing";
  RunUntilClosed();
  // Closing shrinks the view back to 0.3, the scale the opening started from.
  EXPECT_FLOAT_EQ(Scale("A"), 0.3f);
  EXPECT_FALSE(View("A").GetGameObject().ActiveSelf());
  ASSERT_TRUE(sim.RunUntil([this] { return popups->ActiveView() != nullptr; }, 1.0));
  EXPECT_EQ(popups->ActiveContentType(), "C") << "the stacked one before the older queued one";
  sim.RunFor(0.4);
  popups->CloseNow();
  EXPECT_FALSE(View("C").GetGameObject().ActiveSelf()) << "at once";
  ASSERT_TRUE(sim.RunUntil([this] { return popups->ActiveView() != nullptr; }, 1.0));
  EXPECT_EQ(popups->ActiveContentType(), "B");
  sim.RunFor(0.4);
  // Raises the button's event directly. The 0.4 s that follow cover the 0.2 s closing and the
  // short wait before the all-closed event.
  View("B").CloseButton.Get()->OnClick.Raise();
  sim.RunFor(0.4);

  struct Step {
    const char* from;
    const char* to;
    double seconds;  // at least; at most one frame more
  };
  const Step steps[] = {
      {"opening A", "opened A", 0.3},
      {"closed A", "opening C", kPhysicsStep + kFrame},
      {"closed C", "opening B", kPhysicsStep + kFrame},
      {"closed B", "all closed", kPhysicsStep + kFrame},
  };
  // The lower bound is the stated time and the upper one allows a frame more, both with a tiny
  // slack for summed frame times. For "closed A" to "opening C" that is 0.02 + 0.0167 = 0.0367 s
  // at least and about 0.0533 s at most.
  for (const Step& s : steps) {
    EXPECT_GE(Gap(s.from, s.to), s.seconds - 1e-6) << s.from << " -> " << s.to;
    EXPECT_LE(Gap(s.from, s.to), s.seconds + kFrame + 1e-6) << s.from << " -> " << s.to;
  }
  // Register raises "incoming" during the call, so the first stands before "opening A". The two in
  // a row come from B and C, registered while A was still opening.
  EXPECT_EQ(log, (std::vector<std::string>{"incoming", "opening A", "incoming", "incoming", "opened A", "closed A",
                                           "opening C", "opened C", "closed C", "opening B", "opened B", "closed B",
                                           "all closed"}));
}

TEST_F(Navigation, TheClosingAnimationTakesItsFifthOfASecond) {
  popups->Register("A", NavigationType::Queue);
  // Covers the frame in which A opens and its 0.3 s animation, so the closing starts from a fully
  // opened popup.
  sim.RunFor(0.4);
  const double closedAt = sim->Time().unscaledTime;
  popups->Close();
  RunUntilClosed();
  EXPECT_NEAR(at.at("closed A") - closedAt, 0.2, kFrame + 1e-6);
}

// Runs the rows on one fixture, so the reset at the end of each round matters: a leftover entry,
// switch or panel would change the next row.
TEST_F(Navigation, TheWaitListAnswersEachRuleOfTheGate) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, PopupParams>> registrations;  // in order; "" registers nothing
    bool switchOff;
    std::vector<std::string> opened;  // in order, each closed before the next
  };
  const Case cases[] = {
      {"a blacklisted front entry: the next registration is forced to Stack and opens first; the held one after a "
       "panel change",
       {{"", PopupParams("D")}, {"", PopupParams("A")}},
       false,
       {"A", "D"}},
      {"ForceShow passes the blacklist", {{"", PopupParams("D", NavigationType::Queue, true)}}, false, {"D"}},
      {"an entry without a view is dropped and the next one opens",
       {{"", PopupParams("Nope")}, {"", PopupParams("B")}},
       false,
       {"B"}},
      {"with the switch off nothing opens", {{"", PopupParams("A")}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowPanel("InGamePanel");
    popups->ShouldOpenPopup = !c.switchOff;
    // Only the params half of each pair is used. It is copied into a new shared object for each
    // registration, so the table itself stays unchanged.
    for (const auto& [unused, params] : c.registrations) popups->Register(std::make_shared<PopupParams>(params));
    std::vector<std::string> opened;
    // Four rounds are enough for the longest row: A opens, a wait of 0.5 s runs out because D is
    // held, D opens after the panel change, and a last wait runs out with nothing left.
    for (int i = 0; i < 4; ++i) {
      if (!sim.RunUntil([this] { return popups->ActiveView() != nullptr; }, 0.5)) {
        // Nothing opened although the releasing panel is already up, so the row is finished. The
        // switched-off row ends here too, which shows that a panel change does not get round the
        // switch.
        if (panels->ActiveContentType() == "GameOverPanel") break;
        ShowPanel("GameOverPanel");  // a panel change releases what the blacklist held
        continue;
      }
      opened.push_back(popups->ActiveContentType());
      sim.RunFor(0.4);
      popups->CloseNow();
    }
    EXPECT_EQ(opened, c.opened);
    if (c.switchOff) {
      EXPECT_EQ(popups->Waiting().Count(), 1);
      EXPECT_EQ(popups->Waiting().PeekStack()->Params->NavigationType, NavigationType::Stack) << "forced to Stack";
    }
    // Emptied before the switch goes back on; otherwise the entry left by the switched-off row
    // could open during the settling time.
    popups->EmptyQueue();
    popups->ShouldOpenPopup = true;
    panels->Close();
    sim.RunFor(0.1);
  }
}

TEST_F(Navigation, AForcedEntryNeverOpensOverAnActivePopupAndADuplicateRaisesNothing) {
  // A is already on screen when it is registered again below, so the duplicate check has to count
  // the active popup and not only the waiting ones.
  popups->_noDuplicateList.List = {"A"};
  ShowPanel("InGamePanel");
  popups->Register("A", NavigationType::Queue);
  sim.RunFor(0.4);
  // Cleared so that an empty log proves the second registration raised no event at all.
  log.clear();
  popups->Register("A", NavigationType::Queue);
  EXPECT_TRUE(log.empty()) << "dropped, and IncomingPopupScreen not raised";
  EXPECT_TRUE(
      sim->GetLog().Contains(engine::LogType::Warning, "Same content with type A exists in queue. Discarding..."));
  popups->Register(std::make_shared<PopupParams>("D", NavigationType::Stack, true));
  sim.RunFor(0.5);
  EXPECT_EQ(popups->ActiveContentType(), "A");
  popups->CloseNow();
  ASSERT_TRUE(sim.RunUntil([this] { return popups->ActiveView() != nullptr; }, 0.5));
  EXPECT_EQ(popups->ActiveContentType(), "D") << "forced past the blacklist once the popup closed";
}

TEST_F(Navigation, HoldingForAPanelSubscribesToItsOpeningOnce) {
  ShowPanel("InGamePanel");
  // The fixture's own listener is already counted here, so the test compares the difference and
  // not an absolute number.
  const std::size_t before = panels->Opening.SubscriberCount();
  popups->Register("D", NavigationType::Queue);
  popups->Register("D", NavigationType::Queue);
  sim.RunFor(0.5);
  EXPECT_EQ(panels->Opening.SubscriberCount(), before + 1) << "one subscription however often the gate holds";
}

TEST_F(Navigation, ChangePanelClosesThenOpensOnePhysicsStepLater) {
  EXPECT_EQ(Nav::Panel(), panels);
  bool closedWell = false;
  auto first = std::make_shared<PanelParams>("InGamePanel");
  // The flag starts false, so a true value proves both that the callback ran and that it received
  // the view's IsSuccess. The callback writes to a local of this test and must run before the test
  // ends.
  first->CloseCallback = [&](bool success) { closedWell = success; };
  panels->GetPanelView("InGamePanel").IsSuccess = true;
  panels->ChangePanel(first);
  EXPECT_EQ(panels->ActiveContentType(), "InGamePanel") << "with no panel open, in the same call";
  log.clear();
  panels->ChangePanel("InGamePanel");
  sim.RunFor(0.1);
  EXPECT_TRUE(log.empty()) << "to the active panel: nothing, not even a close";

  panels->ChangePanel("GameOverPanel");
  EXPECT_TRUE(closedWell);
  EXPECT_EQ(panels->ActiveView(), nullptr) << "closed at once";
  EXPECT_FALSE(panels->GetPanelView("InGamePanel").GetGameObject().ActiveSelf());
  // One frame is 0.0167 s, short of the 0.02 s physics step, so no panel may be open yet. The next
  // wait brings the total to about 0.037 s, past the step.
  sim.Step();
  EXPECT_EQ(panels->ActiveView(), nullptr) << "less than a physics step";
  sim.RunFor(kPhysicsStep);
  EXPECT_EQ(panels->ActiveContentType(), "GameOverPanel");
  EXPECT_EQ(panels->PreviousPanelView(), &panels->GetPanelView("InGamePanel"));
  EXPECT_EQ(log, (std::vector<std::string>{"panel closed InGamePanel", "panel opening GameOverPanel"}));
  EXPECT_THROW((void)panels->GetPanelView("LoadingPanel"), std::invalid_argument);

  // This object is also the parent of the popup and overlay roots, so the destruction comes last
  // and nothing after it may use those managers.
  sim->Destroy(panels->GetGameObject());
  sim.Step();
  EXPECT_EQ(Nav::Panel(), nullptr) << "a destroyed manager is looked up again, and there is none";
}

// Follows the dim through its moves: behind the popup, under the overlay, still there when popups
// close or open, back behind the popup once the overlay closes, and hidden when nothing is left.
TEST_F(Navigation, TheDimSitsBehindThePopupAndStaysUnderAnOverlay) {
  const engine::Transform& popupRoot = popups->GetTransform();
  const engine::Transform& overlayRoot = overlays->GetTransform();
  // True only if the dim is active, a direct child of the given root and its first child. Siblings
  // draw in order, so the first one lies behind the others.
  auto behind = [&](const engine::Transform& root) {
    return dim->ActiveSelf() && dim->GetTransform().Parent() == &root && &root.GetChild(0) == &dim->GetTransform();
  };
  popups->Register("UpgradePopUp", NavigationType::Queue);
  sim.Step();
  EXPECT_TRUE(behind(popupRoot));
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.6f);
  EXPECT_FALSE(image->RaycastTarget()) << "an upgrade popup leaves the touch area free";

  overlays->Open("LoadingOverlay");
  EXPECT_TRUE(behind(overlayRoot)) << "the dim goes under the overlay";
  popups->CloseNow();
  sim.RunFor(0.1);
  EXPECT_TRUE(behind(overlayRoot)) << "the last popup closed while an overlay shows: the dim stays";
  popups->Register("A", NavigationType::Queue);
  sim.Step();
  EXPECT_EQ(popups->ActiveContentType(), "A");
  EXPECT_TRUE(image->RaycastTarget()) << "a popup with a raycast background blocks what lies behind";
  EXPECT_TRUE(behind(overlayRoot)) << "and the dim stays behind the overlay";
  sim.RunFor(0.4);
  overlays->Close();
  sim.RunFor(0.3);
  EXPECT_TRUE(behind(popupRoot)) << "the overlay closed: behind the popup again";
  popups->CloseNow();
  sim.RunFor(0.1);
  EXPECT_FALSE(dim->ActiveSelf()) << "all popups closed, no overlay: hidden";
}

TEST_F(Navigation, TheBackKeyClosesAPopupGoesToTheMainMenuAndQuitsOnADoublePress) {
  ShowPanel("InGamePanel");
  popups->Register("A", NavigationType::Queue);
  sim.RunFor(0.4);
  // One press does two things here: it closes A and moves from InGamePanel to the main menu.
  Nav::HandleEscapeButton();
  sim.RunFor(0.3);
  EXPECT_EQ(popups->ActiveView(), nullptr) << "a popup with a close button closes";
  EXPECT_EQ(panels->ActiveContentType(), "MainMenuPanel") << "and the panel goes to the main menu";
  struct Press {
    double after;  // real seconds after the last press
    bool quits;
  };
  // The first row comes 0.3 s after the press that closed the popup and still does not quit, so
  // that press does not count as half of a double one. Then 1.2 s is too slow and 0.5 s is quick
  // enough.
  for (const Press p : {Press{0, false}, Press{1.2, false}, Press{0.5, true}}) {
    sim.RunFor(p.after);
    Nav::HandleEscapeButton();
    EXPECT_EQ(sim->QuitRequested(), p.quits) << p.after;
  }
}

}  // namespace
}  // namespace airport
