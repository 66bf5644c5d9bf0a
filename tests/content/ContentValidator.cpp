#include "tests/content/ContentValidator.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
#include "app/airport/App.h"
#include "engine/core/World.h"
#include "engine/json/JsonValue.h"
#include "engine/nav/NavGrid.h"
#include "foundation/pool/ObjectName.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/records/RegionTag.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PopupManager.h"

namespace airport::test {

namespace {

constexpr std::int32_t kPassengerMask = (1 << static_cast<int>(RegionTag::BaseGround)) |
                                        (1 << static_cast<int>(RegionTag::ManagerUnwalkable));
constexpr std::int32_t kVipMask = kPassengerMask | (1 << static_cast<int>(RegionTag::Unlockable1));

/// The airports' ids by the number of their level resource; the fourth is 37 characters on purpose.
const std::map<int, std::string> kAirportIds = {
    {1, "ed385535-eb79-4ea0-8c11-96cf2e94c7ffi"},
    {2, "d4c7b1bd-9373-497b-a693-5b873451b1aa"},
    {3, "2a7b5655-8b46-4b2d-a8d3-baa158a26df6"},
    {4, "34b80456-ee1a-4a07-a2ca-0752f6c15b5e"},
};

/// Types that live in the main scene only, and types every level holds exactly once.
const std::vector<std::string_view> kMasterOnly = {
    GameController::kTypeName, InGameController::kTypeName, AstarGridManager::kTypeName, "ObjectPoolManager",
    PanelManager::kTypeName,   PopupManager::kTypeName,     CrossfadeBehaviour::kTypeName};
const std::vector<std::string_view> kPerLevel = {LevelBehaviour::kTypeName, EnvironmentController::kTypeName,
                                                 PassengerGenerator::kTypeName, MiniGameController::kTypeName};

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.Name();
  for (const engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

class Checker {
 public:
  explicit Checker(const engine::ContentDef& def) : def_(def) {}

  std::vector<std::string> Run() {
    engine::WorldDef worldDef;
    worldDef.echoLog = false;
    engine::World world(std::move(worldDef));
    engine::ComponentRegistry registry;
    airport_app::RegisterContentComponents(registry);
    const engine::ContentLoader loader(std::move(registry), def_);
    loader.Install(world);

    CheckMaster();
    std::map<std::string, std::string> idOwners;
    for (const auto& [number, id] : kAirportIds) {
      const std::string path = "Levels/Level_" + std::to_string(number);
      engine::GameObject* root = world.LoadResource(path);
      if (root == nullptr) {
        Problem(path, "", "the level resource is missing or not a template");
        continue;
      }
      CheckLevel(world, path, number, *root, idOwners);
    }
    const engine::ContentReport report = loader.Report();
    for (const engine::LogEntry& e : world.GetLog().Captured())
      if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) problems_.push_back(e.text);
    if (report.problems > 0 && problems_.empty())
      problems_.push_back(std::to_string(report.problems) + " content problems while loading");
    return problems_;
  }

 private:
  void Problem(const std::string& file, const std::string& object, const std::string& rule) {
    problems_.push_back(file + ": object '" + object + "': " + rule);
  }

  std::optional<engine::JsonValue> ReadJson(const std::string& file) {
    std::optional<std::string> text;
    if (def_.readFile) {
      text = def_.readFile(file);
    } else {
      text = ReadDisk(def_.root + "/" + file);
    }
    if (!text) return std::nullopt;
    return engine::ParseJson(*text);
  }
  static std::optional<std::string> ReadDisk(const std::string& path);

  // ---- the main scene, read as data: which objects hold which components -------------------
  void CheckMaster() {
    const std::string file = "Scenes/Master.json";
    const std::optional<engine::JsonValue> scene = ReadJson(file);
    if (!scene || !scene->is_object() || !scene->contains("objects")) {
      Problem(file, "", "the main scene is missing or not a scene");
      return;
    }
    if (!ReadJson("Scenes/Boot.json")) Problem("Scenes/Boot.json", "", "the boot scene is missing");
    std::map<std::string, int> counts;
    const engine::JsonValue* game = nullptr;
    std::map<std::string, std::string> placements;  // id -> template
    std::function<void(const engine::JsonValue&, const std::string&)> visit = [&](const engine::JsonValue& o,
                                                                                  const std::string& path) {
      const std::string name = engine::JsonString(o, "name", engine::JsonString(o, "id", "GameObject"));
      const std::string here = path.empty() ? name : path + "/" + name;
      if (o.contains("template")) placements[engine::JsonString(o, "id")] = engine::JsonString(o, "template");
      if (const engine::JsonValue* components = engine::JsonMember(o, "components"); components && components->is_array()) {
        for (const engine::JsonValue& c : *components) {
          const std::string type = engine::JsonString(c, "type");
          ++counts[type];
          for (std::string_view perLevel : kPerLevel)
            if (type == perLevel) Problem(file, here, "a per-level " + type + " outside the default level");
          if (type == InGameController::kTypeName) game = &c;
        }
      }
      if (const engine::JsonValue* children = engine::JsonMember(o, "children"); children && children->is_array())
        for (const engine::JsonValue& child : *children) visit(child, here);
    };
    for (const engine::JsonValue& o : (*scene)["objects"]) visit(o, "");
    for (std::string_view type : kMasterOnly) {
      const int n = counts[std::string(type)];
      if (n != 1) Problem(file, "", std::string(type) + " appears " + std::to_string(n) + " times; exactly once expected");
    }
    if (game == nullptr) return;
    const engine::JsonValue* fields = engine::JsonMember(*game, "fields");
    const engine::JsonValue* level = fields ? engine::JsonMember(*fields, "_defaultLevel") : nullptr;
    const std::string ref = level && level->is_object() ? engine::JsonString(*level, "ref") : std::string();
    if (ref.empty() || placements[ref] != "Levels/Level_2")
      Problem(file, "Game", "InGameController._defaultLevel must be a placed \"Levels/Level_2\"");
    if (!fields || engine::JsonInt64(*fields, "CurrentZone", -1) != static_cast<int>(AirportZone::Zone1))
      Problem(file, "Game", "InGameController.CurrentZone must be Zone1 (2), the default level's airport");
  }

  // ---- one level, as its inert template -------------------------------------------------------
  void CheckLevel(engine::World& world, const std::string& file, int number, engine::GameObject& root,
                  std::map<std::string, std::string>& idOwners) {
    (void)world;
    if (root.GetComponent<LevelBehaviour>() == nullptr) Problem(file, root.Name(), "the root has no LevelBehaviour");
    std::map<std::string, int> counts;
    root.VisitTree(true, [&](const engine::GameObject& go) {
      for (const auto& c : go.Components()) {
        const std::string type(c->TypeName());
        ++counts[type];
        for (std::string_view only : kMasterOnly)
          if (type == only) Problem(file, PathOf(go), type + " belongs to the main scene only");
      }
      return true;
    });
    auto* environment = root.GetComponentInChildren<EnvironmentController>(true);
    const bool vip = environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Vip);
    std::vector<std::string_view> singletons = kPerLevel;
    if (vip) singletons.push_back(VIPMiniGameManager::kTypeName);
    for (std::string_view type : singletons) {
      const int n = counts[std::string(type)];
      if (n != 1) Problem(file, root.Name(), std::string(type) + " appears " + std::to_string(n) + " times; exactly once expected");
    }
    if (environment != nullptr) CheckEnvironment(file, number, *environment, idOwners);

    // Places: every stage has somewhere to stand.
    std::vector<engine::Vector3> stands[4];
    const char* stages[] = {"CheckIn", "Security", "Gates", "VIP"};
    for (int s = 0; s < 4; ++s) {
      if (s == 3 && !vip) continue;
      const engine::GameObject* stage = FindByName(root, stages[s]);
      if (stage == nullptr) {
        Problem(file, root.Name(), std::string("no '") + stages[s] + "' stage object");
        continue;
      }
      for (const StandingAreaManager* manager : stage->GetComponentsInChildren<StandingAreaManager>(false))
        for (const StandingArea* area : manager->GetGameObject().GetComponentsInChildren<StandingArea>(false))
          for (const auto& stand : area->Stands())
            if (stand) stands[s].push_back(stand->GetTransform().Position());
      if (stands[s].empty())
        Problem(file, PathOf(*stage), "no standing area (active at load) with a stand: passengers have nowhere to stand");
    }
    CheckWalkability(file, root, stands);
  }

