// Hit test and touch blocking, event order of one touch, click and drag rules, keys, delivery phase.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ContentFiles.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {
 protected:
  // What the topmost graphic at the screen centre is called.
  std::string TopAtCentre() {
    // A miss becomes the string "none", so gameObject is read only from a valid result and a
    // failed expectation prints a readable name.
    const RaycastResult r = events->Raycast({500, 1000});
    return r.IsValid() ? r.gameObject->Name() : "none";
  }
};

// Two overlay canvases: a HUD with a button, and a popup canvas with a full-screen dimmer.
TEST_F(EventSystemTest, TopmostRaycastTargetWinsAcrossOverlappingCanvases) {
  // The first row is the baseline, with the dimmer on top and able to block. The later rows change
  // one factor each: the canvas orders swapped, or a single flag turned off. A wrong result
  // therefore points at one rule.
  struct Case {
    const char* name;
    int hudOrder, popupOrder;
    bool dimmerTarget, dimmerGroupBlocks, popupCanvasEnabled, dimmerActive;
    const char* top;
  };
  const Case cases[] = {
      {"dimmer above blocks the button", 0, 10, true, true, true, true, "Dimmer"},
      {"dimmer below the HUD", 10, 0, true, true, true, true, "Button"},
      {"dimmer not a raycast target", 0, 10, false, true, true, true, "Button"},
      {"group lets raycasts through", 0, 10, true, false, true, true, "Button"},
      {"popup canvas disabled", 0, 10, true, true, false, true, "Button"},
      {"dimmer inactive", 0, 10, true, true, true, false, "Button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row builds its own world instead of using the fixture's, so canvases from an earlier
    // row cannot take the hit.
    SimWorld local;
    DisplayDef d;
    // A 1000 x 2000 display puts the probe point (500, 1000) at the exact centre, where the button
    // and the dimmer overlap.
    d.width = 1000;
    d.height = 2000;
    local->AddSystem<RenderSystem>(local.world(), d);
    EventSystem& es = EventSystem::Of(local.world());
    auto canvas = [&](const char* name, int order) -> Canvas& {
      GameObject& go = local->CreateGameObject(name);
      go.AddComponent<RectTransform>();
      Canvas& cv = go.AddComponent<Canvas>();
      cv.SetSortingOrder(order);
      return cv;
    };
    Canvas& hud = canvas("HUD", c.hudOrder);
    GameObject& button = local->CreateGameObject("Button", &hud.GetTransform());
    button.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    button.AddComponent<Image>();
    Canvas& popup = canvas("Popups", c.popupOrder);
    GameObject& dimmer = local->CreateGameObject("Dimmer", &popup.GetTransform());
    RectTransform& rt = dimmer.AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the dimmer over its whole parent,
    // so it covers the button completely.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    dimmer.AddComponent<Image>().SetRaycastTarget(c.dimmerTarget);
    // The group sits on the canvas object, not on the dimmer, so the row that lets raycasts
    // through also shows that the setting reaches children.
    popup.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(c.dimmerGroupBlocks);
    popup.SetEnabled(c.popupCanvasEnabled);
    dimmer.SetActive(c.dimmerActive);
    const RaycastResult r = es.Raycast({500, 1000});
    // Must be an ASSERT, because the next line dereferences gameObject.
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.gameObject->Name(), c.top);
  }
}

TEST_F(EventSystemTest, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  // Panel and Icon share the centre. Icon is the child, so it is drawn over its parent and wins
  // the hit.
  Image& panel = MakeImage("Panel", canvas, {}, {800, 800});
  MakeImage("Icon", panel, {}, {100, 100});
  EXPECT_EQ(TopAtCentre(), "Icon");
  Image& cover = MakeImage("Cover", canvas, {}, {400, 400});
  EXPECT_EQ(TopAtCentre(), "Cover");
  // Moving Cover to the front of the sibling list puts it below Panel, and so below Panel's child
  // Icon as well.
  cover.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(TopAtCentre(), "Icon");
  // RaycastAll also returns the covered targets: Icon, Panel and Cover.
  EXPECT_EQ(events->RaycastAll({500, 1000}).size(), 3u);
  // Panel is the largest image and spans x 100 to 900 and y 600 to 1400, so (950, 1950) misses all
  // three.
  EXPECT_FALSE(events->Raycast({950, 1950}).IsValid());
}

