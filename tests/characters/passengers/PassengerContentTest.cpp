// The game's own passenger and emoji templates on the first airport's grid: they load cleanly and play a life.
#include <gtest/gtest.h>

#include <memory>

#include "airport/stages/StandingArea.h"
#include "engine/nav/NavSystem.h"
#include "tests/characters/support/CharacterWorld.h"
#include "tests/characters/support/ContentCharacters.h"

namespace airport {
namespace {

using engine::Vector3;
using test::CharacterWorld;

constexpr std::uint32_t kNewGameMask = 17;

struct ContentWorld {
  std::shared_ptr<engine::ContentLoader> loader =
      std::make_shared<engine::ContentLoader>(test::CharacterContent(AIRPORT_CONTENT_DIR));
  CharacterWorld cw{Def(loader)};

  static test::CharacterWorldDef Def(const std::shared_ptr<engine::ContentLoader>& loader) {
    test::CharacterWorldDef def;
    def.makeGrid = [loader](engine::World& w, engine::Transform& root) {
      test::InstantiateFirstAirportGrid(*loader, w, root);
    };
    def.loadTemplate = [loader](engine::World& w, const std::string& path) { return w.LoadResource(path); };
    return def;
  }
  /// The walkable node of the new-game mask nearest to `p`.
  Vector3 Walkable(Vector3 p) {
    engine::GridGraph* graph = engine::NavSystem::Of(cw.world()).ActiveGraph();
    return graph->NodePosition(graph->NearestNode(p, kNewGameMask));
  }
};

TEST(PassengerContent, TheTemplatesLoadWithoutAProblem) {
  ContentWorld content;
  EXPECT_EQ(content.loader->Report().problems, 0u);
  for (const char* path : {"Pooled/NormalPassenger", "Pooled/VIPPassenger", "Pooled/VIPHabibiPassenger",
                           "Pooled/EmojiMad", "Pooled/EmojiBored", "Pooled/EmojiHappy", "Pooled/EmojiSleep",
                           "Pooled/HandSlap"})
    EXPECT_NE(content.cw.world().LoadResource(path), nullptr) << path;
  EXPECT_EQ(content.loader->Report().problems, 0u);
}

TEST(PassengerContent, ALifeOnTheFirstAirportFromStandingToThePool) {
  ContentWorld content;
  CharacterWorld& cw = content.cw;
  cw.generator->_returnPoint->GetTransform().SetPosition(content.Walkable(Vector3{5, 0, 10}));
  cw.generator->_generationPoint->GetTransform().SetPosition(content.Walkable(Vector3{0, 0, 10}));
  engine::GameObject& areaGo = cw.world().CreateGameObject("Standing", &cw.level->GetTransform());
  areaGo.SetActive(false);
  engine::GameObject& standGo = cw.world().CreateGameObject("Stand", &areaGo.GetTransform());
  standGo.GetTransform().SetPosition(content.Walkable(Vector3{-5, 0, 10}));
  auto& stand = standGo.AddComponent<StandingBehaviour>();
  stand._standingType = StandingType::Standing;
  auto& area = areaGo.AddComponent<StandingArea>();
  area.SetStands({engine::Handle<StandingBehaviour>(stand)});
  areaGo.SetActive(true);

  PassengerController& p = cw.SpawnPassenger();
  p.SetTagsBitMask(static_cast<int>(kNewGameMask));
  p.GetPassengerMovementController()->Warp(cw.generator->GenerationPoint());
  ASSERT_NE(p.Baggage(), nullptr);
  auto slot = area.GetFirstAvailableIndex();
  p.GetPassengerMovementController()->MoveToPoint(slot->vectorDatum);
  p.SetProcessStatus(ProcessStatus::InStandingArea, &area, slot);
  cw.sim().RunFrames(2);
  EXPECT_TRUE(CharacterWorld::IsMoving(p));
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::IsIdle(p); }, 10));
  EXPECT_LT(Vector3::Distance(p.GetTransform().Position(), slot->vectorDatum), 0.3f);
  ASSERT_TRUE(cw.sim().RunUntil([&] { return p.IsPatienceRunOut(); }, 60));
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 1);
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::InPool(p); }, 20));
  EXPECT_TRUE(area.IsIndexAvailable(0));
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiBored), 0);
}

}  // namespace
}  // namespace airport
