/*
 * Shares the plane's passengers out over the drop-off points. OnEnable works out an even share,
 * DropOffPassenger corrects it by a carry and lowers the level's quota, and a routine then lets
 * the passengers jump one at a time through DropOne. The routine asks for the next target after
 * the last jump, while passengers may still be falling, so DropOne fixes its point at the moment
 * of the jump.
 */
#include "minigames/flight/PlaneTrigger.h"

#include <cmath>
#include <memory>
#include <string>

#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "characters/movement/AStarManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "minigames/flight/DropOffPointManager.h"

namespace airport {
namespace {

// One passenger every 0.2 s, two ticket gains each; the next target right after the last one jumps.
engine::Routine DropPassengers(engine::Handle<PlaneTrigger> self, int count) {
  // One flag for the whole group, kept alive by the tween callbacks after the routine has ended.
  const auto landed = std::make_shared<bool>(false);
  for (int i = 0; i < count; ++i) {
    co_yield engine::WaitForSeconds(PlaneTrigger::DropInterval);
    // The plane may be gone after the wait, so the handle is read again for this jump.
    if (PlaneTrigger* plane = self.Get()) plane->DropOne(landed);
  }
  if (DropOffPointManager* m = DropOffPointManager::Instance()) m->UpdateActiveTarget();
}

}  // namespace

void PlaneTrigger::DropOne(const std::shared_ptr<bool>& landed) {
  // The tickets come first, so they are counted even when no point or prefab is found and no
  // passenger appears.
  if (CollectibleManager* collect = CollectibleManager::Instance()) {
    collect->OnTicketCollectedWithPlane();
    collect->OnTicketCollectedWithPlane();
  }
  const DropOffPointManager* manager = DropOffPointManager::BoundInstance();
  engine::GameObject* point = manager != nullptr ? manager->ActiveTarget() : nullptr;
  const PassengerGenerator* generator = PassengerGenerator::BoundInstance();
  const engine::GameObject* prefab = generator != nullptr ? generator->PassengerPrefab() : nullptr;
  if (point == nullptr || prefab == nullptr) return;
  const engine::Transform& plane = GetTransform();
  const engine::Vector3 from = plane.Position();
  const engine::Vector3 to = point->GetTransform().Position();
  engine::GameObject& passenger = GetWorld().Instantiate(*prefab, from, plane.Rotation());
  // It only falls: the central agent update leaves it alone.
  engine::PathAgent* agent = passenger.GetComponent<engine::PathAgent>();
  if (AStarManager* paths = AStarManager::BoundInstance()) {
    paths->RemoveAgent(agent);
    paths->RemoveDestinationSetter(passenger.GetComponent<engine::DestinationSetter>());
  }
  if (agent != nullptr) agent->SetEnabled(false);
  engine::Transform& t = passenger.GetTransform();
  t.SetLocalScale({FallingScale, FallingScale, FallingScale});
  engine::TweenPath(t, {(from + to) * 0.5f, to}, FallSeconds);
  // Both objects may be destroyed during the two-second fall, so the callback holds handles, not
  // pointers.
  const engine::Handle<engine::GameObject> body(&passenger);
  const engine::Handle<engine::GameObject> target(point);
  engine::TweenScale(t, 0.0f, FallSeconds).OnComplete([body, target, landed] {
    if (engine::GameObject* b = body.Get()) b->GetWorld().Destroy(*b);
    // Later arrivals still destroy their own body above, but must not start the point's shrinking
    // again.
    if (*landed) return;
    *landed = true;
    if (engine::GameObject* p = target.Get())
      engine::TweenScale(p->GetTransform(), 0.0f, PointShrinkSeconds).SetEase(engine::Ease::OutCubic);
  });
}

void PlaneTrigger::OnEnable() {
  const LevelBehaviour* level = LevelBehaviour::Instance();
  const DropOffPointManager* manager = DropOffPointManager::Current(GetWorld());
  const int q = level != nullptr ? level->PlanePassengerQuota() : 0;
  const int n = manager != nullptr ? manager->GetPointCount() : 0;
  // Rounded half to even, in single precision: 4.5 gives 4, 5.5 gives 6.
  _dropOffCount = n > 0 ? static_cast<int>(std::nearbyint(static_cast<float>(q) / static_cast<float>(n))) : q;
}

void PlaneTrigger::DropOffPassenger() {
  GetWorld().GetLog().Info("Dropping off passenger");
  LevelBehaviour* level = LevelBehaviour::Instance();
  DropOffPointManager* manager = DropOffPointManager::Instance();
  if (level == nullptr || manager == nullptr) return;
  const int q = level->PlanePassengerQuota();
  int k = 0;
  // The last point takes the whole remaining quota, which absorbs rounding and carry.
  if (manager->GetPointCount() == 1) {
    k = q;
    _dropOffCount = q;
    _dropOffModifier = 0;
  } else {
    // With 20 passengers and 4 points the share is 5. Starting from the carry of -1, the points
    // get 4, 6 and 4, and the last takes the 6 that are left.
    k = _dropOffCount + _dropOffModifier;
  }
  // The quota drops by the full share now, before anyone has jumped.
  level->SetPlanePaseengerQuota(q - k);
  GetWorld().GetLog().Info("PassengersLeft = " + std::to_string(level->PlanePassengerQuota()));
  // This flips the sign of the carry, so a point that got one too few is followed by one that gets
  // one more. After the last point it is 0.
  _dropOffModifier = _dropOffCount - k;
  _lastDropped = k;
  StartCoroutine(DropPassengers(engine::Handle<PlaneTrigger>(this), k));
}

}  // namespace airport
