// The flight globe's content rules on small code-made flight roots, one fault each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "airport/checks/FlightWorldChecks.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Transform.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/FlightMiniGame.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Polar angle is measured from +y and azimuth turns from +x towards +z, so radius 525 at (45, 0)
// gives about (371, 371, 0). The fixture's airport stands on +y, which makes the polar angle of a
// point its angular distance from the airport.
engine::Vector3 GlobePoint(float radius, float polarDegrees, float azimuthDegrees) {
  constexpr float toRad = 3.14159265f / 180.0f;
  const float t = polarDegrees * toRad;
  const float p = azimuthDegrees * toRad;
  return {radius * std::sin(t) * std::cos(p), radius * std::cos(t), radius * std::sin(t) * std::sin(p)};
}

// The defaults describe a valid, visible point, so a case spells out fields just up to the one it
// breaks. The braces are positional, so the field order matters: {90, 180, 500} sets the radius,
// and facingOut can be reached only by repeating 525 and true before it.
struct GlobePoint3 {
  float polar;
  float azimuth;
  // Equals the _worldRadius that the sphere rule quotes in its message, so a point without an
  // explicit radius lies on the sphere.
  float radius = 525.0f;
  bool shown = true;
  bool facingOut = true;
};

/// A flight root below an inactive level root: the globe, the airport over the north pole on r 610,
/// the plane and the given points.
struct FlightFixture {
  explicit FlightFixture(const std::vector<GlobePoint3>& points) {
    engine::World& w = sim.world();
    level = &w.CreateGameObject("Level");
    // Switched off before anything is added beneath it, so the tree is inactive in the hierarchy
    // while components are added and their references filled in below.
    level->SetActive(false);
    engine::GameObject& root = w.CreateGameObject("FlightRoot", &level->GetTransform());
    flight = &root.AddComponent<FlightMiniGame>();
    globe = &w.CreateGameObject("World", &root.GetTransform());
    engine::GameObject& dropOffs = w.CreateGameObject("DropOffs", &root.GetTransform());
    manager = &dropOffs.AddComponent<DropOffPointManager>();
    engine::GameObject& airportObject = w.CreateGameObject("Airport", &root.GetTransform());
    airportObject.GetTransform().SetPosition({0, 610, 0});
    airport = &airportObject.AddComponent<AirportOriginBehaviour>();
    airport->_world = globe;
    manager->_airport = airport;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const GlobePoint3& p = points[i];
      // Names count from 1, so the third entry becomes P3, the name the expected problem lines
      // carry.
      engine::GameObject& go = w.CreateGameObject("P" + std::to_string(i + 1), &dropOffs.GetTransform());
      go.GetTransform().SetPosition(GlobePoint(p.radius, p.polar, p.azimuth));
      // The globe is centred at the origin here, so the normalised position is the outward
      // direction. The one case that uses +x instead has its point at about (-525, 0, 0), where +x
      // leads straight to the centre.
      go.GetTransform().SetUp(p.facingOut ? go.GetTransform().Position().Normalized() : engine::Vector3{1, 0, 0});
      go.SetActive(p.shown);
      go.AddComponent<DropOffPointBehaviour>()._world = globe;
    }
    engine::GameObject& planeObject = w.CreateGameObject("Plane", &root.GetTransform());
    plane = &planeObject.AddComponent<PlaneMotionBehaviour>();
    plane->_world = globe;
    flight->_planeMotionBehaviour = plane;
    flight->_dropOffPointManager = manager;
  }

  // Runs the rules over the level as the single root and gathers the reported lines in order.
  // Nothing is cached, so edits made to the fixture before the call are what gets checked.
  std::vector<std::string> Check() {
    std::vector<std::string> lines;
    engine::GameObject* roots[] = {level};
    engine::ContentCheck check("Levels/Test.json", roots,
                               [&lines](const engine::ContentProblem& p) { lines.push_back(p.Line()); });
    CheckFlightWorldContent(check, *level);
    return lines;
  }

  // Owns the world that the pointers below refer into, so they are valid only as long as the
  // fixture lives.
  engine::test::SimWorld sim;
  engine::GameObject* level = nullptr;
  engine::GameObject* globe = nullptr;
  FlightMiniGame* flight = nullptr;
  DropOffPointManager* manager = nullptr;
  AirportOriginBehaviour* airport = nullptr;
  PlaneMotionBehaviour* plane = nullptr;
};

