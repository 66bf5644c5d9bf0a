// The pressable button: it shrinks while pressed, clicks once on a release over itself, and gives
// no click (and its scale back) when the finger slides off before the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "tests/support/SimWorld.h"
#include "ui/templates/QorButton.h"

namespace airport {
namespace {

struct PressCase {
  const char* name;
  bool interactable;
  std::string touches;  ///< e enter, d down, x exit, u up, c the event system's click
  int clicks;
  float scaleWhileHeld;  ///< after the down and 0.3 s
};

TEST(QorButtonTest, ItClicksOnceOnAReleaseOverItselfAndNotAfterSlidingOff) {
  const PressCase cases[] = {
      {"press and release over it", true, "edu", 1, QorButton::kPressedScale},
      {"release and the event system's click", true, "educ", 1, QorButton::kPressedScale},
      {"slid off before the release", true, "edxu", 0, QorButton::kPressedScale},
      {"slid off and back before the release", true, "edxeu", 0, QorButton::kPressedScale},
      {"not interactable", false, "edu", 0, 1.0f},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::SimWorld sim;
    engine::GameObject& go = sim.world().CreateGameObject("Button");
    auto& button = go.AddComponent<QorButton>();
    button.SetInteractable(c.interactable);
    int clicks = 0;
    engine::ScopedConnection heard = button.OnClick.Add(engine::World::CurrentOwner(), [&clicks] { ++clicks; });
    sim.RunFor(0.1);
    engine::PointerEventData e;
    for (const char touch : c.touches) {
      switch (touch) {
        case 'e': button.OnPointerEnter(e); break;
        case 'x': button.OnPointerExit(e); break;
        case 'u': button.OnPointerUp(e); break;
        case 'c': button.OnPointerClick(e); break;
        case 'd':
          button.OnPointerDown(e);
          sim.RunFor(0.3);
          EXPECT_NEAR(go.GetTransform().LocalScale().x, c.scaleWhileHeld, 1e-4);
          break;
        default: FAIL() << touch;
      }
    }
    sim.RunFor(0.3);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 1e-4) << "the scale is back";
  }
}

}  // namespace
}  // namespace airport
