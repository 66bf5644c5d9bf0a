// Layers from content reach the physics: an ignored pair of layers gets no trigger events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Every object's recorder writes into the same vector, so the order of its lines is the order of
// the callbacks across objects. The pointer has to be set before the first step, as the handler
// uses it unchecked.
class Entries final : public Component {
  ENGINE_COMPONENT(Entries, "Test.Entries")
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(GetGameObject().Name() + " Enter " + other.GetGameObject().Name());
  }
};

TEST(PhysicsLayers, AnIgnoredPairFromContentSilencesTriggers) {
  SimWorld sim;
  PhysicsSystem& physics = PhysicsSystem::Of(sim.world());
  ContentFiles content;
  // A layer's number is its place in the list, and empty names keep places free: "Player" is 8 and
  // "Triggers" is 10. The ignore rule names the layers, while the calls below use the numbers.
  content.files = {
      {"Settings/Layers.json", R"({"layers": ["Default", "", "", "", "", "", "", "", "Player", "", "Triggers"],
                                  "ignore": [["Player", "Triggers"]]})"},
      {"Scenes/Master.json", R"({"objects": [
        {"name": "Zone", "layer": "Triggers", "components": [{"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [4, 4, 4]}}]},
        {"name": "Player", "layer": "Player", "components": [{"type": "CapsuleCollider", "fields": {"_isTrigger": true}}]},
        {"name": "Crate", "components": [{"type": "BoxCollider"}]}
      ]})"}};
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  // The registry is moved into the loader, so all component types have to be registered before
  // this line.
  ContentLoader(std::move(registry), content.Def()).Install(sim.world());
  ASSERT_TRUE(sim->LoadScene("Master"));
  ASSERT_TRUE(sim.Logs(LogType::Error).empty()) << sim.Logs(LogType::Error).front();
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 10));

  std::vector<std::string> log;
  // The recorders join after loading but before the first step, so no enter is missed.
  for (GameObject* go : sim->GetScene(sim->ActiveScene())->roots) go->AddComponent<Entries>().log = &log;
  sim.Step(0.02);
  // The crate on the default layer meets both triggers; the player and the zone never meet.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone Enter Crate", "Crate Enter Zone", "Player Enter Crate",
                                           "Crate Enter Player"}));

  // Touching again at run time: the pair enters at the next step.
  log.clear();
  physics.IgnoreLayerCollision(8, 10, false);
  // The change made through the physics system shows in the world's layer settings too.
  EXPECT_FALSE(LayerSettings::Of(sim.world()).Ignores(8, 10));
  sim.Step(0.02);
  // The crate's pairs were already touching, so they send no second enter.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone Enter Player", "Player Enter Zone"}));
}

}  // namespace
}  // namespace engine::test
