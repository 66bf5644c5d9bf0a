// Pages of ordered categories, live reads and writes, actions, owners, and the release switch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/devoptions/DevOptions.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// These tests register one developer-options page with getters, setters and actions bound to a
// plain struct, then drive it by page, category and label. Reads call the getter at the time of
// asking, and writes reach the struct through the setter once the kind or text is accepted. Two
// ways to get the options appear: built directly with an explicit on or off flag, or taken from
// the world, where the build decides. Later tests tie the page to a game object and check that it
// goes when the object is destroyed.
struct Game {
  int level = 3;
  int tickets = 120;
  float buildNumber = 1.4f;
  bool forced = false;
  long long playerId = 0;
  int quits = 0;
};

// The callbacks capture g by reference, so the Game passed in must stay alive for as long as an
// entry may be read, written or invoked. With the default null owner the page is bound to no
// object. The order of the calls matters: a Category call sets where the entries after it land,
// and the tests expect this same order back.
void Register(DevOptions& dev, Game& g, const Object* owner = nullptr) {
  dev.Page("Game", owner)
      .Category("GamePlay")
      .Text("PlayerId",
            [&] { return g.playerId == 0 ? std::string("Not Initialized yet.") : std::to_string(g.playerId); })
      .Int(
          "Level", [&] { return g.level; }, [&](int v) { g.level = v; })
      .Category("Player")
      .Int(
          "Ticket Amount", [&] { return g.tickets; }, [&](int v) { g.tickets = v; })
      .Category("Project Settings")
      .Bool(
          "ForceCustomBuildNumberUsage", [&] { return g.forced; }, [&](bool v) { g.forced = v; })
      .Float(
          "CustomBuildNumber", [&] { return g.buildNumber; }, [&](float v) { g.buildNumber = v; })
      .Category("Device Options")
      .Action("ClearPlayerPrefs", [&] { ++g.quits; })
      .Category("Crash Reporting")
      .Action("ThrowException", [] { throw std::runtime_error("Test Exception"); });
}

TEST(DevOptionsTest, EntriesAreGroupedInOrderAndReadLive) {
  SimWorld sim;
  DevOptions dev(sim.world(), true);
  Game g;
  Register(dev, g);
  // Asking for a page and category that exist already adds to them, which is why a single page and
  // five categories are expected below.
  dev.Page("Game").Category("GamePlay").Text("ConnectedServer", [] {
    return std::string("GM : https://gm.example/tracker");
  });
  EXPECT_EQ(dev.Pages(), (std::vector<std::string>{"Game"}));
  EXPECT_EQ(dev.Categories("Game"),
            (std::vector<std::string>{"GamePlay", "Player", "Project Settings", "Device Options", "Crash Reporting"}));
  const auto entries = dev.Entries("Game");
  // Asserted rather than expected, because the next lines index the first three entries.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[0]->label, "PlayerId");
  EXPECT_EQ(entries[1]->label, "Level");
  EXPECT_EQ(entries[2]->label, "ConnectedServer");  // added later, shown with its category
  EXPECT_EQ(dev.ReadText("Game", "GamePlay", "PlayerId"), "Not Initialized yet.");
  // Nothing is registered again after this change; the getter runs on each read, so the new id
  // shows at once.
  g.playerId = 4242;
  EXPECT_EQ(dev.ReadText("Game", "GamePlay", "PlayerId"), "4242");
  // The float nearest to 1.4 is not exactly 1.4, so this also pins the short form of the text.
  EXPECT_EQ(dev.ReadText("Game", "Project Settings", "CustomBuildNumber"), "1.4");
}

TEST(DevOptionsTest, WritesReachTheGameOnlyForEditableValuesOfTheRightKind) {
  SimWorld sim;
  DevOptions dev(sim.world(), true);
  Game g;
  Register(dev, g);
  // WriteText parses a string into the entry's own kind, while Write takes a typed value that must
  // match that kind.
  EXPECT_TRUE(dev.WriteText("Game", "Player", "Ticket Amount", "500"));
  EXPECT_EQ(g.tickets, 500);
  EXPECT_TRUE(dev.Write("Game", "Project Settings", "ForceCustomBuildNumberUsage", true));
  EXPECT_TRUE(g.forced);
  EXPECT_TRUE(dev.WriteText("Game", "Project Settings", "CustomBuildNumber", "2.5"));
  EXPECT_FLOAT_EQ(g.buildNumber, 2.5f);

  EXPECT_FALSE(dev.Write("Game", "GamePlay", "PlayerId", std::string("7")));  // read-only
  EXPECT_FALSE(dev.Write("Game", "GamePlay", "Level", 2.0f));                 // wrong kind
  EXPECT_FALSE(dev.WriteText("Game", "GamePlay", "Level", "12abc"));
  EXPECT_TRUE(sim.Logged(LogType::Warning, "'12abc' is not a valid value"));
  EXPECT_FALSE(dev.Write("Game", "Nope", "Level", 1));
  // Three refused writes were aimed at the level, so the starting value of 3 shows that none got
  // through in part.
  EXPECT_EQ(g.level, 3);
}

TEST(DevOptionsTest, ActionsRunAndTheirExceptionsAreLogged) {
  SimWorld sim;
  DevOptions dev(sim.world(), true);
  Game g;
  Register(dev, g);
  EXPECT_TRUE(dev.Invoke("Game", "Device Options", "ClearPlayerPrefs"));
  EXPECT_EQ(g.quits, 1);
  // Invoke reports that the action was found and run, so it returns true even though the action
  // threw; the exception goes to the log instead of the caller.
  EXPECT_TRUE(dev.Invoke("Game", "Crash Reporting", "ThrowException"));
  EXPECT_TRUE(sim.Logged(LogType::Exception, "Test Exception"));
  EXPECT_FALSE(dev.Invoke("Game", "Player", "Ticket Amount"));  // a value, not an action
}

TEST(DevOptionsTest, AnOwnersPageGoesWithIt) {
  SimWorld sim;
  DevOptions& dev = DevOptions::Of(sim.world());
  // The world's own options follow the build, so where they are off there would be no page whose
  // removal could be tested.
  if (!dev.IsEnabled()) GTEST_SKIP() << "release build: developer options are off";
  GameObject& owner = sim->CreateGameObject("DeveloperOptions");
  Game g;
  Register(dev, g, &owner);
  EXPECT_EQ(dev.Pages().size(), 1u);
  sim->Destroy(owner);
  // The page is checked after one step, once the destruction has been carried through a frame.
  sim.Step();
  EXPECT_TRUE(dev.Pages().empty());
  EXPECT_FALSE(dev.Invoke("Game", "Device Options", "ClearPlayerPrefs"));
}

TEST(DevOptionsTest, DisabledOptionsKeepNothing) {
  SimWorld sim;
  DevOptions dev(sim.world(), false);
  Game g;
  Register(dev, g);
  EXPECT_TRUE(dev.Pages().empty());
  EXPECT_FALSE(dev.Invoke("Game", "Device Options", "ClearPlayerPrefs"));
  EXPECT_FALSE(dev.ReadText("Game", "GamePlay", "Level").has_value());
  // The flag given to the constructor above affects that instance alone; the world's instance
  // still follows the build constant.
  EXPECT_EQ(DevOptions::Of(sim.world()).IsEnabled(), kDevelopmentBuild);
}

}  // namespace
}  // namespace engine::test
