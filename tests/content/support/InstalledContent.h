// A quiet world with the game's content installed, the way the program loads it: the tests that
// read levels and scenes as the content builds them stand on it.
#pragma once

#include <utility>

#include "app/airport/App.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace airport::test {

class InstalledContent {
 public:
  InstalledContent() : world(QuietWorld()), loader(Registry(), Def()) { loader.Install(world); }

  engine::World world;
  const engine::ContentLoader loader;

 private:
  static engine::WorldDef QuietWorld() {
    engine::WorldDef def;
    def.echoLog = false;
    return def;
  }
  static engine::ComponentRegistry Registry() {
    engine::ComponentRegistry registry;
    airport_app::RegisterContentComponents(registry);
    return registry;
  }
  static engine::ContentDef Def() {
    engine::ContentDef def;
    def.root = AIRPORT_CONTENT_DIR;
    return def;
  }
};

}  // namespace airport::test
