/*
 * Registers one check with the content loader that picks its rules by the name of the loaded file.
 * The boot scene gets the services check, the main scene its singleton, default-level and pool
 * checks, and a numbered level goes through LevelChecker, which counts singletons, checks the
 * airport's identity and hands the root to the topic checks. The two type lists work in both
 * directions: as types one kind of file must hold exactly once, and as types the other must not
 * hold, apart from the default level placed in the main scene. Id maps outlive a single file, so a
 * clash appears at the level checked later.
 */
#include "airport/checks/LevelContentChecks.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airport/checks/AirsideChecks.h"
#include "airport/checks/AudioChecks.h"
#include "airport/checks/CameraChecks.h"
#include "airport/checks/CommerceChecks.h"
#include "airport/checks/FeatureChecks.h"
#include "airport/checks/FlightChecks.h"
#include "airport/checks/FlightWorldChecks.h"
#include "airport/checks/MissionChecks.h"
#include "airport/checks/NavigationChecks.h"
#include "airport/checks/PlayerChecks.h"
#include "airport/checks/RestaurantChecks.h"
#include "airport/checks/SeatingChecks.h"
#include "airport/checks/ServicesChecks.h"
#include "airport/checks/SkinChecks.h"
#include "airport/checks/StaffChecks.h"
#include "airport/checks/StageChecks.h"
#include "airport/checks/StationChecks.h"
#include "airport/checks/StoreChecks.h"
#include "airport/checks/TutorialChecks.h"
#include "airport/game/AirportZone.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/GameController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/WalkableGridLayout.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "characters/feedback/CustomerBubbleManager.h"
#include "characters/feedback/EmotionalManager.h"
#include "characters/movement/AStarManager.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavGrid.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/records/RegionTag.h"
#include "progression/missions/QuestIndicatorManager.h"
#include "progression/missions/QuestManager.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/rewards/SkinManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/camera/CameraManager.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/navigation/BlackenManager.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;

constexpr std::int32_t kNewGameMask =
    (1 << static_cast<int>(RegionTag::BaseGround)) | (1 << static_cast<int>(RegionTag::ManagerUnwalkable));
constexpr std::int32_t kVipMask = kNewGameMask | (1 << static_cast<int>(RegionTag::Unlockable1));
// Compared with the whole of ContentCheck::File(), so a moved or renamed scene would match no
// branch and lose its checks.
constexpr std::string_view kMainScene = "Scenes/Master.json";
constexpr std::string_view kBootScene = "Scenes/Boot.json";

/// The airports' ids by the number of their level resource; the fourth is 37 characters on purpose.
const std::map<int, std::string_view> kAirportIds = {
    {1, "ed385535-eb79-4ea0-8c11-96cf2e94c7ffi"},
    {2, "d4c7b1bd-9373-497b-a693-5b873451b1aa"},
    {3, "2a7b5655-8b46-4b2d-a8d3-baa158a26df6"},
    {4, "34b80456-ee1a-4a07-a2ca-0752f6c15b5e"},
};

// A type added here is at once required exactly once in the main scene and forbidden in every
// airport level.
const std::vector<std::string_view>& MainSceneOnly() {
  static const std::vector<std::string_view> types = {
      GameController::kTypeName,    InGameController::kTypeName, AstarGridManager::kTypeName,
      ObjectPoolManager::kTypeName, PanelManager::kTypeName,     PopupManager::kTypeName,
      OverlayManager::kTypeName,    BlackenManager::kTypeName,   CrossfadeBehaviour::kTypeName,
      AStarManager::kTypeName,      EmotionalManager::kTypeName, CustomerBubbleManager::kTypeName,
      AudioManager::kTypeName};
  return types;
}
// A type added here is required once in each airport level and forbidden in the main scene outside
// the default level. The VIP manager is not listed because only airports with that mechanic need
// it; LevelChecker::Run adds it.
const std::vector<std::string_view>& PerLevel() {
  // The ticket manager too: without it a level plays and nothing of the balance or piles is saved.
  static const std::vector<std::string_view> types = {
      LevelBehaviour::kTypeName,     EnvironmentController::kTypeName,
      PassengerGenerator::kTypeName, MiniGameController::kTypeName,
      CameraManager::kTypeName,      AutoSaveManager::kTypeName,
      QuestManager::kTypeName,       QuestIndicatorManager::kTypeName,
      SkinManager::kTypeName,        InterstitialChestManager::kTypeName};
  return types;
}

/// The n of "Levels/Level_{n}.json"; none for any other file.
std::optional<int> LevelNumber(const std::string& file) {
  constexpr std::string_view prefix = "Levels/Level_";
  constexpr std::string_view suffix = ".json";
  // The size test asks for at least one character between prefix and suffix, and it also keeps the
  // suffix offset from wrapping below zero. "Levels/Level_2.json" has 19 characters, 13 of prefix
  // and 5 of suffix, which leaves "2".
  if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  // At most three digits keeps std::stoi within range, and allowing digits only keeps it from
  // throwing or from accepting a sign.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(digits);
}

