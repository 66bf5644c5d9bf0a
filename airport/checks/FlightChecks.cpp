/*
 * Checks the parts of a level that lead to a flight or to another airport: gates with their pilot
 * doors, gate wings, the VIP shuttle queue and its drive, travel pads and world-map airports.
 * CheckFlightContent runs the five groups in turn over the same root; they share no state, and
 * none stops the next. The zone decides which wing and pad rules apply, and the Vip mechanic
 * decides whether the shuttle parts are required or just checked where present. A null environment
 * counts as no VIP and drops the comparison with the next airport.
 */
#include "airport/checks/FlightChecks.h"

#include <set>
#include <string>

#include "airport/buildings/GateController.h"
#include "airport/checks/CheckHelpers.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/EnvironmentMechanics.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/ShutterManager.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "airport/wings/RegionController.h"
#include "airport/wings/VIPController.h"
#include "characters/stacks/ShuttleStackBehaviour.h"
#include "economy/airports/AirportBuyTrigger.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "minigames/switching/FlightMiniGame.h"
#include "minigames/vip/RoadBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "ui/world/GateQuotaUIElement.h"
#include "ui/world/PilotDoorUIElement.h"
#include "ui/world/ShuttleUIElement.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;

/// A hired driver's drive must not reach the end of the road.
constexpr float kMinRoadLength = 100.0f;

std::string ZoneText(AirportZone zone) {
  return std::string(ToString(zone)) + " (" + std::to_string(static_cast<int>(zone)) + ")";
}

// Reports the unset fields of a gate one by one, so a single run lists them together. The checks
// on the door itself need the reference and are skipped when it is null.
void CheckGates(ContentCheck& check, GameObject& root) {
  constexpr std::string_view rule = "a gate has its pilot door";
  for (GateController* gate : root.GetComponentsInChildren<GateController>(true)) {
    auto missing = [&](const char* field) { check.Fail(*gate, rule, std::string(field) + " is not set"); };
    if (gate->_endPoint.Get() == nullptr) missing("_endPoint");
    // A null from an accessor is reported under a field name, so a missing PilotDoor() reads
    // "_landingEnteranceGo is not set".
    if (gate->PilotDoor() == nullptr) missing("_landingEnteranceGo");
    if (gate->PilotDoorActivationZone() == nullptr) missing("_landingEnteranceActivationZone");
    if (gate->GetPilotDoorUIElement() == nullptr) missing("pilotDoorUIElement");
    if (gate->GetGameObject().GetComponentInChildren<GateQuotaUIElement>(true) == nullptr)
      check.Fail(*gate, rule, "no quota text (GateQuotaUIElement) below the gate");
    const PilotDoorBehaviour* door = gate->_pilotDoorBehaviour.Get();
    if (door == nullptr) {
      missing("_pilotDoorBehaviour");
      continue;
    }
    // The door is a plain reference and could belong to another gate. IsBelow climbs the door's
    // parents until it meets this gate or runs out.
    if (!IsBelow(door->GetGameObject(), gate->GetGameObject()))
      check.Fail(*gate, rule, "its pilot door '" + door->GetGameObject().Name() + "' is not below the gate");
    if (door->_fillImg.Get() == nullptr) check.Fail(*door, rule, "_fillImg is not set");
  }
}

// A wing in Zone1 is a problem by itself, and its gates are still checked, so one wing can give
// several lines.
void CheckWings(ContentCheck& check, GameObject& root, AirportZone zone) {
  for (RegionController* wing : root.GetComponentsInChildren<RegionController>(true)) {
    if (zone == AirportZone::Zone1)
      check.Fail(*wing, "no gate wings in the first airport", "a wing there opens again at every start");
    for (const auto& h : wing->_gates) {
      const GateController* gate = h.Get();
      if (gate == nullptr) {
        check.Fail(*wing, "a wing's gates lie under the gate stage", "an entry of _gates is not set");
        continue;
      }
      // The stage comes from the BuildingManager found above the gate. A manager of a stage other
      // than LandingGate fails in the same way as no manager at all.
      const BuildingManager* manager = gate->GetGameObject().GetComponentInParent<BuildingManager>(true);
      if (manager == nullptr || manager->_stageType != StageType::LandingGate)
        check.Fail(*wing, "a wing's gates lie under the gate stage",
                   "'" + gate->GetGameObject().Name() + "' is not under the GateManager");
    }
  }
}

/// What a stack can hold: its pieces in the content, else its counted size.
std::int32_t StackCapacity(const TailStackBehaviour& stack) {
  // Placed pieces win over the number: 8 pieces with a _stackPieceCount of 12 give 8, and no
  // pieces with the same count give 12.
  const auto pieces = stack.GetGameObject().GetComponentsInChildren<StackPieceBehaviour>(true);
  return pieces.empty() ? stack._stackPieceCount : static_cast<std::int32_t>(pieces.size());
}

