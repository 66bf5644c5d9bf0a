// Collectible pieces: collection events, the bag variant kept across reuse, the goods models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::GameObject;

// Tests the three kinds of collectible piece on their own, each in a bare simulated world without
// pool, pile or managers. Tickets and bags announce a collection through static signals, so the
// tests listen there and compare what arrives with the piece that sent it. Goods are tested
// through a table that asks for a type and checks which child model is switched on. A ticket must
// pass its flag on unchanged, since a listener needs to hear about pieces that add nothing to the
// balance too.
TEST(Collectibles, ATicketCollectedWithoutIncreaseStillAnnouncesItself) {
  engine::test::SimWorld sim;
  auto& ticket = sim->CreateGameObject("Ticket").AddComponent<TicketCollectibleBehaviour>();
  std::vector<bool> seen;
  engine::ScopedConnection c =
      TicketCollectibleBehaviour::TicketCollected.Add([&](TicketCollectibleBehaviour& t, bool canIncrease) {
        EXPECT_EQ(&t, &ticket);
        seen.push_back(canIncrease);
      });
  ticket.InvokeCollected(false);
  ticket.InvokeCollected(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Collectibles, ABagKeepsTheVariantItPickedFirst) {
  engine::test::SimWorld sim;
  GameObject& go = sim->CreateGameObject("Bag");
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  auto& bag = go.AddComponent<BaggageCollectibleBehaviour>();
  bag.CollectibleRenderer = renderer;
  bag._offsets = {0.1f, 0.2f, 0.3f, 0.4f};
  bag.Initialize();
  const float picked = bag.OffsetY();
  EXPECT_FLOAT_EQ(renderer.GetMaterial().GetTextureOffset("_BaseMap").y, picked);
  // Lies outside the four offsets, so the last check fails if no collection was ever announced.
  float announced = -1;
  engine::ScopedConnection c = BaggageCollectibleBehaviour::BaggageCollected.Add(
      [&](BaggageCollectibleBehaviour&, float offset) { announced = offset; });
  // Each round imitates reuse from a pool: collected, switched off, switched on and initialized
  // again. If a variant were picked anew each time, ten rounds would hardly all land on the same
  // one of four offsets.
  for (int life = 0; life < 10; ++life) {
    bag.InvokeCollected(true);
    go.SetActive(false);
    go.SetActive(true);
    bag.Initialize();
    EXPECT_FLOAT_EQ(bag.OffsetY(), picked) << life;
  }
  EXPECT_FLOAT_EQ(announced, picked);
}

// One request to SetModel and the name of the child that should be visible afterwards.
struct ModelCase {
  const char* name;
  StoreItemType type;
  bool onShelf;
  const char* shown;  // "" when refused
};

class GoodsModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GoodsModel, SetModelShowsTheModelOfTheGoodsType) {
  const ModelCase c = GetParam();
  engine::test::SimWorld sim;
  GameObject& go = sim->CreateGameObject("Good");
  auto& good = go.AddComponent<StoreItemCollectibleBehaviour>();
  // Adds a child object and lists it as the model of a type. The child's name is what the table
  // compares with.
  auto model = [&](const char* name, StoreItemType type) {
    GameObject& m = sim->CreateGameObject(name, &go.GetTransform());
    good._freeShopItems.push_back(FreeShopItem{type, m});
    return &m;
  };
  std::vector<GameObject*> models = {model("Perfume", StoreItemType::PerfumeBottle),
                                     model("Tshirt", StoreItemType::Tshirt),
                                     model("Hanger", StoreItemType::HangTshirt)};
  // Gives the piece a known state first. A refused request must leave the perfume model and the
  // perfume type in place, which a fresh piece could not show.
  good.SetModel(StoreItemType::PerfumeBottle, false);
  const bool accepted = good.SetModel(c.type, c.onShelf);
  EXPECT_EQ(accepted, std::string(c.shown) != "");
  const std::string expected = accepted ? c.shown : "Perfume";
  for (GameObject* m : models) EXPECT_EQ(m->ActiveSelf(), m->Name() == expected) << m->Name();
  // The stored type is the one asked for, not the model's: a T-shirt on a shelf shows the hanger
  // model and still reports Tshirt.
  EXPECT_EQ(good.GetStoreItemType(), accepted ? c.type : StoreItemType::PerfumeBottle);
}

// The shelf flag changes the model only for the T-shirt; perfume looks the same either way.
// HangTshirt has a model in the list but is refused when asked for directly.
INSTANTIATE_TEST_SUITE_P(Table, GoodsModel,
                         ::testing::Values(ModelCase{"FoldedTshirt", StoreItemType::Tshirt, false, "Tshirt"},
                                           ModelCase{"HangingTshirt", StoreItemType::Tshirt, true, "Hanger"},
                                           ModelCase{"Perfume", StoreItemType::PerfumeBottle, true, "Perfume"},
                                           ModelCase{"HangerRefused", StoreItemType::HangTshirt, false, ""},
                                           ModelCase{"UnknownRefused", static_cast<StoreItemType>(9), false, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace airport