TEST_F(EventSystemTest, OverlayCanvasesAreAboveWorldCanvases) {
  GameObject& camGo = sim->CreateGameObject("Camera");
  camGo.GetTransform().SetPosition({0, 0, -10});
  camGo.AddComponent<Camera>().SetMainCamera(true);
  // The world canvas gets order 100 and the overlay 0, so the overlay can win only through its
  // render mode, not through its sorting order.
  Canvas& world = MakeCanvas("World", 100);
  world.SetRenderMode(RenderMode::WorldSpace);
  world.GetTransform().SetPosition({0, 0, 0});
  // The scale shrinks the 100 unit sign to 10 world units, centred on the camera's axis, so the
  // screen centre still hits it.
  world.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
  MakeImage("Sign", world, {}, {100, 100});
  EXPECT_EQ(TopAtCentre(), "Sign");
  Canvas& overlay = MakeCanvas("Overlay", 0);
  MakeImage("Hud", overlay, {}, {100, 100});
  EXPECT_EQ(TopAtCentre(), "Hud");
}

// The last argument of the pointer calls is a delay in frames, so the whole touch is queued up
// front with delays 0 to 4 and played back by five frames.
TEST_F(EventSystemTest, OneTouchOnADraggableObjectRaisesEventsInOrder) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& area = MakeFullScreen("Area", canvas);
  Record(area);
  events->SetDragThreshold(5);
  events->PointerDown({500, 1000});
  events->PointerMove({500, 1002}, 0, 1);  // under the 5 px threshold: no drag yet
  // 10 px from the press passes the threshold of 5. This one move raises both BeginDrag and the
  // first Drag; the next move raises the second Drag.
  events->PointerMove({500, 1010}, 0, 2);
  events->PointerMove({520, 1010}, 0, 3);
  events->PointerUp({520, 1010}, 0, 4);
  sim.RunFrames(5);
  // Click follows Up although a drag took place, because the same object owns both press and drag
  // and the release is still over it. EndDrag comes after Click, and Exit closes the touch.
  const Log want = {"Area.Enter", "Area.Down",  "Area.BeginDrag", "Area.Drag", "Area.Drag",
                    "Area.Up",    "Area.Click", "Area.EndDrag",   "Area.Exit"};
  EXPECT_EQ(log, want);
  // The press position stays where the finger went down; it is not the point where the drag was
  // recognised.
  EXPECT_EQ(area.GetGameObject().GetComponent<Recorder>()->beginPress, (Vector2{500, 1000}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedObjectIsNoClick) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& button = MakeImage("Button", canvas, {}, {200, 100});
  Record(button);
  events->PointerDown({500, 1000});
  // The button spans y 950 to 1050, so y 1500 is well outside it. It still gets Drag, Up and
  // EndDrag, since the pressed object keeps the pointer until the release.
  events->PointerMove({500, 1500}, 0, 1);
  events->PointerUp({500, 1500}, 0, 2);
  sim.RunFrames(3);
  // The pointer left the button: no click, and the drop lands on nothing.
  const Log want = {"Button.Enter", "Button.Down", "Button.Exit",   "Button.BeginDrag",
                    "Button.Drag",  "Button.Up",   "Button.EndDrag"};
  EXPECT_EQ(log, want);
}

// Handles dragging but not presses or clicks. A touch on a child button is therefore split: the
// button takes the press, while the drag goes to this parent.
struct DragOnly : Component, BeginDragHandler, DragHandler {
  ENGINE_COMPONENT(DragOnly, "Tests.DragOnly")
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData&) override {}
  int begins = 0;
};

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  RectTransform& scroll = MakeRect("Scroll", canvas, {}, {800, 800});
  auto& dragger = scroll.GetGameObject().AddComponent<DragOnly>();
  Image& item = MakeImage("Item", scroll, {}, {200, 100});
  Button& button = item.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.OnClick.Add([&] { ++clicks; });
  // The end point (500, 1040) is still inside the button, which reaches y 1050. The missing click
  // is thus due to the parent's drag and not to a release elsewhere.
  events->Drag({500, 1000}, {500, 1040}, 4);
  sim.RunFrames(6);
  EXPECT_EQ(dragger.begins, 1);
  EXPECT_EQ(clicks, 0);
  // The button must also leave its pressed look once the drag has taken the touch away.
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
}

