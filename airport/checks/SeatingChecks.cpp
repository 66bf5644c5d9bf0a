/*
 * Walks the seating games below a level's root and adds a problem line for each broken rule,
 * carrying on after a failure so one run can report several. CheckSeatingContent collects the
 * passenger generators once from the whole level, since they must not sit below a seating root.
 * For each game it then checks the root's parts, its seat managers, and the passenger limbs of
 * each generator against that game's manager. The generators' own setup is checked last, outside
 * the game loop. The checks share no state but the ContentCheck they write to.
 */
#include "airport/checks/SeatingChecks.h"

#include <string>
#include <string_view>
#include <vector>

#include "airport/checks/CheckHelpers.h"
#include "airport/stages/QueueManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/RagdollMiniGame.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;

// An unset handle ends the check early because the later tests read through the pointer. The other
// two tests are independent: a bus environment put in _planeEnvironment that is also shown gives
// two problem lines.
void CheckEnvironment(ContentCheck& check, const RagdollMiniGame& game, const VehicleEnvironmentManager* environment,
                      VehicleEnvironment vehicle, const char* field) {
  constexpr std::string_view rule = "a seating root has its parts";
  const std::string name(ToString(vehicle));
  if (environment == nullptr) {
    check.Fail(game, rule, std::string(field) + " is not set");
    return;
  }
  if (environment->GetVehicleEnvironment() != vehicle)
    check.Fail(*environment, rule, std::string(field) + " names an environment that is not the " + name + "'s");
  // Tests the object's own flag, not whether its parents are active: the seating root is inactive
  // at load, which would otherwise hide an environment left switched on.
  if (environment->GetGameObject().ActiveSelf())
    check.Fail(*environment, rule, "the " + name + " environment is shown at load; a game shows it");
}

void CheckRootParts(ContentCheck& check, const RagdollMiniGame& game) {
  constexpr std::string_view rule = "a seating root has its parts";
  CheckEnvironment(check, game, game._planeEnvironment.Get(), VehicleEnvironment::Plane, "_planeEnvironment");
  CheckEnvironment(check, game, game._busEnvironment.Get(), VehicleEnvironment::Bus, "_busEnvironment");
  if (game._planeCam.Get() == nullptr) check.Fail(game, rule, "_planeCam is not set");
  if (game._busCam.Get() == nullptr) check.Fail(game, rule, "_busCam is not set");
  const GameObject& root = game.GetGameObject();
  // The two managers are looked up in the hierarchy instead of being read from fields of the game.
  // The search covers the root object itself as well as its children.
  if (root.GetComponentInChildren<RagdollMiniGameManager>(true) == nullptr)
    check.Fail(game, rule, "no RagdollMiniGameManager below it");
  if (root.GetComponentInChildren<VehicleSeatManager>(true) == nullptr)
    check.Fail(game, rule, "no VehicleSeatManager on it or below it");
}

/// The generator makes the game's passengers and, between games, the bus stop's queue of dummies
/// at the airport: it must be awake from the level's load, so not below the seating root.
void CheckGenerator(ContentCheck& check, const RagdollPassengerGenerator& generator) {
  constexpr std::string_view rule = "the passenger generator is awake at load with its templates";
  if (generator._ragdollPassengerController.Get() == nullptr)
    check.Fail(generator, rule, "_ragdollPassengerController is not set");
  if (generator._busQueuePassengerController.Get() == nullptr)
    check.Fail(generator, rule, "_busQueuePassengerController is not set");
  if (generator._queueManager.Get() == nullptr) check.Fail(generator, rule, "_queueManager is not set");
  if (generator._generationPoint.Get() == nullptr) check.Fail(generator, rule, "_generationPoint is not set");
  if (!ActiveAtLoad(generator.GetGameObject()))
    check.Fail(generator, rule,
               "it lies below an object inactive at load: the bus stop's queue gets no dummies until a seating "
               "game is first shown");
}

// Works in two passes over different sets: the manager's two seat lists for the seat-2 rule, then
// the seats found in the hierarchy for the mission stage rule.
void CheckSeats(ContentCheck& check, const VehicleSeatManager& seats) {
  // The list member is a reference, so the table copies no seat list; it must not outlive the
  // manager passed in.
  const struct {
    const std::vector<engine::Handle<VehicleSeatBehaviour>>& list;
    const char* vehicle;
  } vehicles[] = {{seats._planeSeatBehaviours, "plane"}, {seats._busSeatBehaviours, "bus"}};
  for (const auto& [list, vehicle] : vehicles) {
    // Starts again for each vehicle, so a seat 2 in the plane does not count for the bus.
    bool seatTwo = false;
    for (const auto& handle : list) {
      const VehicleSeatBehaviour* seat = handle.Get();
      if (seat == nullptr) {
        check.Fail(seats, "a vehicle has seat 2", std::string("an entry of the ") + vehicle + "'s seats is not set");
        continue;
      }
      // The seat type is a set of flags, so a seat that carries other flags besides Two still
      // satisfies the rule.
      seatTwo = seatTwo || VehicleSeatBehaviour::HasFlag(seat->seatType, VehicleSeatType::Two);
    }
    // An empty list fails here too, and a list holding only unset entries gives one line for each
    // entry plus this one.
    if (!seatTwo)
      check.Fail(seats, "a vehicle has seat 2",
                 std::string("no seat of the ") + vehicle + " has the seat-2 flag that every first passenger asks for");
  }
  // Goes by the hierarchy and not by the lists, so a seat that neither list names is still checked
  // for its stage.
  for (const VehicleSeatBehaviour* seat : seats.GetGameObject().GetComponentsInChildren<VehicleSeatBehaviour>(true)) {
    const MissionStageType stage = seat->GetMissionStageType();
    // The numbers 8 and 9 in the message are plain text; if the enum is renumbered they must be
    // changed by hand.
    if (stage != MissionStageType::AirPlaneMiniGame && stage != MissionStageType::BusMiniGame)
      check.Fail(*seat, "a seat counts for a vehicle's mission stage",
                 "_missionStageType is " + std::to_string(static_cast<int>(stage)) +
                     ", not AirPlaneMiniGame (8) or BusMiniGame (9)");
  }
}

