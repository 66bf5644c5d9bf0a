// Fixture of the ticket tests: a level with the balance's auto-save, the collect manager, a pool of
// ticket and baggage pieces and ticket piles, on the economy fixture's store (restarts included).
#pragma once

#include <string>
#include <vector>

#include "airport/game/LevelBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport::test {

class TicketLevelTest : public EconomyTest {
 protected:
  /// The level of this run: the pool, the level root with the managers, a ticket stack when asked.
  void MakeLevel(bool withStack = false) {
    engine::World& w = sim().world();
    engine::GameObject& poolObject = w.CreateGameObject("Pool");
    poolObject.SetActive(false);
    engine::GameObject& ticket = w.CreateTemplate("Ticket");
    ticket.AddComponent<TicketCollectibleBehaviour>();
    engine::GameObject& bag = w.CreateTemplate("Bag");
    bag.AddComponent<BaggageCollectibleBehaviour>()._collectibleType = CollectibleType::Baggage;
    pool = &poolObject.AddComponent<ObjectPoolManager>();
    pool->SetItems(
        {ObjectPoolItem(ObjectName::TicketWithData, &ticket, 0), ObjectPoolItem(ObjectName::BaggageForStack, &bag, 0)});
    poolObject.SetActive(true);
    level = &w.CreateGameObject("Level").AddComponent<LevelBehaviour>();
    collect = &w.CreateGameObject("Collect", &level->GetTransform()).AddComponent<CollectibleManager>();
    save = &w.CreateGameObject("AutoSave", &level->GetTransform()).AddComponent<AutoSaveManager>();
    if (withStack) stack = &w.CreateGameObject("Stack", &level->GetTransform()).AddComponent<TicketStackBehaviour>();
  }

  /// A pile under the level with `basePoints` base points one unit apart along x.
  CollectibleBulkBehaviour& MakePile(const std::string& id, int basePoints = 4,
                                     CollectibleType type = CollectibleType::Ticket, int maxShown = 170) {
    engine::World& w = sim().world();
    engine::GameObject& go = w.CreateGameObject("Pile " + id, &level->GetTransform());
    go.SetActive(false);
    for (int i = 0; i < basePoints; ++i) {
      engine::GameObject& point = w.CreateGameObject("Base", &go.GetTransform());
      point.GetTransform().SetLocalPosition(engine::Vector3{static_cast<float>(i), 0, 0});
      basePointRenderers.push_back(&point.AddComponent<engine::MeshRenderer>());
    }
    CollectibleBulkBehaviour& pile = go.AddComponent<CollectibleBulkBehaviour>();
    for (int i = 0; i < basePoints; ++i)
      pile._collectibleBasePoints.emplace_back(
          basePointRenderers[basePointRenderers.size() - static_cast<std::size_t>(basePoints) +
                             static_cast<std::size_t>(i)]);
    pile._id = id;
    pile._collectibleType = type;
    pile._maxCollectibleCount = maxShown;
    go.SetActive(true);
    return pile;
  }

  /// Starts the level (managers' first frames) and lets the auto-save gather the level.
  void StartLevel() { sim().RunFor(0.3); }

  [[nodiscard]] static std::int32_t Balance() { return AutoSaveManager::CollectedTicketAmount(); }
  [[nodiscard]] static std::int32_t SavedBalance() { return PlayerData::Instance().GetCollectedTicketAmount(); }
  [[nodiscard]] static std::int32_t SavedPile(const std::string& id) {
    std::int32_t v = -1;
    (void)PlayerData::Instance().TicketBulks()->TryGetValue(id, v);
    return v;
  }

  ObjectPoolManager* pool = nullptr;
  LevelBehaviour* level = nullptr;
  CollectibleManager* collect = nullptr;
  AutoSaveManager* save = nullptr;
  TicketStackBehaviour* stack = nullptr;
  std::vector<engine::MeshRenderer*> basePointRenderers;
};

}  // namespace airport::test
