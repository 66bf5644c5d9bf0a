// The staff debugging marker: content names it as any other component, and it takes no settings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeDebugger.h"
#include "tests/characters/support/ContentCharacters.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport::test {
namespace {

// Writes a small character file to a temporary folder, loads it through a content loader installed
// in a simulated world, then checks the components the object received and the number of problems
// the loader reported. In both cases the object must come out with both components, so an unknown
// field costs one reported problem and not the component.
TEST(EmployeeDebuggerTest, ContentPlacesItBesideAnEmployeeAndItTakesNoFields) {
  struct Case {
    const char* name;
    // Spliced in right after the type entry, so a non-empty value brings its own leading comma and
    // an empty one still leaves valid JSON.
    const char* fields;
    std::size_t problems;
  };
  const Case cases[] = {
      {"plain", "", 0},
      {"with a field it does not have", R"(, "fields": {"_enabledLogs": true})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TempFolder folder;
    // The stream is a temporary: it is flushed and closed when this statement ends, before
    // anything loads the file.
    std::ofstream(folder.Path() / "Clerk.json")
        << R"({"root": {"name": "Clerk", "components": [{"type": "EmployeeController"}, {"type": "EmployeeDebugger")"
        << c.fields << "}]}}";
    engine::test::SimWorld sim;
    auto loader = std::make_shared<engine::ContentLoader>(CharacterContent(folder.Path().string()));
    loader->Install(sim.world());
    engine::GameObject* clerk = sim.world().LoadResource("Clerk");
    ASSERT_NE(clerk, nullptr);
    EXPECT_NE(clerk->GetComponent<EmployeeDebugger>(), nullptr);
    EXPECT_NE(clerk->GetComponent<EmployeeController>(), nullptr);
    EXPECT_EQ(loader->Report().problems, c.problems);
    if (c.problems > 0) {
      // Stops the test here, because front() on an empty list is undefined.
      ASSERT_FALSE(loader->Report().lines.empty());
      EXPECT_NE(loader->Report().lines.front().find("_enabledLogs"), std::string::npos)
          << loader->Report().lines.front();
    }
  }
}

}  // namespace
}  // namespace airport::test
