/*
 * Loads the content into a quiet, throwaway world with the checks switched on, and returns missing
 * scenes and levels first, then the loader's own report.
 */
#include "tests/content/ContentValidator.h"

#include <string>

#include "airport/checks/LevelContentChecks.h"
#include "app/airport/App.h"
#include "engine/core/World.h"

namespace airport::test {

std::vector<std::string> ValidateContent(const engine::ContentDef& def) {
  engine::WorldDef worldDef;
  worldDef.echoLog = false;
  engine::World world(std::move(worldDef));
  engine::ComponentRegistry registry;
  airport_app::RegisterContentComponents(registry);
  // A copy, so the caller's definition keeps its own runChecks value.
  engine::ContentDef checked = def;
  checked.runChecks = true;
  const engine::ContentLoader loader(std::move(registry), checked);
  AddLevelContentChecks(loader);
  loader.Install(world);

  std::vector<std::string> lines;
  for (const char* scene : {"Boot", "Master"})
    if (loader.InspectScene(world, scene).empty())
      lines.push_back(std::string("scene '") + scene + "' is missing or not a scene");
  for (int n = 1; n <= 4; ++n) {
    const std::string path = "Levels/Level_" + std::to_string(n);
    if (world.LoadResource(path) == nullptr) lines.push_back("the level resource '" + path + "' is missing");
  }
  // Taken last, because loading the levels above can add problems to the report; an earlier copy
  // would lack them.
  const engine::ContentReport report = loader.Report();
  lines.insert(lines.end(), report.lines.begin(), report.lines.end());
  return lines;
}

}  // namespace airport::test
