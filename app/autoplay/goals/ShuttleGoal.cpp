// Shuttle: stand in a full shuttle's drive-start zone until the drive begins, then hold the touch
// down until the road ends and let go. A shuttle still boarding, with VIPs waiting for it and no
// driver at its door, is loaded first: the player stands in its door zone while they board.
#include <cstdint>
#include <string>
#include <string_view>

#include "airport/stages/ShutterManager.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/Thumb.h"
#include "characters/passengers/PassengerController.h"
#include "engine/core/World.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VIPMiniGameManager.h"

namespace airport_app {

namespace {

constexpr double kZoneWait = 6.0;  // in the zone: how long the gauge may take to fill (2 s)
constexpr double kLoadWait = 8.0;  // at the door: how long to wait for the next VIP to board

/// VIPs stand in the VIP queue's slots, none given to a stop yet.
bool VipsWaiting(const airport::ShutterManager& queue) {
  for (const auto& [handle, assigned] : queue.VIPPassengerAvailabilityDict())
    if (const airport::PassengerController* vip = handle.Get();
        vip != nullptr && !assigned && vip->CurrentProcessStatus() == airport::ProcessStatus::InStandingArea)
      return true;
  return false;
}

class ShuttleGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    if (airport::VIPMiniGameManager::InProgress || airport::VIPMiniGameManager::BoundInstance() == nullptr)
      return false;
    for (airport::ShuttleController* stop : ctx.World().FindObjectsOfType<airport::ShuttleController>()) {
      const engine::GameObject* zone = stop->ShuttleEntranceActivationZone();
      if (!stop->IsActivated || !stop->IsReadyForLanding() || !stop->IsShuttleAvailable() ||
          stop->IsWaitingForLastAcceptedPassenger || zone == nullptr || !zone->ActiveInHierarchy() ||
          ctx.Dropped(stop->GetGameObject()))
        continue;
      return Take(goal, *stop, zone->GetTransform().Position(), false);
    }
    for (airport::ShuttleController* stop : ctx.World().FindObjectsOfType<airport::ShuttleController>()) {
      const engine::Collider* door = stop->InteractionZone();
      const auto* queue = stop->GetGameObject().GetComponentInParent<airport::ShutterManager>(true);
      if (!stop->IsActivated || stop->IsReadyForLanding() || !stop->IsShuttleAvailable() || door == nullptr ||
          !door->IsEnabled() || queue == nullptr || !VipsWaiting(*queue) || ctx.Dropped(stop->GetGameObject()))
        continue;
      return Take(goal, *stop, door->GetTransform().Position(), true);
    }
    return false;
  }

  void Begin(GoalContext& /*ctx*/, Pursuit& p) override {
    _driving = false;
    _load = p.goal.name.starts_with(kLoadPrefix);
    _boarded = -1;
  }

  /// Loading: until the trip is full; driving: until the road's end. A driver may take the stop first.
  bool Stands(GoalContext& /*ctx*/, const Pursuit& p) override {
    const auto* stop = p.goal.object.Get()->GetComponent<airport::ShuttleController>();
    if (stop == nullptr) return false;
    if (_load) return !stop->IsReadyForLanding() && !stop->IsBeingProcessed;
    return _driving || (stop->IsReadyForLanding() && !stop->IsBeingProcessed);
  }

  bool ReachedWhenDone(const Pursuit& p) const override {
    return _load ? p.phase == Pursuit::Phase::Holding : _driving;
  }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) override {
    const auto* stop = p.goal.object.Get()->GetComponent<airport::ShuttleController>();
    if (stop == nullptr) return HoldOutcome::Dropped;
    if (_load) {
      // Each VIP aboard is progress: the wait starts again.
      if (stop->CurrentNumberOfPassengers() != _boarded) {
        _boarded = stop->CurrentNumberOfPassengers();
        p.holdStarted = ctx.Now();
      }
      return held > kLoadWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
    }
    const airport::VIPMiniGameManager* drive = airport::VIPMiniGameManager::BoundInstance();
    const bool ours = airport::VIPMiniGameManager::InProgress && drive != nullptr &&
                      drive->PlayerShuttle() == stop->GetShuttleBehaviour();
    if (!_driving) {
      if (ours) {
        _driving = true;
        ctx.GetThumb().Press();
        return HoldOutcome::Stay;
      }
      return held > kZoneWait ? HoldOutcome::Dropped : HoldOutcome::Stay;
    }
    if (ours) {
      ctx.GetThumb().Press();
      ctx.GetThumb().HoldStill();
      return HoldOutcome::Stay;
    }
    ctx.GetThumb().Lift();
    return HoldOutcome::Reached;
  }

  void End(GoalContext& ctx, const Pursuit& /*p*/, bool /*reached*/) override {
    ctx.GetThumb().Lift();
    _driving = false;
  }

 private:
  static constexpr std::string_view kLoadPrefix = "load ";

  static bool Take(Goal& goal, airport::ShuttleController& stop, engine::Vector3 at, bool load) {
    goal.target = at;
    goal.object = &stop.GetGameObject();
    goal.name = (load ? std::string(kLoadPrefix) : std::string("drive ")) + stop.GetGameObject().Name();
    return true;
  }

  bool _driving = false;
  bool _load = false;
  std::int32_t _boarded = -1;
};

}  // namespace

std::unique_ptr<GoalRule> MakeShuttleGoal() { return std::make_unique<ShuttleGoal>(); }

}  // namespace airport_app
