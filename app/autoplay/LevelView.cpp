/*
 * Reads the level in play for the scripted player without changing it: which airport is on, how
 * far its buildings are opened, which pad or zone can be used, and where the player can walk or
 * tap. Each function looks the managers up anew and gives an empty, null, false or zero answer
 * when they are absent, so it can be called between levels.
 */
#include "app/autoplay/LevelView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "airport/stages/PipelineManager.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "playerdata/PlayerData.h"

namespace airport_app {

bool TapLandsOn(engine::World& world, engine::Vector2 p, const engine::GameObject& target) {
  const engine::GameObject* hit = engine::EventSystem::Of(world).Raycast(p).gameObject.Get();
  // Climbs from the graphic that was hit to its ancestors, so a label inside a button counts as
  // the button. With nothing hit the loop does not run.
  for (const engine::Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    if (&t->GetGameObject() == &target) return true;
  return false;
}

std::string CurrentAirport() {
  const airport::InGameController* game = airport::InGameController::Instance();
  if (game == nullptr || game->CurrentLevel.Get() == nullptr) return {};
  return std::string(airport::ToString(game->CurrentZone));
}

bool CountsForPad(const airport::BuildingControllerBase& b) {
  const airport::PipelineManager* pipeline = airport::PipelineManager::Instance();
  if (pipeline == nullptr || b.IsFreeBuilding()) return false;
  const auto& list = pipeline->BuildingControllerBases();
  // Compares addresses, so the building must be the very object the pipeline lists.
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &b; });
}

std::pair<int, int> PadShare() {
  // As the pipeline counts for the pad: the shown buildings in use, the free ones left out.
  std::pair<int, int> share{0, 0};
  if (const airport::PipelineManager* pipeline = airport::PipelineManager::Instance())
    for (const auto& h : pipeline->BuildingControllerBases()) {
      const airport::BuildingControllerBase* b = h.Get();
      if (b == nullptr || b->IsFreeBuilding()) continue;
      if (b->GetGameObject().ActiveInHierarchy() && b->IsInUse) ++share.second;
      // Counted apart from the line above: an activated building adds to the opened share even
      // while it is hidden or not in use.
      if (b->IsActivated) ++share.first;
    }
  return share;
}

const airport::ZoneChangeTrigger* OpenPad(const engine::World& world) {
  // Shown once the next airport is unlocked here (a pad is live for its first frames too).
  if (!airport::ZoneChangeTriggerManager::IsNextAirportAchieved()) return nullptr;
  for (const airport::ZoneChangeTrigger* pad : world.FindObjectsOfType<airport::ZoneChangeTrigger>())
    if (!pad->IsActivated()) return pad;
  return nullptr;
}

bool Touchable(const engine::GameObject& zone) {
  if (!zone.ActiveInHierarchy()) return false;
  const std::vector<engine::Collider*> colliders = zone.GetComponents<engine::Collider>();
  return std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider* c) { return c->IsEnabled(); });
}

float Flat(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

std::uint32_t PlayerMask() {
  const std::int32_t mask = airport::PlayerData::Instance().TraversibleBitMask();
  // A mask of zero or below names no usable set of tags, so every tag is allowed.
  return mask > 0 ? static_cast<std::uint32_t>(mask) : engine::GridGraph::kAllTags;
}

std::optional<engine::Vector3> StepOffPoint(const engine::World& world, engine::Vector3 pile) {
  auto* grid = world.FindObjectOfType<engine::NavGrid>();
  if (grid == nullptr) return std::nullopt;
  const engine::GridGraph& graph = grid->Graph();
  const engine::Vector3 sides[] = {
      {0, 0, kStepOffWithin}, {kStepOffWithin, 0, 0}, {-kStepOffWithin, 0, 0}, {0, 0, -kStepOffWithin}};
  // The first passable side wins. For a pile at x 10, z 4 the tries are z 6.5, x 12.5, x 7.5 and z
  // 1.5, with the pile's height kept.
  for (const engine::Vector3& side : sides) {
    const engine::Vector3 p{pile.x + side.x, pile.y, pile.z + side.z};
    const int node = graph.NodeContaining(p);
    if (node != engine::GridGraph::kNone && graph.Passable(node, PlayerMask())) return p;
  }
  return std::nullopt;
}

}  // namespace airport_app