// The threshold is inclusive: with a setting of 10, a distance of 9.9 px raises no BeginDrag and
// exactly 10 px does.
TEST_F(EventSystemTest, DragBeginsAtTheThresholdNotBefore) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& area = MakeFullScreen("Area", canvas);
  Record(area);
  events->SetDragThreshold(10);
  events->PointerDown({500, 1000});
  events->PointerMove({509.9f, 1000}, 0, 1);
  sim.RunFrames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Area.BeginDrag"), 0);
  events->PointerMove({510, 1000});
  sim.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Area.BeginDrag"), 1);
}

// The game's touch input tests its own threshold (dpi x 0.005 px, strictly) inside the drag events,
// so the event system must not swallow a move the game would take. Content sets the threshold.
struct DpiDrag : Component, BeginDragHandler, DragHandler {
  ENGINE_COMPONENT(DpiDrag, "Tests.DpiDrag")
  void OnBeginDrag(PointerEventData& e) override {
    const float threshold = render->Dpi() * 0.005f;
    // The flag latches: once a drag event has been beyond the threshold, gameDrag stays true. At
    // 440 dpi the limit is 440 x 0.005 = 2.2 px, so a 3 px move passes.
    gameDrag = gameDrag || (e.position - e.pressPosition).Magnitude() > threshold;
  }
  // Later drag events run the same test, so a drag that begins under the game's limit can still
  // pass it afterwards.
  void OnDrag(PointerEventData& e) override { OnBeginDrag(e); }
  // Must be set before the first drag event, which reads the dpi through it.
  RenderSystem* render = nullptr;
  bool gameDrag = false;
};

TEST_F(EventSystemTest, AThreePixelMoveAt440DpiDragsWithThresholdTwoNotFive) {
  // The touch moves 3 px. With thresholds 2 and 0 the drag begins and the game's 2.2 px test
  // passes. With 5 no drag event is raised, so the game never gets to test the move.
  for (const auto& [threshold, drags] : {std::pair{2.0f, true}, std::pair{5.0f, false}, std::pair{0.0f, true}}) {
    SCOPED_TRACE(threshold);
    SimWorld world;
    DisplayDef d;
    d.dpi = 440;
    RenderSystem& display = world->AddSystem<RenderSystem>(world.world(), d);
    ContentFiles content;
    content.files = {
        {"Scenes/Master.json",
         R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystemSettings", "fields": {"_dragThreshold": )" +
             std::to_string(threshold) + R"(, "_multiTouchEnabled": true}}]}]})"}};
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    // The loader is a temporary that is gone before LoadScene runs, so Install has to leave the
    // world with what the load needs.
    ContentLoader(std::move(registry), content.Def()).Install(world.world());
    ASSERT_TRUE(world->LoadScene("Master"));
    EventSystem& es = EventSystem::Of(world.world());
    // Confirms that the values came from the scene file, before the touch below depends on them.
    EXPECT_FLOAT_EQ(es.DragThreshold(), threshold);
    EXPECT_TRUE(es.MultiTouch());

    GameObject& canvas = world->CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& area = world->CreateGameObject("Area", &canvas.GetTransform());
    RectTransform& rt = area.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    area.AddComponent<Image>();
    auto& drag = area.AddComponent<DpiDrag>();
    drag.render = &display;
    es.PointerDown({500, 1000});
    es.PointerMove({503, 1000}, 0, 1);
    es.PointerUp({503, 1000}, 0, 2);
    world.RunFrames(3);
    EXPECT_EQ(drag.gameDrag, drags);
  }
}

// Input is delivered before Update: a click queued for frame N is seen by Update in frame N.
struct Watch : Component {
  ENGINE_COMPONENT(Watch, "Tests.Watch")
  void Update() override { seenAtFrame.push_back(*clicks); }
  // Must point at the counter before the first frame, because Update dereferences it without a
  // check.
  int* clicks = nullptr;
  std::vector<int> seenAtFrame;
};

