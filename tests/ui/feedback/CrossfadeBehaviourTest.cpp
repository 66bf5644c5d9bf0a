// The screen fade: cover and clear on real time, a new fade completing the running one, a clear
// screen clearing at once, and one fade per scene set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/SimWorld.h"
#include "ui/feedback/CrossfadeBehaviour.h"

namespace airport {
namespace {

class CrossfadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& go = sim->CreateGameObject("Fade");
    image = &go.AddComponent<engine::Image>();
    image->SetColor(engine::Color{0, 0, 0, 1});
    fade = &go.AddComponent<CrossfadeBehaviour>();
    sim.Step();
  }

  [[nodiscard]] float Alpha() const { return image->Alpha(); }
  [[nodiscard]] bool Shown() const { return fade->GetGameObject().ActiveSelf(); }

  engine::test::SimWorld sim;
  engine::Image* image = nullptr;
  CrossfadeBehaviour* fade = nullptr;
  std::vector<std::string> events;
};

TEST_F(CrossfadeTest, TheFadeHidesItselfWhenMadeAndASecondOneDestroysItself) {
  EXPECT_EQ(CrossfadeBehaviour::Instance(), fade);
  EXPECT_FALSE(Shown()) << "hidden until the first fade";
  EXPECT_FALSE(fade->Triggered());
  engine::GameObject& second = sim->CreateGameObject("SecondFade");
  second.AddComponent<engine::Image>();
  second.AddComponent<CrossfadeBehaviour>();
  engine::Handle<engine::GameObject> secondHandle(&second);
  sim.Step();
  EXPECT_FALSE(secondHandle) << "the second fade destroyed its object";
  EXPECT_EQ(CrossfadeBehaviour::Instance(), fade);
}

TEST_F(CrossfadeTest, ACoverAndAClearRunOnRealTimeAlsoAtTimeScaleZero) {
  sim.SetTimeScale(0);
  fade->BeginTransition([this] { events.push_back("covered"); });
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(fade->Triggered());
  EXPECT_FLOAT_EQ(Alpha(), 0) << "shown at the clear colour";
  sim.RunFor(0.2);
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "linear";
  EXPECT_TRUE(events.empty());
  sim.RunFor(0.22);
  EXPECT_EQ(events, (std::vector<std::string>{"covered"}));
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(fade->IsCovered());
  fade->EndTransition([this] { events.push_back(Shown() ? "clear, shown" : "clear, hidden"); });
  sim.RunFor(0.38);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(Shown());
  sim.RunFor(0.04);
  EXPECT_EQ(events, (std::vector<std::string>{"covered", "clear, hidden"})) << "hidden before the callback";
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(image->GetColor().r, 0) << "the cover colour keeps its own red, green and blue";
  EXPECT_TRUE(sim.Logged(engine::LogType::Info, "Begin TRANSITION"));
  EXPECT_TRUE(sim.Logged(engine::LogType::Info, "End TRANSITION"));
}

TEST_F(CrossfadeTest, AClearDuringTheCoverCompletesItThenFadesOutForItsWholeLength) {
  fade->BeginTransition([this] { events.push_back("covered"); });
  sim.RunFor(0.1);
  fade->EndTransition([this] { events.push_back("clear"); });
  EXPECT_EQ(events, (std::vector<std::string>{"covered"})) << "the cover's callback ran within the call";
  EXPECT_FLOAT_EQ(Alpha(), 1) << "the cover jumped to full";
  sim.RunFor(0.38);
  EXPECT_EQ(events.size(), 1u) << "the clear takes the whole CrossfadeOut";
  sim.RunFor(0.04);
  EXPECT_EQ(events, (std::vector<std::string>{"covered", "clear"}));
  EXPECT_FALSE(Shown());
}

TEST_F(CrossfadeTest, ACoverDuringTheClearCompletesItThenShowsAgainAndCovers) {
  fade->BeginTransition();
  sim.RunFor(0.5);
  fade->EndTransition([this] { events.push_back(Shown() ? "clear, shown" : "clear, hidden"); });
  sim.RunFor(0.1);
  fade->BeginTransition([this] { events.push_back("covered"); });
  EXPECT_EQ(events, (std::vector<std::string>{"clear, hidden"})) << "the clear ended within the call";
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Alpha(), 0);
  sim.RunFor(0.42);
  EXPECT_EQ(events, (std::vector<std::string>{"clear, hidden", "covered"}));
}

TEST_F(CrossfadeTest, AClearLastsCrossfadeOutTimesTheAlphaAndAClearScreenClearsAtOnce) {
  struct Case {
    const char* name;
    float alpha;  // of the cover when the clear starts; 0: never covered
    double clearSeconds;
  };
  for (const Case c : {Case{"clear", 0, 0}, Case{"half covered", 0.5f, 0.2}, Case{"covered", 1, 0.4}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    if (c.alpha > 0) {
      fade->BeginTransition();
      sim.RunFor(0.5);
      image->SetAlpha(c.alpha);
    }
    fade->EndTransition([this] { events.push_back("clear"); });
    if (c.clearSeconds == 0) {
      EXPECT_EQ(events, (std::vector<std::string>{"clear"})) << "within the call";
      EXPECT_FALSE(Shown());
      continue;
    }
    sim.RunFor(c.clearSeconds - 0.03);
    EXPECT_TRUE(events.empty());
    sim.RunFor(0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"clear"}));
  }
}

TEST(CrossfadeWithoutImage, TheFadesRunTheirCallbacksAtOnceWithOneErrorLine) {
  engine::test::SimWorld sim;
  CrossfadeBehaviour& fade = sim->CreateGameObject("Fade").AddComponent<CrossfadeBehaviour>();
  std::vector<std::string> events;
  fade.BeginTransition([&] { events.push_back("covered"); });
  fade.EndTransition([&] { events.push_back("clear"); });
  EXPECT_EQ(events, (std::vector<std::string>{"covered", "clear"}));
  EXPECT_EQ(sim.Logs(engine::LogType::Error).size(), 1u);
  EXPECT_FALSE(fade.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace airport