// Two points a quarter turn apart at 45 degrees from the airport (|Distance| about 431), and two on
// the airport's equator (|Distance| 0).
const std::vector<GlobePoint3> kGoodPoints{{45, 0}, {45, 90}, {90, 180}, {90, 270}};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Baseline for the fault cases: those that start from kGoodPoints differ from this passing globe
// by a single edit.
TEST(FlightWorldChecksTest, AGlobeWithTwoChoosablePointsPasses) {
  FlightFixture f(kGoodPoints);
  const std::vector<std::string> problems = f.Check();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The points build the fixture and the edit then runs on the finished tree, so a case can break
// the layout, a reference, or both.
struct GlobeFault {
  const char* name;
  std::vector<GlobePoint3> points;
  std::function<void(FlightFixture&)> edit;
  std::string expected;  // a part of the one problem line
};

TEST(FlightWorldChecksTest, EachBrokenGlobeIsReportedWithItsObject) {
  // Left without its closing quote so that a case can append a child path, as in "/Plane'", or
  // close it at the root itself.
  const std::string root = "Content 'Levels/Test.json': object 'Level/FlightRoot";
  const std::string choice = root + "/DropOffs': rule 'a flight can choose two drop-off points' failed: ";
  const auto none = [](FlightFixture&) {};
  // Taking |Distance| as 610 times the cosine of the polar angle, which yields the 431 and 0 noted
  // above, 85 and 95 degrees give about 53 and stay under 100. Points {45, 0} and {48, 5} both
  // pass that limit but lie about 43 apart, so they fail the pair test; the good pair is 525
  // apart.
  for (const GlobeFault& c : std::vector<GlobeFault>{
           {"the flight root off the origin", kGoodPoints,
            [](FlightFixture& f) {
              // Moving the root carries globe, airport and points along together, so their
              // distances to one another hold and just the centre rule fails.
              f.flight->GetTransform().SetPosition({0, 5, 0});
            },
            root + "/Plane': rule 'the flight's world is centred at the origin' failed: its world 'World' is at (0, 5, "
                   "0)"},
           {"every point on the airport's equator",
            {{90, 0}, {90, 90}, {85, 180}, {95, 270}},
            none,
            choice + "of its 4 points 0 have |Distance| above 100"},
           {"the two far points close together",
            {{45, 0}, {48, 5}, {90, 180}},
            none,
            choice + "of its 3 points 2 have |Distance| above 100, and no two of them lie more than 100 apart"},
           {"one far point", {{45, 0}, {90, 90}, {90, 180}}, none, choice + "of its 3 points 1 have"},
           {"a far point hidden at load",
            {{45, 0}, {45, 90, 525, false}, {90, 180}},
            none,
            choice + "of its 2 points 1 have"},
           {"a point below its sphere",
            {{45, 0}, {45, 90}, {90, 180, 500}},
            none,
            root + "/DropOffs/P3': rule 'a flight world's point lies on its sphere, facing out' failed: it lies 500 "
                   "from the centre, its _worldRadius is 525"},
           {"a point facing sideways",
            {{45, 0}, {45, 90}, {90, 180, 525, true, false}},
            none,
            root + "/DropOffs/P3': rule 'a flight world's point lies on its sphere, facing out' failed: its up axis "
                   "does not point outward"},
           {"a flight without its plane", kGoodPoints,
            [](FlightFixture& f) { f.flight->_planeMotionBehaviour = nullptr; },
            root + "': rule 'the flight has its plane and drop-off points' failed: _planeMotionBehaviour is not set"},
           {"a manager without its airport", kGoodPoints, [](FlightFixture& f) { f.manager->_airport = nullptr; },
            root + "/DropOffs': rule 'the flight has its plane and drop-off points' failed: _airport is not set"},
       }) {
    SCOPED_TRACE(c.name);
    FlightFixture f(c.points);
    c.edit(f);
    const std::vector<std::string> problems = f.Check();
    // Exactly one line, so a fault must not set off a second rule. A mismatch ends the whole test,
    // which also keeps front() below from reading an empty vector.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace airport
