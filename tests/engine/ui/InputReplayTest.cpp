// Input replay: timed pointer, key and joystick entries from a JSON script on the simulated clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/InputReplay.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Plays JSON input scripts into a simulated world and watches what reaches a full-screen joystick
// and the key queries. Play parses the text and hands the script to the replay; the entries then
// take effect as the test runs the simulated clock past their times. The parser is also tested
// alone, without a world, for its error texts and for the order of the entries it returns.
class InputReplayTest : public UiFixture {
 protected:
  InputReplayTest() {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    // The area covers the whole screen, so any scripted pixel lands on the joystick.
    Image& area = MakeFullScreen("Input", canvas);
    stick = &area.GetGameObject().AddComponent<Joystick>();
    stick->SetRadius(100);
  }
  // A failed ASSERT here returns from Play only, so the calling test goes on with no script
  // playing.
  void Play(const std::string& json) {
    std::string problem;
    std::optional<InputScript> script = ParseInputScript(json, problem);
    ASSERT_TRUE(script) << problem;
    InputReplay::Play(sim.world(), std::move(*script));
  }
  Joystick* stick = nullptr;
};

TEST_F(InputReplayTest, PressDragRightForASecondAndReleaseSteersRightThenStops) {
  // The press and the drag share the time 0.5, so they rely on equal times keeping the order of
  // the list. The drag covers 300 px in one second.
  Play(R"({"entries": [
    {"at": 0.5, "pointer": "down", "position": [400, 1000]},
    {"at": 0.5, "drag": [700, 1000], "seconds": 1.0},
    {"at": 1.75, "pointer": "up", "position": [700, 1000]}
  ]})");
  sim.RunFor(0.45);
  EXPECT_FALSE(stick->IsPressed()) << "nothing before its time";
  // At about 0.65 s the drag has run 0.15 s, some 45 px, which is less than half of the radius of
  // 100.
  sim.RunFor(0.2);
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_GT(stick->Direction().x, 0.0f);
  EXPECT_LT(stick->Direction().x, 1.0f) << "a quarter into the drag the finger is under the radius";
  sim.RunFor(0.9);  // 1.55 s: the drag ended at 300 px, three radii to the right
  EXPECT_FLOAT_EQ(stick->Direction().x, 1.0f);
  EXPECT_FLOAT_EQ(stick->Direction().y, 0.0f);
  EXPECT_TRUE(stick->IsDragging());
  // The release at 1.75 s is still to come, so the script is not finished although the drag is.
  EXPECT_FALSE(InputReplay::Finished(sim.world()));
  // This brings the clock to about 1.8 s, past the release.
  sim.RunFor(0.25);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
  EXPECT_TRUE(InputReplay::Finished(sim.world()));
}

TEST_F(InputReplayTest, KeyAndJoystickEntries) {
  Play(R"({"entries": [
    {"at": 0.1, "key": "Escape"},
    {"at": 0.2, "key": "Escape", "down": false},
    {"at": 0.3, "joystick": [0, -1]},
    {"at": 0.4, "joystick": null}
  ]})");
  // The key edges are collected over the whole run, so the test need not know which frame reports
  // them.
  bool sawDown = false, sawUp = false;
  for (int frame = 0; frame < 30; ++frame) {  // 0.5 s at 60 fps
    sim.Step();
    sawDown = sawDown || events->GetKeyDown(Key::Escape);
    sawUp = sawUp || events->GetKeyUp(Key::Escape);
    const double t = sim->Time().unscaledTime;
    // Frames are about 0.017 s apart and need not fall on an entry's time, so the check keeps 0.01
    // s clear of both joystick entries.
    if (t > 0.31 && t < 0.39) {
      EXPECT_EQ(stick->Direction(), (Vector2{0, -1})) << t;
    }
  }
  EXPECT_TRUE(sawDown);
  EXPECT_TRUE(sawUp);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0})) << "null hands the joystick back to the finger";
}

TEST(InputScriptTest, MalformedScriptsNameTheEntry) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // Entries are numbered from 0: in the "Shift" row the first entry is valid, so the message must
  // name entry 1.
  for (const Case& c : {
           Case{"[1,", "input script: malformed JSON: "},
           Case{R"({"entries": 3})", "input script: expected an object with an \"entries\" list"},
           Case{R"({"entries": [{"at": -1, "key": "A"}]})", "entry 0: \"at\" must be a number of seconds from 0"},
           Case{R"({"entries": [{"at": 0, "key": "A"}, {"at": 1, "key": "Shift"}]})",
                "entry 1: \"key\" must name a key"},
           Case{R"({"entries": [{"at": 0, "pointer": "press", "position": [1, 2]}]})", "entry 0: \"pointer\" must be"},
           Case{R"({"entries": [{"at": 0, "pointer": "down"}]})", "entry 0: \"position\" must be [x, y]"},
           Case{R"({"entries": [{"at": 0, "drag": [1, 2]}]})", "entry 0: a drag needs \"seconds\" from 0"},
           Case{R"({"entries": [{"at": 0, "key": "A", "joystick": null}]})", "entry 0: needs exactly one of"},
       }) {
    SCOPED_TRACE(c.json);
    std::string problem;
    EXPECT_FALSE(ParseInputScript(c.json, problem));
    // Looks for a part of the message only, so text around it may change without breaking the row.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  std::string problem;
  // Sorting by time must be stable: B at 2, Alpha9 at 1 and A at 2 come out as Alpha9, B, A.
  const auto script = ParseInputScript(
      R"({"entries": [{"at": 2, "key": "B"}, {"at": 1, "key": "Alpha9"}, {"at": 2, "key": "A"}]})", problem);
  ASSERT_TRUE(script) << problem;
  // Stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(script->entries.size(), 3u);
  EXPECT_EQ(script->entries[0].key, Key::Alpha9) << "in time order";
  EXPECT_EQ(script->entries[1].key, Key::B) << "equal times keep the file's order";
  EXPECT_EQ(script->entries[2].key, Key::A);
}

}  // namespace
}  // namespace engine::test
