// Touch input: the movement threshold, when and where the drag begin is announced, input on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/characters/support/PlayerWorld.h"

namespace airport::test {
namespace {

class InputControllerTest : public ::testing::Test {
 protected:
  void Listen(PlayerWorld& w) {
    (void)w;
    InputController::PointerDown.Add([this](engine::Vector2) { seen.push_back("down"); });
    InputController::PointerUp.Add([this] { seen.push_back("up"); });
    InputController::DragBegin.Add([this](engine::Vector3 p) {
      seen.push_back("begin");
      beganAt = p;
    });
    InputController::Dragging.Add([this](engine::Vector2, engine::Vector2) { ++dragging; });
    InputController::DragEnd.Add([this](const engine::PointerEventData&) { seen.push_back("end"); });
  }
  std::vector<std::string> seen;
  engine::Vector3 beganAt;
  int dragging = 0;
};

TEST_F(InputControllerTest, TheDragBeginNeedsAMoveBeyondTheDpiThreshold) {
  struct Case {
    float dpi;
    float move;  // pixels along x from the press point
    bool begins;
  };
  const Case cases[] = {
      {440, 3, true},   // threshold 2.2 px
      {440, 2, false},  // under it
      {400, 2, false},  // exactly at 2.0: the test is strict
      {0, 0.5f, true},  // density unreported: any movement passes
  };
  for (const Case& c : cases) {
    PlayerWorld w(c.dpi);
    seen.clear();
    Listen(w);
    w.events->PointerDown({300, 300});
    w.sim().Step();
    w.events->PointerMove({300 + c.move, 300});
    w.sim().Step();
    EXPECT_TRUE(InputController::IsPressed);
    // Announced one frame or more after the threshold was passed, never in the same frame.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "begin"), 0) << c.dpi << " " << c.move;
    w.sim().RunFrames(3);
    w.events->PointerUp({300 + c.move, 300});
    w.sim().RunFrames(2);
    EXPECT_FALSE(InputController::IsPressed);
    const std::vector<std::string> want = c.begins ? std::vector<std::string>{"down", "begin", "up", "end"}
                                                   : std::vector<std::string>{"down", "up", "end"};
    EXPECT_EQ(seen, want) << c.dpi << " " << c.move;
    if (c.begins) {
      EXPECT_EQ(beganAt, (engine::Vector3{300, 300, 0}));
    }
  }
}

TEST_F(InputControllerTest, ATouchLiftedBeforeTheWaitEndsNeverBegins) {
  PlayerWorld w;
  Listen(w);
  w.events->PointerDown({300, 300});
  w.events->PointerMove({310, 300}, 0, 1);
  w.events->PointerUp({310, 300}, 0, 2);
  w.sim().RunFrames(6);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "end"}));
}

TEST_F(InputControllerTest, InputSwitchedBackOnWhilePressedAnnouncesTheDragAgain) {
  PlayerWorld w;
  Listen(w);
  w.events->PointerDown({300, 300});
  w.events->PointerMove({340, 300}, 0, 1);
  w.sim().RunFrames(4);
  ASSERT_EQ(seen, (std::vector<std::string>{"down", "begin"}));
  w.input->Toggle(false);
  w.events->PointerMove({360, 300});
  w.sim().Step();
  EXPECT_EQ(seen.size(), 2u);  // nothing raised while off
  w.input->Toggle(true);
  const int before = dragging;
  w.events->PointerMove({380, 300});
  w.sim().Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "begin"}));
  EXPECT_GT(dragging, before);
}

}  // namespace
}  // namespace airport::test
