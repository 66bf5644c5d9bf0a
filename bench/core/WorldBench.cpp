// Cost of instantiating a 5,000-object level template, and of the digest of the world it makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// A typical placed piece: a few numbers, a name, a list and a reference to a neighbour.
class Piece final : public engine::Component {
  ENGINE_COMPONENT(Piece, "Bench.Piece")
 public:
  float _speed = 1.5f;
  std::int32_t _capacity = 4;
  bool _unlocked = false;
  std::string _id = "piece";
  engine::Vector3 _offset{0.5f, 0, 1};
  std::vector<float> _weights{1, 2, 3};
  // Set by MakeLevelTemplate to the following piece of the same area; the last piece of an area
  // keeps it empty.
  engine::Handle<engine::GameObject> _next;
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_speed", _speed);
    engine::Field(v, "_capacity", _capacity);
    engine::Field(v, "_unlocked", _unlocked);
    engine::Field(v, "_id", _id);
    engine::Field(v, "_offset", _offset);
    engine::Field(v, "_weights", _weights);
    engine::Field(v, "_next", _next);
  }
  // Gives instantiation a real handler to run: an awakened piece goes from capacity 4 to 5.
  void Awake() override { _capacity += 1; }
};

class Marker final : public engine::Component {
  ENGINE_COMPONENT(Marker, "Bench.Marker")
 public:
  std::int32_t _kind = 0;
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_kind", _kind); }
};

engine::WorldDef Quiet() {
  engine::WorldDef def;
  def.echoLog = false;
  return def;
}

// 1 root, 50 areas, each with 20 groups of 4 pieces: 1 + 50 + 1,000 + 3,949 = 5,000 objects.
engine::GameObject& MakeLevelTemplate(engine::World& world) {
  engine::GameObject& root = world.CreateTemplate("Level");
  // Runs on across all areas, because the cap on pieces applies to the whole level.
  int pieces = 0;
  for (int a = 0; a < 50; ++a) {
    engine::GameObject& area = world.CreateTemplate("Area" + std::to_string(a), &root.GetTransform());
    area.AddComponent<Marker>()._kind = a;
    // Starts afresh in each area, so the chain of references never crosses from one area to the
    // next.
    Piece* previous = nullptr;
    for (int g = 0; g < 20; ++g) {
      engine::GameObject& group = world.CreateTemplate("Group", &area.GetTransform());
      group.GetTransform().SetLocalPosition({static_cast<float>(g), 0, static_cast<float>(a)});
      // Without the cap there would be 50 * 20 * 4 = 4,000 pieces. The first 49 areas take 3,920,
      // which leaves 29 for the last one: seven full groups, one group with a single piece and
      // twelve empty groups.
      for (int p = 0; p < 4 && pieces < 3949; ++p) {
        engine::GameObject& piece = world.CreateTemplate("Piece", &group.GetTransform());
        Piece& c = piece.AddComponent<Piece>();
        if (previous != nullptr) previous->_next = &piece;
        // A raw pointer kept while more objects are created, so this relies on components staying
        // at their address.
        previous = &c;
        if (p == 0) piece.AddComponent<Marker>();
        ++pieces;
      }
    }
  }
  return root;
}

// The callback returns true each time so that the walk goes on through the whole tree.
int CountTree(const engine::GameObject& go) {
  int n = 0;
  go.VisitTree(true, [&n](const engine::GameObject&) {
    ++n;
    return true;
  });
  return n;
}

void BM_Instantiate5000ObjectTemplate(benchmark::State& state) {
  engine::World world(Quiet());
  engine::GameObject& level = MakeLevelTemplate(world);
  // The item counts below assume 5,000 objects, so a change to the template's shape has to be
  // caught here.
  if (CountTree(level) != 5000) state.SkipWithError("the template is not 5,000 objects");
  for (auto _ : state) {
    engine::GameObject& copy = world.Instantiate(level);
    benchmark::DoNotOptimize(&copy);
    // Removing the copy and stepping the world happen with the timer paused, so only Instantiate
    // is measured and copies don't pile up between iterations.
    state.PauseTiming();
    world.Destroy(copy);
    world.Step(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Instantiate5000ObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_DigestOf5000ObjectWorld(benchmark::State& state) {
  engine::World world(Quiet());
  world.Instantiate(MakeLevelTemplate(world));
  // The world goes through one frame before timing starts and is not stepped in the loop.
  world.Step(1.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(world.Digest());
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_DigestOf5000ObjectWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