// Compares the passenger template's limb colliders with two rays: the drag ray, by layer, and the
// ray down to the seats, by position. A null manager skips only the layer test, as CheckRootParts
// already reports that.
void CheckLimbs(ContentCheck& check, const RagdollPassengerGenerator& generator,
                const RagdollMiniGameManager* manager) {
  constexpr std::string_view rule = "ragdoll limbs are off the seat rays";
  const RagdollPassengerController* passenger = generator._ragdollPassengerController.Get();
  // No problem line here, because CheckGenerator reports the unset template.
  if (passenger == nullptr) return;
  const GameObject* armature = passenger->_armatureRoot.Get();
  if (armature == nullptr) {
    check.Fail(*passenger, rule, "_armatureRoot is not set");
    return;
  }
  // The rays down to the seats start 1 unit below the held body.
  const engine::Vector3 rayStart = passenger->HeldBody().Position() - engine::Vector3{0, 1, 0};
  for (const engine::Collider* limb : armature->GetComponentsInChildren<engine::Collider>(true)) {
    // The passenger's own collider is not a limb, so it is left out when the armature search
    // returns it.
    if (&limb->GetGameObject() == &passenger->GetGameObject()) continue;
    const std::string name = "'" + limb->GetGameObject().Name() + "'";
    // The mask lists the layers the drag ray ignores, so a layer absent from it is the failing
    // case.
    if (manager != nullptr && !manager->_layerMask.Contains(limb->GetGameObject().Layer()))
      check.Fail(*limb, rule,
                 "the limb " + name + " is on layer " + std::to_string(limb->GetGameObject().Layer()) +
                     ", which the drag ray hits (it is not in the manager's _layerMask)");
    const engine::Bounds bounds = limb->GetBounds();
    const engine::Vector3 lo = bounds.Min();
    const engine::Vector3 hi = bounds.Max();
    // With the held body at (0, 5, 0) the ray starts at y = 4. A limb whose bounds run from (-0.2,
    // 3.5, -0.2) to (0.2, 4.5, 0.2) fails, since its bottom is lower and the ray's x and z fall
    // within it. A bottom at exactly 4 passes, while touching a side edge counts as inside. The
    // bounds are a box around the limb, so the test is stricter than its real shape.
    if (lo.y < rayStart.y && lo.x <= rayStart.x && rayStart.x <= hi.x && lo.z <= rayStart.z && rayStart.z <= hi.z)
      check.Fail(*limb, rule,
                 "the limb " + name +
                     " reaches below the seat ray's start, 1 unit under the held body: the ray "
                     "would find the limb instead of the seat");
  }
}

}  // namespace

void CheckSeatingContent(ContentCheck& check, GameObject& root) {
  const std::vector<RagdollPassengerGenerator*> generators =
      root.GetComponentsInChildren<RagdollPassengerGenerator>(true);
  for (const RagdollMiniGame* game : root.GetComponentsInChildren<RagdollMiniGame>(true)) {
    CheckRootParts(check, *game);
    const GameObject& seatingRoot = game->GetGameObject();
    for (const VehicleSeatManager* seats : seatingRoot.GetComponentsInChildren<VehicleSeatManager>(true))
      CheckSeats(check, *seats);
    // Reported against each game, because a level without a seating game needs no generator.
    if (generators.empty())
      check.Fail(*game, "the passenger generator is awake at load with its templates",
                 "the level has no RagdollPassengerGenerator");
    const RagdollMiniGameManager* manager = seatingRoot.GetComponentInChildren<RagdollMiniGameManager>(true);
    // The limbs are tested once per pair of game and generator, since the layer mask belongs to
    // the game's manager.
    for (const RagdollPassengerGenerator* generator : generators) CheckLimbs(check, *generator, manager);
  }
  // Runs once per generator however many games there are, and also in a level that has none.
  for (const RagdollPassengerGenerator* generator : generators) CheckGenerator(check, *generator);
}

}  // namespace airport
