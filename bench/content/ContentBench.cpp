// Cost of loading a level-sized scene: placed templates with overrides and references, from parsed text.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// Measures LoadScene on a generated scene whose JSON is held in memory. Files writes one desk
// template and a scene that places it many times, and the content loader fetches both through a
// callback that looks them up in a map. Queue and Desk receive the values through VisitFields,
// whose field names have to match the keys in that JSON. Each iteration loads the same scene into
// the same world.
class Queue final : public engine::Component {
  ENGINE_COMPONENT(Queue, "Bench.Queue")
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_points", points);
    engine::Field(v, "_capacity", capacity);
  }
  std::vector<engine::Vector3> points;
  // The template doesn't name this field, so 3 stands until the scene's override sets 5.
  std::int32_t capacity = 3;
};

class Desk final : public engine::Component {
  ENGINE_COMPONENT(Desk, "Bench.Desk")
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_id", id);
    engine::Field(v, "_order", order);
    engine::Field(v, "_speed", speed);
    engine::Field(v, "_queue", queue);
    engine::Field(v, "_next", next);
  }
  std::string id;
  std::int32_t order = 0;
  // The template sets 4 and no override names the speed, so a loaded desk has 4 rather than 10.
  float speed = 10;
  engine::Handle<Queue> queue;
  // Stays empty on the first desk, for which no "_next" is written.
  engine::Handle<Desk> next;
};

// A scene of `desks` placed desk templates (3 objects, 2 components each) with two overrides and a
// reference to the previous desk each.
std::map<std::string, std::string> Files(int desks) {
  std::map<std::string, std::string> files;
  files["Templates/Desk.json"] =
      R"({"root": {"components": [{"type": "Desk", "fields": {"_speed": 4, "_queue": {"ref": "q"}}}],
    "children": [{"id": "q", "name": "Queue", "components": [{"type": "Queue", "fields": {"_points": [[0,0,1],[0,0,2],[0,0,3]]}}]},
                 {"name": "Sign"}]}})";
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < desks; ++i) {
    // JSON allows no trailing comma, so the separator goes before each desk except the first.
    if (i) scene += ",";
    const std::string n = std::to_string(i);
    // For i = 2 this writes id "d2", name "Desk 2", position [2, 0, 0], "_id" "A2", "_order" 2 and
    // a "_next" reference to "d1".
    scene += R"({"id": "d)" + n + R"(", "template": "Templates/Desk", "name": "Desk )" + n + R"(", "position": [)" + n +
             R"(, 0, 0], "overrides": [{"component": "Desk", "fields": {"_id": "A)" + n + R"(", "_order": )" + n +
             (i ? R"(, "_next": {"ref": "d)" + std::to_string(i - 1) + "\"}" : std::string()) +
             R"(}}, {"path": "Queue", "component": "Queue", "fields": {"_capacity": 5}}]})";
  }
  scene += "]}";
  files["Scenes/Level.json"] = scene;
  return files;
}

void BM_LoadSceneOfPlacedDesks(benchmark::State& state) {
  const int desks = static_cast<int>(state.range(0));
  const auto files = Files(desks);
  engine::ComponentRegistry registry;
  registry.Register<Queue>();
  registry.Register<Desk>();
  engine::ContentDef def;
  // Holds the map by reference, so files must outlive the loader; a path that isn't in the map
  // gives nullopt.
  def.readFile = [&files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  // The registry is moved in here, so both component types have to be registered before this line.
  const engine::ContentLoader loader(std::move(registry), def);
  engine::WorldDef wd;
  wd.echoLog = false;
  engine::World world(std::move(wd));
  loader.Install(world);
  for (auto _ : state) {
    if (!world.LoadScene("Level")) state.SkipWithError("the scene didn't load");
  }
  // Counts desks, not objects: 1,000 desks are 3,000 objects.
  state.SetItemsProcessed(state.iterations() * desks);
}
BENCHMARK(BM_LoadSceneOfPlacedDesks)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