// Tallies components by type name. A type that does not occur has no entry, so a reader of the map
// must take a missing key as 0.
std::map<std::string, int> CountTypes(const GameObject& root, const GameObject* skip = nullptr) {
  std::map<std::string, int> counts;
  root.VisitTree(true, [&](const GameObject& go) {
    if (skip != nullptr && &go == skip) return true;
    for (const auto& c : go.Components()) ++counts[std::string(c->TypeName())];
    return true;
  });
  return counts;
}

// Climbs the parent chain starting at the object itself, so an object counts as below itself. That
// matters for the default level's root, which carries a per-level component of its own.
bool IsBelow(const GameObject& go, const GameObject& ancestor) {
  for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
    if (&t->GetGameObject() == &ancestor) return true;
  return false;
}

// ---- the main scene ---------------------------------------------------------------------------

void CheckMainScene(ContentCheck& check) {
  // Found in a walk of its own, because the next walk needs it for every per-level component and
  // may meet some of those before it reaches the InGameController.
  const GameObject* defaultLevel = nullptr;
  std::map<std::string, int> counts;
  check.ForEachObject([&](GameObject& go) {
    if (const auto* game = go.GetComponent<InGameController>())
      defaultLevel = game->_defaultLevel.Get() ? &game->_defaultLevel->GetGameObject() : nullptr;
    return true;
  });
  const GameObject* firstRoot = check.Roots().empty() ? nullptr : check.Roots().front();
  check.ForEachObject([&](GameObject& go) {
    for (const auto& c : go.Components()) {
      const std::string type(c->TypeName());
      ++counts[type];
      const bool perLevel = std::find(PerLevel().begin(), PerLevel().end(), type) != PerLevel().end();
      // With no default level set, nothing can contain a per-level object, so each one in the
      // scene fails.
      if (perLevel && (defaultLevel == nullptr || !IsBelow(go, *defaultLevel)))
        check.Fail(go, "per-level objects stay in the levels", type + " outside the default level");
    }
    return true;
  });
  // An empty scene has no object to pin a problem on, so it ends here without one.
  if (firstRoot == nullptr) return;
  for (std::string_view type : MainSceneOnly()) {
    // Indexing creates a 0 for a type that was never met, so a missing singleton is reported as
    // appearing 0 times, just as a double one is reported with 2.
    const int n = counts[std::string(type)];
    if (n != 1)
      check.Fail(*firstRoot, "one of each main-scene object",
                 std::string(type) + " appears " + std::to_string(n) + " times");
  }
  check.ForEachObject([&](GameObject& go) {
    const auto* game = go.GetComponent<InGameController>();
    if (game == nullptr) return true;
    const LevelBehaviour* level = game->_defaultLevel.Get();
    const EnvironmentController* environment =
        level != nullptr ? level->GetGameObject().GetComponentInChildren<EnvironmentController>(true) : nullptr;
    // The first airport is level number 2, not 1, hence the id looked up here. An unset level or
    // one without an environment gives the same problem as a wrong id, and the null test must stay
    // first.
    if (environment == nullptr || environment->ID() != kAirportIds.at(2))
      check.Fail(*game, "the default level is the first airport's",
                 "_defaultLevel must be a placed \"Levels/Level_2\"");
    if (game->CurrentZone != AirportZone::Zone1)
      check.Fail(*game, "the default level is the first airport's", "CurrentZone must be Zone1 (2)");
    return false;
  });
}

// ---- one airport level ------------------------------------------------------------------------

class LevelChecker {
 public:
  // Keeps references only, so the check, the root and both id maps must outlive the checker. The
  // number must be a key of kAirportIds and known to AirportZoneFromNumber, since later steps look
  // it up and dereference the zone without testing.
  LevelChecker(ContentCheck& check, int number, GameObject& root, std::map<std::string, std::string>& idOwners,
               StageIdOwners& stageIds)
      : check_(check), number_(number), root_(root), idOwners_(idOwners), stageIds_(stageIds) {}

