// The game's own passenger and emoji templates on the first airport's grid: they load cleanly and play a life.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "airport/stages/StandingArea.h"
#include "engine/nav/NavSystem.h"
#include "tests/characters/support/CharacterWorld.h"
#include "tests/characters/support/ContentCharacters.h"

namespace airport {
namespace {

using engine::Vector3;
using test::CharacterWorld;

// Used both to pick nodes and as the passenger's tag mask, so the chosen points are ones the
// passenger is allowed to walk on.
constexpr std::uint32_t kNewGameMask = 17;

// Joins the content loader to the character test world: the grid and the templates come from the
// game's content through callbacks in the world's definition. A test builds one, then spawns
// through the world's pool and generator.
struct ContentWorld {
  std::shared_ptr<engine::ContentLoader> loader =
      std::make_shared<engine::ContentLoader>(test::CharacterContent(AIRPORT_CONTENT_DIR));
  // Has to stay below loader: members are initialised in order of declaration, and this
  // initialiser reads it.
  CharacterWorld cw{Def(loader)};

  static test::CharacterWorldDef Def(const std::shared_ptr<engine::ContentLoader>& loader) {
    test::CharacterWorldDef def;
    // The callbacks capture the shared pointer by value, so the loader lives as long as any copy
    // of them.
    def.makeGrid = [loader](engine::World& w, engine::Transform& root) {
      test::InstantiateFirstAirportGrid(*loader, w, root);
    };
    def.loadTemplate = [loader](engine::World& w, const std::string& path) { return w.LoadResource(path); };
    return def;
  }
  /// The walkable node of the new-game mask nearest to `p`.
  Vector3 Walkable(Vector3 p) {
    // Returns the position of a grid node, not `p` itself, so the result can be some way off the
    // requested point.
    engine::GridGraph* graph = engine::NavSystem::Of(cw.world()).ActiveGraph();
    return graph->NodePosition(graph->NearestNode(p, kNewGameMask));
  }
};

TEST(PassengerContent, TheTemplatesLoadWithoutAProblem) {
  ContentWorld content;
  // Problems are counted here for building the world and again after the templates are requested,
  // which shows at which step a problem arose.
  EXPECT_EQ(content.loader->Report().problems, 0u);
  for (const char* path :
       {"Pooled/NormalPassenger", "Pooled/VIPPassenger", "Pooled/VIPHabibiPassenger", "Pooled/EmojiMad",
        "Pooled/EmojiBored", "Pooled/EmojiHappy", "Pooled/EmojiSleep", "Pooled/HandSlap"})
    EXPECT_NE(content.cw.world().LoadResource(path), nullptr) << path;
  EXPECT_EQ(content.loader->Report().problems, 0u);
}

TEST(PassengerContent, ALifeOnTheFirstAirportFromStandingToThePool) {
  ContentWorld content;
  CharacterWorld& cw = content.cw;
  // The return and generation points are moved onto walkable nodes of the real grid, so the
  // passenger can start and leave on it.
  cw.generator->_returnPoint->GetTransform().SetPosition(content.Walkable(Vector3{5, 0, 10}));
  cw.generator->_generationPoint->GetTransform().SetPosition(content.Walkable(Vector3{0, 0, 10}));
  engine::GameObject& areaGo = cw.world().CreateGameObject("Standing", &cw.level->GetTransform());
  // The area stays inactive until it has its stands, so it first becomes active with its slots in
  // place.
  areaGo.SetActive(false);
  engine::GameObject& standGo = cw.world().CreateGameObject("Stand", &areaGo.GetTransform());
  standGo.GetTransform().SetPosition(content.Walkable(Vector3{-5, 0, 10}));
  auto& stand = standGo.AddComponent<StandingBehaviour>();
  stand._standingType = StandingType::Standing;
  auto& area = areaGo.AddComponent<StandingArea>();
  area.SetStands({engine::Handle<StandingBehaviour>(stand)});
  areaGo.SetActive(true);

  PassengerController& p = cw.SpawnPassenger();
  // The same mask as in Walkable. With another one, the nodes picked above might be closed to this
  // passenger.
  p.SetTagsBitMask(static_cast<int>(kNewGameMask));
  p.GetPassengerMovementController()->Warp(cw.generator->GenerationPoint());
  ASSERT_NE(p.Baggage(), nullptr);
  auto slot = area.GetFirstAvailableIndex();
  // The slot is asked for once and used for both the walk and the status, so the passenger walks
  // to the place it takes.
  p.GetPassengerMovementController()->MoveToPoint(slot->vectorDatum);
  p.SetProcessStatus(ProcessStatus::InStandingArea, &area, slot);
  // The move does not begin inside the call, so frames have to run before the passenger counts as
  // moving.
  cw.sim().RunFrames(2);
  EXPECT_TRUE(CharacterWorld::IsMoving(p));
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::IsIdle(p); }, 10));
  EXPECT_LT(Vector3::Distance(p.GetTransform().Position(), slot->vectorDatum), 0.3f);
  ASSERT_TRUE(cw.sim().RunUntil([&] { return p.IsPatienceRunOut(); }, 60));
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 1);
  // The limit covers the angry wait as well as the walk to the return point. Afterwards the slot
  // is free again and no bored emoji is left active.
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::InPool(p); }, 20));
  EXPECT_TRUE(area.IsIndexAvailable(0));
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiBored), 0);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST(PassengerContent, OutfitsAreDrawnOncePerPooledObjectAndKept) {
  ContentWorld content;
  test::CharacterWorld& cw = content.cw;
  // Enough passengers for each outfit draw to occur (10 % + 10 % + 80 %).
  std::vector<engine::GameObject*> copies;
  // With 60 draws each of the two 10 % outfits is expected about 6 times. The chance that a given
  // one is missing is 0.9^60, about 0.2 %.
  for (int i = 0; i < 60; ++i) copies.push_back(cw.pool->SpawnObject(ObjectName::NormalPassenger));
  // ActiveSelf reads the outfit's own flag, whatever the state of its parents. Both flags false
  // means that neither outfit was drawn.
  auto outfitOf = [](engine::GameObject* go) {
    engine::Transform* model = go->GetTransform().Find("Model");
    return std::pair<bool, bool>(model->Find("Outfit1")->GetGameObject().ActiveSelf(),
                                 model->Find("Outfit2")->GetGameObject().ActiveSelf());
  };
  std::vector<std::pair<bool, bool>> before;
  int first = 0, second = 0;
  for (auto* go : copies) {
    before.push_back(outfitOf(go));
    first += before.back().first ? 1 : 0;
    second += before.back().second ? 1 : 0;
    EXPECT_FALSE(before.back().first && before.back().second);
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  // About 12 of 60 are expected to wear an outfit, so 30 leaves wide room for chance and still
  // catches a draw that favours them.
  EXPECT_LT(first + second, 30);
  // All copies go back before the first new spawn, so the 60 spawns below can be served from these
  // objects.
  for (auto* go : copies) cw.pool->ReturnToPool(go);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    engine::GameObject* again = cw.pool->SpawnObject(ObjectName::NormalPassenger);
    // The pool may hand copies out in another order, so the earlier outfit is looked up by the
    // object's address and not by `i`.
    EXPECT_EQ(outfitOf(again),
              before[static_cast<std::size_t>(std::find(copies.begin(), copies.end(), again) - copies.begin())]);
  }
}

}  // namespace
}  // namespace airport
