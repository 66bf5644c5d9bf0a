// The tutorials' shared arrows: of two tutorials showing arrows at once only the pair shown last
// draws; hiding it draws the other pair again; a disposed level forgets them all.
#include <gtest/gtest.h>

#include "airport/game/InGameController.h"
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "progression/tutorials/TutorialManagerBase.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Builds tutorials that each own a vertical and a ground arrow, then shows and hides them in
// different orders to check which pair draws. The list of shown pairs is static in
// TutorialManagerBase and so shared by all tutorials: the pair shown last is the current one, and
// removing it hands the drawing back to the pair before. Since that list does not belong to one
// world, the test ends by raising the level's disposal, which empties it.
class ArrowTutorial final : public TutorialManagerBase {
  ENGINE_COMPONENT(ArrowTutorial, "Test.ArrowTutorial")
};

class TutorialManagerBaseTest : public ::testing::Test {
 protected:
  // Creates the tutorial's object with two indicator children, each with an arrow child carrying
  // the renderer. The indicators start switched off, and the tutorial component comes last, when
  // the children it looks for are in place.
  ArrowTutorial& MakeTutorial(const char* name) {
    engine::World& w = sim.world();
    engine::GameObject& go = w.CreateGameObject(name);
    for (const bool vertical : {true, false}) {
      engine::GameObject& indicator = w.CreateGameObject(vertical ? "Vertical" : "Ground", &go.GetTransform());
      engine::GameObject& arrow = w.CreateGameObject("Arrow", &indicator.GetTransform());
      auto& renderer = arrow.AddComponent<engine::MeshRenderer>();
      if (vertical)
        indicator.AddComponent<VerticalIndicatorBehaviour>()._arrowRenderer = renderer;
      else
        indicator.AddComponent<HorizontalIndicatorBehaviour>()._arrowRenderer = renderer;
      indicator.SetActive(false);
    }
    return go.AddComponent<ArrowTutorial>();
  }
  static void Show(ArrowTutorial& t, engine::Transform& target) {
    t.EnableIndicators(&target, t.GetVerticalIndicator(), t.GetHorizontalIndicator(), 1.25f);
  }
  static void Hide(ArrowTutorial& t) { t.DisableIndicators(t.GetVerticalIndicator(), t.GetHorizontalIndicator()); }
  // Asks for both the object and the renderers, because an arrow can vanish in two ways: hiding a
  // pair switches its object off, while a later pair covering it switches its renderer off.
  static bool Drawn(const ArrowTutorial& t) {
    return t.GetVerticalIndicator()->GetGameObject().ActiveSelf() &&
           t.GetVerticalIndicator()->ArrowRenderer()->IsEnabled() &&
           t.GetHorizontalIndicator()->ArrowRenderer()->IsEnabled();
  }

  engine::test::SimWorld sim;
};

TEST_F(TutorialManagerBaseTest, OnlyThePairShownLastDrawsAndHidingItDrawsTheOtherAgain) {
  ArrowTutorial& first = MakeTutorial("First");
  ArrowTutorial& second = MakeTutorial("Second");
  engine::Transform& target = sim.world().CreateGameObject("Target").GetTransform();
  sim.Step();
  ASSERT_NE(first.GetVerticalIndicator(), nullptr) << "found among the children, inactive ones included";
  ASSERT_NE(first.GetHorizontalIndicator(), nullptr);

  Show(first, target);
  EXPECT_TRUE(Drawn(first));
  Show(second, target);
  EXPECT_TRUE(Drawn(second));
  EXPECT_FALSE(first.GetVerticalIndicator()->ArrowRenderer()->IsEnabled()) << "only the last pair draws";
  EXPECT_EQ(TutorialManagerBase::CurrentHorizontalIndicator(), second.GetHorizontalIndicator());
  // Showing the current pair again must not add an entry. The count is of pairs, so two tutorials
  // with four arrows give 2.
  Show(second, target);
  EXPECT_EQ(TutorialManagerBase::ActiveIndicatorCount(), 2u) << "a pair shown again is listed once";

  // Acts on the current pair, here the second one's ground arrow, and is undone before the hiding
  // is tested.
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(false);
  EXPECT_FALSE(second.GetHorizontalIndicator()->ArrowRenderer()->IsEnabled());
  TutorialManagerBase::ToggleHorizontalIndicatorRenderer(true);

  Hide(second);
  EXPECT_FALSE(second.GetVerticalIndicator()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Drawn(first)) << "the remaining pair draws again";
  EXPECT_EQ(TutorialManagerBase::CurrentHorizontalIndicator(), first.GetHorizontalIndicator());

  // The earlier pair hidden while a later one shows: the later one keeps drawing.
  Show(second, target);
  // Takes away the lower entry: the list goes from first, second to second alone, so the current
  // pair does not change.
  Hide(first);
  EXPECT_TRUE(Drawn(second));
  EXPECT_EQ(TutorialManagerBase::CurrentVerticalIndicator(), second.GetVerticalIndicator());

  // Raised while the second pair is still shown, so the list has an entry to forget and the
  // current indicator must become null.
  InGameController::LevelDisposed.Raise();
  EXPECT_EQ(TutorialManagerBase::ActiveIndicatorCount(), 0u);
  EXPECT_EQ(TutorialManagerBase::CurrentHorizontalIndicator(), nullptr);
}

}  // namespace
}  // namespace airport