// With `vip` set, the queue, the VIP building and the drive's road list and ticket pile are
// required. Without it those may be absent, but a queue, stop, vehicle or road spline that is
// present is still checked, so a queue left in such an airport must be complete too.
void CheckVip(ContentCheck& check, GameObject& root, bool vip) {
  constexpr std::string_view rule = "the VIP shuttle queue is complete";
  const auto queues = root.GetComponentsInChildren<ShutterManager>(true);
  if (vip && queues.empty()) check.Fail(root, rule, "a VIP airport without a ShutterManager");
  if (vip && root.GetComponentInChildren<VIPController>(true) == nullptr)
    check.Fail(root, rule, "a VIP airport without its VIP building (VIPController)");
  for (ShutterManager* queue : queues) {
    if (queue->_standingAreaManager.Get() == nullptr) check.Fail(*queue, rule, "_standingAreaManager is not set");
    if (queue->GetGameObject().GetComponentInChildren<ShuttleController>(true) == nullptr)
      check.Fail(*queue, rule, "no shuttle stop below it");
    // With `vip` set, the missing building is already reported on the root above. The test on
    // `vip` keeps the same problem from being repeated for each queue.
    if (!vip && root.GetComponentInChildren<VIPController>(true) == nullptr)
      check.Fail(*queue, rule, "no VIP building in the level");
  }
  for (const ShuttleController* stop : root.GetComponentsInChildren<ShuttleController>(true)) {
    // A hired driver stands in the door zone while VIPs board and boards a full shuttle at the
    // drive-start zone; a stop without them is skipped by every driver.
    constexpr const char* zonesRule = "a shuttle stop has its door and drive-start zones";
    const engine::Collider* door = stop->InteractionZone();
    // The null test has to stay first, as the two tests after it dereference the collider. A
    // trigger that belongs to another stop fails the IsBelow test.
    if (door == nullptr || !IsBelow(door->GetGameObject(), stop->GetGameObject()) || !door->IsTrigger())
      check.Fail(*stop, zonesRule,
                 "_passengerAcceptanceInteractionZoneCollider must be a trigger collider below the stop");
    const GameObject* driveStart = stop->ShuttleEntranceActivationZone();
    if (driveStart == nullptr || !IsBelow(*driveStart, stop->GetGameObject()))
      check.Fail(*stop, zonesRule, "_shuttleEnteranceActivationZone must be an object below the stop");
    // The stop's indicator shows the boarding count, the ready state and a hired drive's countdown.
    const ShuttleUIElement* sign = stop->_shuttleUIElement.Get();
    // The sign is a reference like the door collider, so one that is set but sits under another
    // stop is refused as well.
    if (sign == nullptr || !IsBelow(sign->GetGameObject(), stop->GetGameObject()))
      check.Fail(*stop, "a shuttle stop has its indicator", "_shuttleUIElement must be an indicator below the stop");
    const ShuttleStackBehaviour* roof = stop->GetGameObject().GetComponentInChildren<ShuttleStackBehaviour>(true);
    // The stack is measured against kQuotaMax, the largest trip, and not against a current quota.
    // Holding exactly that many pieces passes; one fewer fails.
    if (roof == nullptr)
      check.Fail(*stop, "a shuttle's roof stack holds a full trip", "no ShuttleStackBehaviour below the stop");
    else if (const std::int32_t n = StackCapacity(*roof); n < ShuttleController::kQuotaMax)
      check.Fail(*roof, "a shuttle's roof stack holds a full trip",
                 "it holds " + std::to_string(n) + " pieces, a trip takes up to " +
                     std::to_string(ShuttleController::kQuotaMax));
  }
  for (const ShuttleBehaviour* vehicle : root.GetComponentsInChildren<ShuttleBehaviour>(true))
    // Without a follower a drive never reaches the road's end and the player stays in the shuttle.
    if (vehicle->GetGameObject().GetComponent<engine::SplineFollower>() == nullptr)
      check.Fail(*vehicle, "a shuttle follows the road", "no SplineFollower on the vehicle");
  auto checkRoad = [&check](const engine::Spline& road) {
    // The length must be greater than the limit, so exactly 100 m fails. The message cuts the
    // length to whole metres: 99.7 reads as 99.
    if (road.Length() <= kMinRoadLength)
      check.Fail(road, "a VIP road is long enough for a drive",
                 "its spline is " + std::to_string(static_cast<int>(road.Length())) + " m, more than 100 m are needed");
  };
  for (const VIPMiniGameManager* drive : root.GetComponentsInChildren<VIPMiniGameManager>(true)) {
    // Splines below the drive are measured in any airport, whether or not _roads lists them. The
    // rules on _roads itself apply with the Vip mechanic and come after the check below.
    for (const engine::Spline* road : drive->GetGameObject().GetComponentsInChildren<engine::Spline>(true))
      checkRoad(*road);
    if (!vip) continue;
    if (drive->Roads().empty()) check.Fail(*drive, "the VIP drive has its roads", "_roads is empty");
    for (const auto& h : drive->Roads()) {
      const RoadBehaviour* road = h.Get();
      // An unset entry and a road without a spline both end as a null spline, so one test covers
      // the two cases and checkRoad always gets a real one.
      const engine::Spline* spline = road != nullptr ? road->Spline() : nullptr;
      if (spline == nullptr)
        check.Fail(*drive, "the VIP drive has its roads", "an entry of _roads is not a road with a spline");
      else
        checkRoad(*spline);
    }
    if (drive->TicketBulk() == nullptr)
      check.Fail(*drive, "the VIP drive has its roads", "_ticketBulk, the pile boarding VIPs pay into, is not set");
  }
}

