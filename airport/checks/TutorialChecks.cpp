/*
 * Checks that the tutorials of a level are complete and refer only to objects of that same level.
 * The entry point counts the main tutorials against the airport zone, checks each one found, then
 * the side tutorials, and last the references held by the environment, if there is one. All of
 * these go through one reference check, which separates an unset reference from one that leads out
 * of the level; lists add the index of the entry to the field name.
 */
#include "airport/checks/TutorialChecks.h"

#include <string>
#include <type_traits>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {
namespace {

using engine::ContentCheck;
using engine::GameObject;

constexpr const char* kOneRule = "the first airport, and only it, has a main tutorial";
constexpr const char* kPartsRule = "the main tutorial has its buildings, pile and arrows";
constexpr const char* kLevelRule = "tutorial references point into the same level";
constexpr const char* kSideRule = "the side tutorials' lists name their buildings";
constexpr const char* kCateringRule = "a level with restaurants has its catering tutorial";

// The root itself counts as part of its level; anything else has to hang below it.
bool InLevel(const GameObject& go, const GameObject& root) {
  return &go == &root || go.GetTransform().IsChildOf(root.GetTransform());
}

// A reference that must be set (`required`) and lie in the level.
template <class T>
void CheckRef(ContentCheck& check, const engine::Component& owner, const GameObject& root, const char* field,
              const engine::Handle<T>& ref, bool required) {
  // An unset reference is a problem only when `required`; in both cases the level test is skipped,
  // since there is no object to place. The missing-reference message is tied to kPartsRule, so
  // callers with another rule must test for null themselves, as CheckList does.
  const T* target = ref.Get();
  if (target == nullptr) {
    if (required) check.Fail(owner, kPartsRule, std::string(field) + " is not set");
    return;
  }
  const GameObject* go = nullptr;
  // A GameObject handle already gives the object, while other targets are asked for theirs. The
  // choice must be made at compile time, because the first assignment would not compile for a
  // component type.
  if constexpr (std::is_same_v<T, GameObject>)
    go = target;
  else
    go = &target->GetGameObject();
  if (!InLevel(*go, root))
    check.Fail(owner, kLevelRule, std::string(field) + " refers to '" + go->Name() + "' outside this level");
}

// An empty list passes; only entries that exist are judged. A bad third entry of _vipBuildings is
// reported as "_vipBuildings[2]".
template <class List>
void CheckList(ContentCheck& check, const engine::Component& tutorial, const GameObject& root, const char* field,
               const List& list, const char* rule = kPartsRule) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
    // Null is caught here so that it is reported under the caller's `rule`; CheckRef is then left
    // with the level test alone.
    if (list[i].Get() == nullptr)
      check.Fail(tutorial, rule, entry + " is not set");
    else
      CheckRef(check, tutorial, root, entry.c_str(), list[i], true);
  }
}

void CheckMainTutorial(ContentCheck& check, const MainTutorialManager& tutorial, const GameObject& root) {
  // Pairs each handle with its field name for the messages. The handles are held by reference, so
  // the table is valid only while `tutorial` lives. A new required building needs just one more
  // row.
  const struct {
    const char* field;
    const engine::Handle<BuildingContainer>& ref;
  } buildings[] = {{"_firstCheckIn", tutorial._firstCheckIn},
                   {"_firstWaitingArea", tutorial._firstWaitingArea},
                   {"_firstSecurity", tutorial._firstSecurity},
                   {"_secondWaitingArea", tutorial._secondWaitingArea},
                   {"_firstGate", tutorial._firstGate}};
  for (const auto& b : buildings) CheckRef(check, tutorial, root, b.field, b.ref, true);
  CheckRef(check, tutorial, root, "_tutorialMoneyTransform", tutorial._tutorialMoneyTransform, true);
  CheckRef(check, tutorial, root, "_firstCheckInCircle", tutorial._firstCheckInCircle, true);

  const GameObject& go = tutorial.GetGameObject();
  // Only the first pile found is judged, so an ordinary pile that the search meets before the
  // tutorial pile fails the rule even though the right one exists.
  const CollectibleBulkBehaviour* pile = go.GetComponentInChildren<CollectibleBulkBehaviour>(true);
  if (pile == nullptr)
    check.Fail(tutorial, kPartsRule, "no ticket pile among its children");
  else if (!pile->_isTutorialBulk)
    check.Fail(*pile, kPartsRule, "the pile among its children is not the tutorial pile (_isTutorialBulk)");
  // Both kinds are needed, but a tutorial lacking one or both gets a single problem line.
  if (go.GetComponentInChildren<VerticalIndicatorBehaviour>(true) == nullptr ||
      go.GetComponentInChildren<HorizontalIndicatorBehaviour>(true) == nullptr)
    check.Fail(tutorial, kPartsRule, "a vertical and a horizontal indicator are needed among its children");

  const struct {
    const char* field;
    const MainTutorialManager::BuildingList& list;
  } lists[] = {{"_afterCheckInZones", tutorial._afterCheckInZones},
               {"_afterFirstWaitingAreaZones", tutorial._afterFirstWaitingAreaZones},
               {"_afterSecurityZones", tutorial._afterSecurityZones},
               {"_afterSecondWaitingAreaZones", tutorial._afterSecondWaitingAreaZones},
               {"_afterGateZones", tutorial._afterGateZones},
               {"_altAfterCheckInZones", tutorial._altAfterCheckInZones},
               {"_altAfterFirstWaitingAreaZones", tutorial._altAfterFirstWaitingAreaZones},
               {"_altAfterSecurityZones", tutorial._altAfterSecurityZones},
               {"_altAfterSecondWaitingAreaZones", tutorial._altAfterSecondWaitingAreaZones},
               {"_altAfterGateZones", tutorial._altAfterGateZones}};
  // A list with no entries is accepted here, whereas an unset entry inside one is reported under
  // kPartsRule.
  for (const auto& l : lists) CheckList(check, tutorial, root, l.field, l.list);
  // The built name is a temporary that lives until the end of the whole call, so passing its
  // c_str() is valid; storing that pointer for later would not be.
  for (std::size_t i = 0; i < tutorial._zoneChangeTriggers.size(); ++i)
    CheckRef(check, tutorial, root, ("_zoneChangeTriggers[" + std::to_string(i) + "]").c_str(),
             tutorial._zoneChangeTriggers[i], true);
}

