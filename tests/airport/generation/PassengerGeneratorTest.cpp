// The passenger generator's tint of the shared passenger material for the airport last played.
#include <gtest/gtest.h>

#include <string>

#include "airport/generation/PassengerGenerator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "playerdata/PlayerData.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Starts a passenger generator once per saved airport number and reads back what it wrote to the
// shared material. The airport must be saved before the step in which the generator starts,
// because that is when the texture offset and the emission are set. The generator finds its
// material by name, so the test and the component work on the same object.
class PassengerGeneratorTest : public test::EconomyTest {};

TEST_F(PassengerGeneratorTest, TheStartTintsTheSharedMaterialForTheAirportLastPlayed) {
  const engine::Color firstAirport{0.9150943f, 0.4989959f, 0.0f, 1.0f};
  struct Case {
    std::int32_t lastOccupiedAirport;
    float offset;
    engine::Color emission;
  };
  const Case cases[] = {
      {0, -0.18f, firstAirport},            // a new game plays the first airport
      {2, -0.18f, firstAirport},            // Zone1
      {1, -0.25f, engine::Color::Black()},  // Zone4
      {3, -0.15f, engine::Color::Black()},  // Zone2
      {4, -0.4f, engine::Color::Black()},   // Zone3
      {9, -0.18f, firstAirport},            // any other value looks like the first airport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("LastOccupiedAirport " + std::to_string(c.lastOccupiedAirport));
    PlayerData::Instance().SetLastOccupiedAirport(c.lastOccupiedAirport);
    // Each case has its own material name, so values written by an earlier case cannot satisfy a
    // later one.
    const std::string name = "Passengers" + std::to_string(c.lastOccupiedAirport);
    std::shared_ptr<engine::Material> material = engine::RenderSystem::Of(sim().world()).SharedMaterial(name);
    // Emission starts switched on, so the zero expected below can only come from the generator.
    material->SetFloat(PassengerGenerator::UseEmission, 1.0f);
    engine::GameObject& go = sim()->CreateGameObject("Generator");
    auto& generator = go.AddComponent<PassengerGenerator>();
    generator._passengerMaterial = name;
    sim().Step();  // the generator starts
    EXPECT_EQ(material->GetTextureOffset(PassengerGenerator::MainTexture), (engine::Vector2{c.offset, 0}));
    EXPECT_EQ(material->GetTextureScale(PassengerGenerator::MainTexture), (engine::Vector2{1, 1}));
    // The emission colour is written even though emission itself is turned off.
    EXPECT_EQ(material->GetColor(PassengerGenerator::EmissionColor), c.emission);
    // The fallback of -1 tells a property that is absent from one that was really set to 0.
    EXPECT_EQ(material->GetFloat(PassengerGenerator::UseEmission, -1.0f), 0.0f) << "emission goes off";
    // The old generator is destroyed and a step is run before the next case adds its own.
    sim()->Destroy(go);
    sim().Step();
  }
}

}  // namespace
}  // namespace airport
