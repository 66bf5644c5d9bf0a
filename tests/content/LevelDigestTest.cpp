// Each airport's level and the main scene as the content builds them, against recorded digests: a
// change that is meant to leave the loaded worlds alone (content laid out anew, templates shared
// differently) keeps every digest.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/airport/App.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "tests/content/support/InstalledContent.h"

namespace airport::test {
namespace {

// Recorded from the content. They change with what the loaded objects are: an object added,
// removed, moved, switched on or off, a component or a field value of the content changed, or a
// serialised field added to or removed from a component type. Names are not part of them. Update
// them only with a change that is meant to change a level, and say so in its commit.
struct Recorded {
  const char* what;  // a level resource, or the scene "Master"
  std::uint64_t digest;
};
constexpr Recorded kRecorded[] = {
    {"Levels/Level_1", 13328919103293141445ULL}, {"Levels/Level_2", 14595061552046250732ULL},
    {"Levels/Level_3", 1668256957134637575ULL},  {"Levels/Level_4", 17974429880315753487ULL},
    {"Master", 3506612462138740173ULL},
};

TEST(LevelDigest, EachLevelBuildsAsRecorded) {
  InstalledContent content;
  engine::World& world = content.world;
  const engine::ContentLoader& loader = content.loader;

  std::string now;
  for (const Recorded& r : kRecorded) {
    std::vector<engine::GameObject*> roots;
    if (std::string(r.what) == "Master") {
      roots = loader.InspectScene(world, r.what);
    } else if (engine::GameObject* level = world.LoadResource(r.what)) {
      roots.push_back(level);
    }
    ASSERT_FALSE(roots.empty()) << r.what;
    const std::uint64_t digest = world.Digest(roots);
    EXPECT_EQ(digest, r.digest) << r.what;
    now += "    {\"" + std::string(r.what) + "\", " + std::to_string(digest) + "ULL},\n";
  }
  EXPECT_EQ(loader.Report().problems, 0u) << "the content loads without a problem line";
  if (HasFailure()) ADD_FAILURE() << "the digests now:\n" << now;
}

}  // namespace
}  // namespace airport::test
