/*
 * Checks that a level has one player and that the player's object tree holds what play relies on.
 * CheckPlayerContent finds the player, tests its trigger, stacks and editor component, then hands
 * the same player to CheckGinger for the ride and to CheckModel for the body and the unlocked-area
 * sprite. Failures are reported and the remaining tests go on, except where a needed object was
 * not found or, for the model, is not unique. Nothing in the level is changed.
 */
#include "airport/checks/PlayerChecks.h"

#include <string>
#include <string_view>

#include "airport/checks/CheckHelpers.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerEditorActions.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/anim/LimbIK.h"
#include "ui/hud/UnlockedSpriteBehaviour.h"

namespace airport {

namespace {

// Demands exactly one T, so an absent component and a duplicate fail alike, with the count in the
// message. `what` is the name shown, since T itself cannot be printed.
template <class T>
void CheckOne(engine::ContentCheck& check, const PlayerController& player, std::string_view what) {
  const auto found = player.GetGameObject().GetComponentsInChildren<T>(true);
  if (found.size() != 1)
    check.Fail(player, "the player carries what the game asks of it",
               std::string(what) + " appears " + std::to_string(found.size()) + " times below the player");
}

// The ride: its object hidden at load with its wheel below it; the limb solvers off until riding.
void CheckGinger(engine::ContentCheck& check, const PlayerController& player) {
  constexpr const char* kRule = "the player rides its ginger";
  const auto* ginger = player.GetGameObject().GetComponent<PlayerGingerController>();
  // The remaining tests read this component's fields, so nothing more can be asked without it.
  if (ginger == nullptr) {
    check.Fail(player, kRule, "no PlayerGingerController on the player's object");
    return;
  }
  const engine::GameObject* ride = ginger->_ginger.Get();
  const engine::GameObject* wheel = ginger->_gingerWheel.Get();
  // The hidden test is an else branch: a ride that is unset or placed elsewhere gives only the
  // placement message.
  if (ride == nullptr || !IsBelow(*ride, player.GetGameObject()))
    check.Fail(player, kRule, "_ginger must be set below the player");
  else if (ride->ActiveSelf())
    check.Fail(player, kRule, "_ginger must be hidden at load");
  // Skipped when the ride is unset, because there is then no object the wheel could be below. A
  // ride that is set but misplaced still has its wheel tested.
  if (ride != nullptr && (wheel == nullptr || !IsBelow(*wheel, *ride)))
    check.Fail(player, kRule, "_gingerWheel must be set below _ginger");
  const auto solvers = player.GetGameObject().GetComponentsInChildren<engine::LimbIK>(true);
  if (solvers.empty()) check.Fail(player, kRule, "no LimbIK below the player to hold the limbs on the ride");
  // Reported on the solver rather than on the player, so each solver left on gets a line that
  // names its own object.
  for (const engine::LimbIK* solver : solvers)
    if (solver->IsEnabled()) check.Fail(*solver, kRule, "a limb solver must be off at load");
}

// The model: the body it lifts onto the ride and the unlocked-area sprite's points and template.
void CheckModel(engine::ContentCheck& check, const PlayerController& player) {
  const auto models = player.GetGameObject().GetComponentsInChildren<PlayerModelController>(true);
  // Stricter than the player count: with two models the check stops instead of taking the first,
  // since it could not tell which one's fields matter.
  if (models.size() != 1) {
    check.Fail(player, "the player carries what the game asks of it",
               std::string(PlayerModelController::kTypeName) + " appears " + std::to_string(models.size()) +
                   " times below the player");
    return;
  }
  const PlayerModelController& model = *models.front();
  // The body must lie below the model, while the two sprite points further down need only lie
  // below the player.
  const engine::GameObject* body = model._modelBody.Get();
  if (body == nullptr || !IsBelow(*body, model.GetGameObject()))
    check.Fail(model, "the player's model lifts its body onto the ride", "_modelBody must be set below the model");
  constexpr const char* kSprite = "the player shows the unlocked-area sprite";
  // Pairs each field name with its object, so that one loop tests both points and the message can
  // name the field at fault.
  const struct {
    const char* field;
    const engine::GameObject* point;
  } points[] = {{"_unlockAreaSpawnPoint", model.UnlockAreaSpawnPoint()},
                {"_unlockAreaFallPoint", model.UnlockAreaFallPoint()}};
  for (const auto& p : points)
    if (p.point == nullptr || !IsBelow(*p.point, player.GetGameObject()))
      check.Fail(model, kSprite, std::string(p.field) + " must be set below the player");
  // The sprite is a template, so it is not required to lie below the player; what counts is that
  // it carries the behaviour.
  const engine::GameObject* sprite = model.UnlockAreaSpriteRef();
  if (sprite == nullptr || sprite->GetComponent<UnlockedSpriteBehaviour>() == nullptr)
    check.Fail(model, kSprite, "_unlockAreaSpriteRef must be a template carrying UnlockedSpriteBehaviour");
}

}  // namespace

void CheckPlayerContent(engine::ContentCheck& check, engine::GameObject& root) {
  const auto players = root.GetComponentsInChildren<PlayerController>(true);
  // Several players are one failure, after which the first is still checked so that its other
  // problems show in the same run. With none the function must return, because front() on an empty
  // vector is undefined.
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
  // These two stacks are read from the player's fields instead of being counted by type, because
  // both are a StoreItemStackBehaviour and a search by type could not tell them apart.
  const struct {
    const char* field;
    const StoreItemStackBehaviour* stack;
  } goods[] = {{"FreeShopItemStackBehaviour", player.FreeShopItemStackBehaviour.Get()},
               {"ClothingStoreItemStackBehaviour", player.ClothingStoreItemStackBehaviour.Get()}};
  for (const auto& g : goods) {
    // Unset comes first, since the placement test dereferences the stack.
    if (g.stack == nullptr)
      check.Fail(player, "the player carries what the game asks of it", std::string(g.field) + " is not set");
    else if (!IsBelow(g.stack->GetGameObject(), player.GetGameObject()))
      check.Fail(player, "the player carries what the game asks of it",
                 std::string(g.field) + " is not below the player");
  }
  // Relies on the array holding just these two entries. The null test keeps two unset fields,
  // already reported above, from also counting as the same stack.
  if (goods[0].stack != nullptr && goods[0].stack == goods[1].stack)
    check.Fail(player, "the player carries what the game asks of it", "both goods stacks are the same stack");
  // Looked up on the player's own object, not among its children as the stacks are.
  if (player.GetGameObject().GetComponent<PlayerEditorActions>() == nullptr)
    check.Fail(player, "the player carries what the game asks of it", "no PlayerEditorActions on the player's object");
  CheckGinger(check, player);
  CheckModel(check, player);
}

}  // namespace airport
