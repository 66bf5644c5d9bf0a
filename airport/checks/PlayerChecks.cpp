#include "airport/checks/PlayerChecks.h"

#include <string>
#include <string_view>

#include "airport/checks/CheckHelpers.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"

namespace airport {

namespace {

template <class T>
void CheckOne(engine::ContentCheck& check, const PlayerController& player, std::string_view what) {
  const auto found = player.GetGameObject().GetComponentsInChildren<T>(true);
  if (found.size() != 1)
    check.Fail(player, "the player carries what the game asks of it",
               std::string(what) + " appears " + std::to_string(found.size()) + " times below the player");
}

}  // namespace

void CheckPlayerContent(engine::ContentCheck& check, engine::GameObject& root) {
  const auto players = root.GetComponentsInChildren<PlayerController>(true);
  if (players.size() != 1) {
    check.Fail(root, "one player in each level",
               "PlayerController appears " + std::to_string(players.size()) + " times");
    if (players.empty()) return;
  }
  const PlayerController& player = *players.front();
  CheckOne<PlayerTrigger>(check, player, PlayerTrigger::kTypeName);
  CheckOne<TicketStackBehaviour>(check, player, TicketStackBehaviour::kTypeName);
  CheckOne<BaggageStackBehaviour>(check, player, BaggageStackBehaviour::kTypeName);
  CheckOne<HamburgerBoxStackBehaviour>(check, player, HamburgerBoxStackBehaviour::kTypeName);
  CheckOne<CoffeeBoxStackBehaviour>(check, player, CoffeeBoxStackBehaviour::kTypeName);
  const struct {
    const char* field;
    const StoreItemStackBehaviour* stack;
  } goods[] = {{"FreeShopItemStackBehaviour", player.FreeShopItemStackBehaviour.Get()},
               {"ClothingStoreItemStackBehaviour", player.ClothingStoreItemStackBehaviour.Get()}};
  for (const auto& g : goods) {
    if (g.stack == nullptr)
      check.Fail(player, "the player carries what the game asks of it", std::string(g.field) + " is not set");
    else if (!IsBelow(g.stack->GetGameObject(), player.GetGameObject()))
      check.Fail(player, "the player carries what the game asks of it",
                 std::string(g.field) + " is not below the player");
  }
  if (goods[0].stack != nullptr && goods[0].stack == goods[1].stack)
    check.Fail(player, "the player carries what the game asks of it", "both goods stacks are the same stack");
}

}  // namespace airport
