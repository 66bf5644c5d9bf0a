// The radial indicator: the fill follows every update, the action hears it only while shown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/SimWorld.h"
#include "ui/feedback/RadialProgressbarBehaviour.h"

namespace airport {
namespace {

// Calls update, show and hide in turn on a bare object with a fill image, and collects in `heard`
// what the action receives. Each call takes effect at once, so the world is never stepped.
TEST(RadialProgressbarTest, TheActionHearsTheFillOnlyWhileShownAndZeroWhenHidden) {
  engine::test::SimWorld sim;
  engine::GameObject& go = sim->CreateGameObject("Radial");
  engine::Image& fill = go.AddComponent<engine::Image>();
  RadialProgressbarBehaviour& radial = go.AddComponent<RadialProgressbarBehaviour>();
  radial._fillImage = &fill;
  std::vector<float> heard;
  radial.UpdateFillAmountAction = [&](float f) { heard.push_back(f); };
  go.SetActive(false);

  radial.UpdateFillAmount(0.4f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f) << "a hidden indicator still fills";
  EXPECT_TRUE(heard.empty());
  radial.Show();
  EXPECT_TRUE(go.ActiveSelf());
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0) << "shown empty";
  EXPECT_TRUE(heard.empty()) << "emptied while still hidden";
  radial.UpdateFillAmount(0.75f);
  radial.Hide();
  EXPECT_FALSE(go.ActiveSelf());
  // The 0.4 and the emptying by Show are missing because the object was inactive then; Hide sends
  // its 0 before it deactivates the object.
  EXPECT_EQ(heard, (std::vector<float>{0.75f, 0}));
  radial.UpdateFillAmountAction = nullptr;
  radial.Show();
  radial.UpdateFillAmount(1);
  radial.Hide();
  // Hide's zero goes to the action alone, so the image keeps its last fill.
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1) << "no action: the fill alone";
}

}  // namespace
}  // namespace airport