TEST_F(EventSystemTest, InputArrivesInTheInputPhaseBeforeUpdate) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& img = MakeImage("Button", canvas, {}, {200, 100});
  Button& button = img.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.OnClick.Add([&] { ++clicks; });
  Watch& w = sim->CreateGameObject("Watch").AddComponent<Watch>();
  w.clicks = &clicks;
  sim.Step();
  ASSERT_TRUE(events->Tap(img.GetGameObject()));
  sim.Step();  // press
  sim.Step();  // release: click, then Update
  // The entries are the idle frame, the press frame and the release frame. If input were delivered
  // after Update, the last entry would still be 0.
  EXPECT_EQ(w.seenAtFrame, (std::vector<int>{0, 0, 1}));
}

// Touch 1 goes down while touch 0 is held and multi-touch is off, so Right gets no Down.
TEST_F(EventSystemTest, OnlyTheFirstTouchCountsWithoutMultiTouch) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& left = MakeImage("Left", canvas, {-300, 0}, {200, 200});
  Image& right = MakeImage("Right", canvas, {300, 0}, {200, 200});
  Record(left);
  Record(right);
  events->PointerDown({200, 1000}, 0);
  events->PointerDown({800, 1000}, 1);
  sim.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Right.Down"), 0);
  events->PointerUp({200, 1000}, 0);
  events->SetMultiTouch(true);
  // The ignored press is not replayed when multi-touch is turned on. A new PointerDown is needed,
  // and the final count of one shows that only this press arrived.
  events->PointerDown({800, 1000}, 1);
  sim.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Right.Down"), 1);
}

TEST_F(EventSystemTest, KeysAreDownForOneFrame) {
  events->QueueKeyDown(Key::Escape);
  // A queued key is not visible until the next frame has delivered it.
  EXPECT_FALSE(events->GetKeyDown(Key::Escape));
  sim.Step();
  EXPECT_TRUE(events->GetKeyDown(Key::Escape));
  EXPECT_TRUE(events->GetKey(Key::Escape));
  sim.Step();
  // GetKeyDown marks only the frame of the press, while GetKey stays true until the release is
  // delivered.
  EXPECT_FALSE(events->GetKeyDown(Key::Escape));
  EXPECT_TRUE(events->GetKey(Key::Escape));
  events->QueueKeyUp(Key::Escape);
  sim.Step();
  EXPECT_TRUE(events->GetKeyUp(Key::Escape));
  EXPECT_FALSE(events->GetKey(Key::Escape));
}

// Fails on press only, so the release and the click of the same touch can show whether delivery
// went on.
struct Thrower : Component, PointerDownHandler {
  ENGINE_COMPONENT(Thrower, "Tests.Thrower")
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndDeliveryGoesOn) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& img = MakeImage("Button", canvas, {}, {200, 100});
  // Sits on the same object as the recorder, so the exception is raised in the middle of a touch
  // that the recorder is following.
  img.GetGameObject().AddComponent<Thrower>();
  Record(img);
  events->Tap({500, 1000});
  sim.RunFrames(2);
  // The exception does not escape from RunFrames; it ends up in the world's log with its message.
  EXPECT_TRUE(sim.Logged(LogType::Exception, "boom"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Click"), 1);
}

TEST_F(EventSystemTest, DisablingReleasesThePointerAndEndsItsDrag) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& area = MakeFullScreen("Area", canvas);
  Record(area);
  events->PointerDown({500, 1000});
  events->PointerMove({500, 1100}, 0, 1);
  sim.RunFrames(2);
  // No frame runs between this call and the checks below, so disabling must end the drag and
  // release the pointer at once.
  events->SetEnabled(false);
  EXPECT_FALSE(events->IsPointerPressed());
  EXPECT_EQ(log.back(), "Area.Exit");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Area.EndDrag"), 1);
  // A real release after the disable must not reach the object a second time; the total stays at
  // one Up.
  events->PointerUp({500, 1100});
  sim.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Area.Up"), 1);
}

TEST_F(EventSystemTest, APressedObjectDestroyedBeforeTheReleaseIsSkipped) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Image& img = MakeImage("Button", canvas, {}, {200, 100});
  Record(img);
  events->PointerDown({500, 1000});
  sim.Step();
  sim->Destroy(img.GetGameObject());
  // The destroyed object gets a frame to go away before the release is queued.
  sim.Step();
  events->PointerUp({500, 1000});
  sim.Step();
  // The pointer state is still cleared, although there is no object left to receive the Up.
  EXPECT_FALSE(events->IsPointerPressed());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Up"), 0);
}

}  // namespace
}  // namespace engine::test