  void Run() {
    if (root_.GetComponent<LevelBehaviour>() == nullptr)
      check_.Fail(root_, "a level's root is its LevelBehaviour", "none on the root");
    const std::map<std::string, int> counts = CountTypes(root_);
    // Reports each occurrence separately, so two forbidden objects give two problem lines.
    root_.VisitTree(true, [&](const GameObject& go) {
      for (const auto& c : go.Components())
        for (std::string_view only : MainSceneOnly())
          if (c->TypeName() == only) check_.Fail(go, "main-scene objects stay in the main scene", std::string(only));
      return true;
    });
    auto* environment = root_.GetComponentInChildren<EnvironmentController>(true);
    // Set before the topic checks because the stage and staff checks take it. A level without an
    // environment counts as having no VIP mechanic.
    vip_ = environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Vip);
    // A copy, so that adding the VIP manager for this level does not change the static list that
    // the other levels and the main scene use.
    std::vector<std::string_view> singletons = PerLevel();
    if (vip_) singletons.push_back(VIPMiniGameManager::kTypeName);
    for (std::string_view type : singletons) {
      auto it = counts.find(std::string(type));
      const int n = it == counts.end() ? 0 : it->second;
      if (n != 1)
        check_.Fail(root_, "one of each level singleton",
                    std::string(type) + " appears " + std::to_string(n) + " times");
    }
    // A missing environment was already reported by the singleton count, so only the identity
    // rules are skipped. The checks below still run, with a null environment or with false for its
    // mechanics.
    if (environment != nullptr) CheckEnvironment(*environment);
    CheckStageContent(check_, root_, vip_, stageIds_);
    CheckFlightContent(check_, root_, *AirportZoneFromNumber(number_), environment);
    CheckFlightWorldContent(check_, root_);
    CheckStoreContent(check_, root_, environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Store));
    CheckRestaurantContent(check_, root_);
    CheckCommerceContent(check_, root_);
    CheckAirsideContent(check_, root_);
    CheckPlayerContent(check_, root_);
    CheckTutorialContent(check_, root_, *AirportZoneFromNumber(number_), environment);
    CheckMissionContent(check_, root_);
    CheckFeatureContent(check_, root_);
    CheckStaffContent(check_, root_, vip_);
    CheckCameraContent(check_, root_);
    CheckSeatingContent(check_, root_);
    CheckSkinContent(check_, root_);
  }

 private:
  void CheckEnvironment(const EnvironmentController& environment) {
    const std::string& id = environment.ID();
    const AirportZone zone = *AirportZoneFromNumber(number_);
    if (id != kAirportIds.at(number_))
      check_.Fail(environment, "the airport's fixed id",
                  "'" + id + "' is not the id of " + std::string(ToString(zone)) + " ('" +
                      std::string(kAirportIds.at(number_)) + "')");
    // The first file to use an id becomes its owner, and emplace leaves that entry alone
    // afterwards. If Level_2 is checked first and Level_3 carries the same id, the problem falls
    // on Level_3 and names Level_2. Checking the same file again finds itself as owner and passes.
    if (auto [it, fresh] = idOwners_.emplace(id, check_.File()); !fresh && it->second != check_.File())
      check_.Fail(environment, "airport ids are unique", "'" + id + "' is also the id of " + it->second);
    // The raw value is first tested for being a zone at all, since content can hold any number;
    // then a level naming itself is refused, such as level 3 with a _nextZone of 3.
    if (!AirportZoneFromNumber(static_cast<int>(environment.NextZone())) || environment.NextZone() == zone)
      check_.Fail(environment, "the next airport is another airport",
                  "_nextZone is " + std::to_string(static_cast<int>(environment.NextZone())));
  }

  ContentCheck& check_;
  int number_;
  GameObject& root_;
  std::map<std::string, std::string>& idOwners_;
  StageIdOwners& stageIds_;
  bool vip_ = false;
};

}  // namespace

void AddLevelContentChecks(const engine::ContentLoader& loader) {
  // Shared pointers captured by value keep the maps alive inside the registered check after this
  // function returns. Uniqueness therefore holds over all files that this one registration sees.
  auto idOwners = std::make_shared<std::map<std::string, std::string>>();
  auto stageIds = std::make_shared<StageIdOwners>();
  auto stationIds = std::make_shared<std::map<std::string, std::string>>();
  loader.AddCheck([idOwners, stageIds, stationIds](ContentCheck& check) {
    if (check.File() == kBootScene) {
      CheckBootSceneServices(check);
      return;
    }
    if (check.File() == kMainScene) {
      CheckNoServicesObjects(check);
      CheckMainScene(check);
      CheckNavigationContent(check);
      CheckAudioContent(check);
      CheckPooledPassengers(check);
      CheckPooledParticles(check);
      CheckPooledPieces(check);
      return;
    }
    const std::optional<int> number = LevelNumber(check.File());
    if (!number) return;
    // This gate is what allows LevelChecker to use kAirportIds.at and the zone without further
    // tests. A new airport needs its id in the table first, or its level stops here with a
    // problem.
    if (kAirportIds.find(*number) == kAirportIds.end()) {
      if (!check.Roots().empty())
        check.Fail(*check.Roots().front(), "a level of a known airport",
                   "no airport has the number " + std::to_string(*number));
      return;
    }
    // The level checks work on exactly one root; a file with none or several leaves here before
    // they run.
    if (check.Roots().size() != 1) return;
    CheckNoServicesObjects(check);
    LevelChecker(check, *number, *check.Roots().front(), *idOwners, *stageIds).Run();
    CheckStationContent(check, *check.Roots().front(), *stationIds);
  });
}

}  // namespace airport
