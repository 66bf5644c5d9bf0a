// The joystick's direction, dead zone, clamping, press and drag events, release and scaling.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Drives a joystick on a full-screen image through the fixture's event system and checks its
// direction, its events and how it lets go. Touches are queued on the event system and reach the
// joystick when frames run, so a test queues input, steps the simulation and then reads the stick.
// Calls made on the joystick itself are checked without a frame in between. The canvas has to
// exist before the image and the joystick that are built on it.
class JoystickTest : public UiFixture {
 protected:
  JoystickTest() : canvas(MakeCanvas("Canvas", 0)) {
    Image& area = MakeFullScreen("Input", canvas);
    // The catcher is not visible, yet presses must still land on it, so its colour plays no part
    // in the hit test.
    area.SetColor(Color::Clear());
    stick = &area.GetGameObject().AddComponent<Joystick>();
    stick->SetRadius(100);
  }
  // The move is queued one frame after the press, hence two frames to deliver both. The finger
  // stays down, and the caller has to release it before the next touch.
  void Hold(Vector2 from, Vector2 to) {
    events->PointerDown(from);
    events->PointerMove(to, 0, 1);
    sim.RunFrames(2);
  }
  Canvas& canvas;
  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DirectionFromThePressPointWithDeadZoneAndClamp) {
  struct Case {
    float deadZone;
    AxisOptions axes;
    Vector2 offset;  // pixels from where the finger landed
    Vector2 want;
  };
  // An offset of (300, 400) is 500 px long and is cut to length 1, giving (0.6, 0.8). An offset of
  // (15, 10) is about 18 px, or 0.18 of the radius, below the dead zone of 0.2. Beyond the dead
  // zone the value is not rescaled: 30 px still gives 0.3.
  const Case cases[] = {
      {0, AxisOptions::Both, {50, 0}, {0.5f, 0}},       {0, AxisOptions::Both, {0, -100}, {0, -1}},
      {0, AxisOptions::Both, {300, 400}, {0.6f, 0.8f}},  // beyond the radius: normalised
      {0.2f, AxisOptions::Both, {15, 10}, {0, 0}},       // inside the dead zone
      {0.2f, AxisOptions::Both, {30, 0}, {0.3f, 0}},    {0, AxisOptions::Horizontal, {30, 80}, {0.3f, 0}},
  };
  for (const Case& c : cases) {
    stick->SetDeadZone(c.deadZone);
    stick->SetAxes(c.axes);
    Hold({400, 900}, Vector2{400, 900} + c.offset);
    EXPECT_NEAR(stick->Direction().x, c.want.x, 1e-4);
    EXPECT_NEAR(stick->Direction().y, c.want.y, 1e-4);
    // The small excess leaves room for rounding in the normalised case.
    EXPECT_LE(stick->Magnitude(), 1.0001f);
    // The release needs a frame to arrive; without it the next case would start with the finger
    // still down.
    events->Release();
    sim.Step();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
  }
}

TEST_F(JoystickTest, PressDragBeginAndEndEventsFollowTheTouch) {
  std::vector<std::string> seen;
  Vector2 beganAt;
  stick->Pressed.Add([&](Vector2) { seen.push_back("pressed"); });
  stick->DragBegan.Add([&](Vector2 p) {
    seen.push_back("began");
    beganAt = p;
  });
  stick->DragEnded.Add([&] { seen.push_back("ended"); });
  stick->Released.Add([&] { seen.push_back("released"); });

  events->PointerDown({300, 300});
  sim.Step();
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_FALSE(stick->IsDragging());
  // The first press was never lifted, so pressing again makes the joystick report a release before
  // the second press.
  events->Drag({300, 300}, {300, 360}, 3);  // a fresh press at the same point, then moves
  sim.RunFrames(3);
  EXPECT_TRUE(stick->IsDragging());
  // The 60 px are split into three moves of 20. The first frame delivers the press and the next
  // two a move each, so the stick stands at 40 px of 100.
  EXPECT_NEAR(stick->Vertical(), 0.4f, 1e-4);
  // The last move and the release arrive in these two frames.
  sim.RunFrames(2);
  EXPECT_FALSE(stick->IsPressed());
  // The drag reports the point of the press, not the point where movement was first noticed.
  EXPECT_EQ(beganAt, (Vector2{300, 300}));
  // At the end of a touch Released comes before DragEnded, and handlers may see the stick let go
  // while the drag is still to be closed.
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "released", "pressed", "began", "released", "ended"}));
}

TEST_F(JoystickTest, ATouchThatNeverMovesRaisesNoDragEvents) {
  int began = 0;
  int ended = 0;
  stick->DragBegan.Add([&](Vector2) { ++began; });
  stick->DragEnded.Add([&] { ++ended; });
  // Press and release fall on the same point, so there is no movement to start a drag.
  events->Tap({500, 500});
  sim.RunFrames(2);
  EXPECT_EQ(began, 0);
  EXPECT_EQ(ended, 0);
}

TEST_F(JoystickTest, ReleaseAndDisableLetGo) {
  int ended = 0;
  stick->DragEnded.Add([&] { ++ended; });
  Hold({500, 500}, {560, 500});
  ASSERT_TRUE(stick->IsDragging());
  // Letting go from code works at once: DragEnded is raised and the direction cleared with no
  // frame run.
  stick->Release();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
  events->Release();
  sim.Step();
  EXPECT_EQ(ended, 1);  // the event system's end of drag finds it already let go

  Hold({500, 500}, {500, 560});
  // Disabling in the middle of a drag must end it as Release does, with one more DragEnded.
  stick->SetEnabled(false);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

TEST_F(JoystickTest, RadiusScalesWithTheCanvas) {
  CanvasScaler& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
  scaler.SetScaleFactor(2);
  // Applies the new scale before the touch, so that the radius is measured with it.
  canvas.Sync();
  Hold({500, 500}, {600, 500});  // 100 px = half of 100 units at scale 2
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
}

TEST_F(JoystickTest, FixedJoystickMeasuresFromItsBackground) {
  RectTransform& bg = MakeRect("Background", canvas, {-300, -700}, {200, 200});  // centre (200, 300)
  stick->SetBackground(&bg);
  stick->SetType(JoystickType::Fixed);
  // Press and move are the same point, so the deflection comes only from the distance to the
  // background's centre: 250 - 200 = 50 px of 100.
  Hold({250, 300}, {250, 300});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  EXPECT_TRUE(bg.GetGameObject().ActiveSelf());
}

TEST_F(JoystickTest, FloatingBackgroundShowsWhereTheFingerLands) {
  RectTransform& bg = MakeRect("Background", canvas, {}, {200, 200});
  stick->SetBackground(&bg);
  // The background appears under the finger and would otherwise be able to take the touch from the
  // area that holds the joystick.
  bg.GetGameObject().AddComponent<Image>().SetRaycastTarget(false);
  Hold({123, 456}, {123, 456});
  EXPECT_TRUE(bg.GetGameObject().ActiveSelf());
  // The type was never set in this test, so following the finger is the default behaviour.
  EXPECT_NEAR(bg.GetTransform().Position().x, 123, 1e-3);
  events->Release();
  sim.Step();
  EXPECT_FALSE(bg.GetGameObject().ActiveSelf());
}

TEST_F(JoystickTest, ABotCanSetTheDirection) {
  // The override has length 5 and is normalised: (3 / 5, 4 / 5) = (0.6, 0.8).
  stick->SetDirectionOverride(Vector2{3, 4});
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4);
  // An empty value ends the override; no finger is down, so the direction falls back to zero.
  stick->SetDirectionOverride(std::nullopt);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::test