  void CheckEnvironment(const std::string& file, int number, const EnvironmentController& environment,
                        std::map<std::string, std::string>& idOwners) {
    const std::string object = PathOf(environment.GetGameObject());
    const std::string& id = environment.ID();
    const std::optional<AirportZone> zone = AirportZoneFromNumber(number);
    if (id != kAirportIds.at(number))
      Problem(file, object, "id '" + id + "' is not the id of " + std::string(ToString(*zone)) + " ('" +
                                kAirportIds.at(number) + "')");
    if (auto [it, fresh] = idOwners.emplace(id, file); !fresh)
      Problem(file, object, "id '" + id + "' is also the id of " + it->second);
    if (environment.NextZone() == *zone) Problem(file, object, "_nextZone is the airport itself");
    if (!AirportZoneFromNumber(static_cast<int>(environment.NextZone())))
      Problem(file, object, "_nextZone names no airport");
  }

  void CheckWalkability(const std::string& file, engine::GameObject& root, const std::vector<engine::Vector3> (&stands)[4]) {
    auto* nav = root.GetComponentInChildren<engine::NavGrid>(true);
    if (nav == nullptr) {
      Problem(file, root.Name(), "no walkable grid (NavGrid)");
      return;
    }
    const std::string gridObject = PathOf(nav->GetGameObject());
    if (auto* layout = nav->GetGameObject().GetComponent<WalkableGridLayout>()) layout->Apply();
    const engine::GridGraph& graph = nav->Graph();
    auto* generator = root.GetComponentInChildren<PassengerGenerator>(true);
    if (generator == nullptr) return;
    const std::string generatorObject = PathOf(generator->GetGameObject());
    auto nodeAt = [&](engine::Vector3 p, std::int32_t mask, const std::string& what) {
      const int node = graph.NodeContaining(p);
      if (node == engine::GridGraph::kNone || !graph.Passable(node, static_cast<std::uint32_t>(mask))) {
        Problem(file, gridObject, what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.z) +
                                      ") is not on a walkable node");
        return engine::GridGraph::kNone;
      }
      return node;
    };
    if (!generator->_generationPoint || !generator->_returnPoint)
      Problem(file, generatorObject, "_generationPoint and _returnPoint must be set");
    const int spawn = nodeAt(generator->GenerationPoint(), kPassengerMask, "the passenger generation point");
    const int back = nodeAt(generator->ReturnPoint(), kPassengerMask, "the return point");
    const char* names[] = {"check-in", "security", "gate", "VIP"};
    for (int s = 0; s < 3; ++s) {
      for (const engine::Vector3& p : stands[s]) {
        const int node = nodeAt(p, kPassengerMask, std::string("a ") + names[s] + " stand");
        if (node == engine::GridGraph::kNone) continue;
        if (spawn != engine::GridGraph::kNone && !graph.Connected(spawn, node, kPassengerMask))
          Problem(file, gridObject, std::string("no path with mask 17 from the generation point to a ") + names[s] + " stand");
        if (back != engine::GridGraph::kNone && !graph.Connected(node, back, kPassengerMask))
          Problem(file, gridObject, std::string("no path with mask 17 from a ") + names[s] + " stand to the return point");
      }
    }
    if (!stands[3].empty()) {
      const int vipSpawn = nodeAt(generator->VipGenerationPoint(), kVipMask, "the VIP generation point");
      for (const engine::Vector3& p : stands[3]) {
        const int node = nodeAt(p, kVipMask, "a VIP stand");
        if (node != engine::GridGraph::kNone && vipSpawn != engine::GridGraph::kNone &&
            !graph.Connected(vipSpawn, node, kVipMask))
          Problem(file, gridObject, "no path with mask 21 from the VIP generation point to a VIP stand");
      }
    }
  }

  static const engine::GameObject* FindByName(const engine::GameObject& root, std::string_view name) {
    const engine::GameObject* found = nullptr;
    root.VisitTree(true, [&](const engine::GameObject& go) {
      if (go.Name() == name) found = &go;
      return found == nullptr;
    });
    return found;
  }

  engine::ContentDef def_;
  std::vector<std::string> problems_;
};

std::optional<std::string> Checker::ReadDisk(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

}  // namespace

std::vector<std::string> ValidateContent(const engine::ContentDef& def) { return Checker(def).Run(); }

}  // namespace airport::test