// Zone4 is the end of the chain: there the pads and pad managers are themselves the problem, and
// where a pad leads is not judged further. In the other airports a pad's target goes through up to
// three tests, and the first that fails gives the one line for that pad.
void CheckPads(ContentCheck& check, GameObject& root, AirportZone zone, const EnvironmentController* environment) {
  const auto pads = root.GetComponentsInChildren<ZoneChangeTrigger>(true);
  if (zone == AirportZone::Zone4) {
    for (const ZoneChangeTrigger* pad : pads)
      check.Fail(*pad, "the last airport has no travel pad", "it leads to " + ZoneText(pad->Zone()));
    for (const ZoneChangeTriggerManager* manager : root.GetComponentsInChildren<ZoneChangeTriggerManager>(true))
      check.Fail(*manager, "the last airport has no travel pad", "a pad manager is placed");
    return;
  }
  for (const ZoneChangeTrigger* pad : pads) {
    const AirportZone to = pad->Zone();
    // The tests run from self to unknown to wrong airport. With Zone1 in play, a pad to Zone1
    // fails at once, and a number that AirportZoneFromNumber rejects fails second. A pad to Zone4
    // gets as far as the third test and fails there unless _nextZone is Zone4. Without an
    // environment there is no next zone to compare with, so the third test is left out.
    if (to == zone)
      check.Fail(*pad, "a travel pad leads to another airport",
                 "_zoneToSwitch is the airport in play, " + ZoneText(zone));
    else if (!AirportZoneFromNumber(static_cast<std::int32_t>(to)))
      check.Fail(*pad, "a travel pad leads to another airport",
                 "_zoneToSwitch " + std::to_string(static_cast<int>(to)) + " is no airport");
    else if (environment != nullptr && to != environment->NextZone())
      check.Fail(*pad, "a travel pad leads to the next airport",
                 "_zoneToSwitch is " + ZoneText(to) + ", the level's _nextZone " + ZoneText(environment->NextZone()));
  }
}

void CheckWorldAirports(ContentCheck& check, GameObject& root) {
  constexpr std::string_view rule = "a world-map airport has its id, name, zone and count";
  // Ids must be unique within one level, and the set starts empty on each call. A repeated id
  // makes insert return false in `second`, so the later of the two airports gets the line. Empty
  // ids are caught before the insert, so two of them are reported as empty and not as duplicates.
  std::set<std::string> ids;
  for (const AirportBuyTrigger* airport : root.GetComponentsInChildren<AirportBuyTrigger>(true)) {
    if (airport->_airportId.empty())
      check.Fail(*airport, rule, "_airportId is empty");
    else if (!ids.insert(airport->_airportId).second)
      check.Fail(*airport, rule, "'" + airport->_airportId + "' is the id of another world-map airport of this level");
    if (airport->_airportName.empty()) check.Fail(*airport, rule, "_airportName is empty");
    if (airport->_adsRequiredCount < 1) check.Fail(*airport, rule, "_adsRequiredCount must be at least 1");
    // The collider has to be on the airport's own object; the lookup does not search the objects
    // below it.
    const engine::Collider* zone = airport->GetGameObject().GetComponent<engine::Collider>();
    if (zone == nullptr || !zone->IsTrigger()) check.Fail(*airport, rule, "no trigger collider on its object");
    if (airport->GetGameObject().GetComponentInParent<FlightMiniGame>(true) == nullptr)
      check.Fail(*airport, rule, "it lies outside the flight's world (FlightMiniGame)");
  }
}

}  // namespace

void CheckFlightContent(ContentCheck& check, GameObject& root, AirportZone zone,
                        const EnvironmentController* environment) {
  CheckGates(check, root);
  CheckWings(check, root, zone);
  // The null test comes first so that HasMechanic is not called without an environment; VIP then
  // counts as off.
  CheckVip(check, root, environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Vip));
  CheckPads(check, root, zone, environment);
  CheckWorldAirports(check, root);
}

}  // namespace airport