// The side tutorials' building lists and targets lie in the level; an entry left empty is an error.
void CheckSideTutorials(ContentCheck& check, GameObject& root) {
  // A level without these tutorials passes, as the loops then have nothing to visit. List entries
  // must be set, while the single targets are passed as not required: unset is accepted, and only
  // a target outside the level is reported.
  for (const VIPTutorialManager* t : root.GetComponentsInChildren<VIPTutorialManager>(true)) {
    CheckList(check, *t, root, "_vipBuildings", t->_vipBuildings, kSideRule);
    CheckRef(check, *t, root, "_vipParkingLot", t->_vipParkingLot, false);
  }
  for (const ShopTutorialManager* t : root.GetComponentsInChildren<ShopTutorialManager>(true))
    CheckList(check, *t, root, "_shopActivationZones", t->_shopActivationZones, kSideRule);
  for (const CateringTutorialManager* t : root.GetComponentsInChildren<CateringTutorialManager>(true))
    CheckList(check, *t, root, "_restaurants", t->_restaurants, kSideRule);
  for (const BusTutorialManager* t : root.GetComponentsInChildren<BusTutorialManager>(true))
    CheckRef(check, *t, root, "_bus", t->_bus, false);
  for (const BaggageTutorialManager* t : root.GetComponentsInChildren<BaggageTutorialManager>(true))
    CheckRef(check, *t, root, "_baggageDropPoint", t->_baggageDropPoint, false);
}

}  // namespace

void CheckTutorialContent(ContentCheck& check, GameObject& root, AirportZone zone,
                          const EnvironmentController* environment) {
  const std::vector<MainTutorialManager*> tutorials = root.GetComponentsInChildren<MainTutorialManager>(true);
  // Zone1 needs exactly one main tutorial and any other zone none. Two in Zone1 are reported on
  // the last one found; none in Zone1 is reported on the root, because back() must not be called
  // on an empty vector.
  const std::size_t wanted = zone == AirportZone::Zone1 ? 1 : 0;
  if (tutorials.size() != wanted)
    check.Fail(
        tutorials.empty() ? root : tutorials.back()->GetGameObject(), kOneRule,
        std::to_string(tutorials.size()) + " MainTutorialManager in a level that needs " + std::to_string(wanted));
  // Runs even when the count is wrong, so surplus tutorials have their own references checked too.
  for (const MainTutorialManager* tutorial : tutorials) CheckMainTutorial(check, *tutorial, root);
  CheckSideTutorials(check, root);

  // The checks above do not need the environment and so come before this return; those below read
  // its fields.
  if (environment == nullptr) return;
  CheckRef(check, *environment, root, "MainTutorial", environment->MainTutorial, false);
  CheckRef(check, *environment, root, "ShopTutorial", environment->ShopTutorial, false);
  CheckRef(check, *environment, root, "VIPTutorial", environment->VIPTutorial, false);
  CheckRef(check, *environment, root, "CateringTutorial", environment->CateringTutorial, false);
  // The reference was passed as optional above, so a missing catering tutorial is reported once,
  // and only for an airport that lists the Catering mechanic.
  if (environment->HasMechanic(EnvironmentMechanics::Catering) && environment->CateringTutorial.Get() == nullptr)
    check.Fail(*environment, kCateringRule, "CateringTutorial is not set");
}

}  // namespace airport
