// Chooses each flight's drop-off points by the plane's quota and leads the plane from one to the next,
// then back to the airport.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "minigames/flight/ActiveDropOffList.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/InitializePreset.h"
#include "minigames/flight/OrderType.h"

namespace airport {

class DropOffPointBehaviour;

class DropOffPointManager final : public SingletonBehaviour<DropOffPointManager> {
  ENGINE_COMPONENT(DropOffPointManager, "DropOffPointManager")

 public:
  /// (new target, whether it is the airport)
  static inline engine::Event<engine::GameObject*, bool> TargetUpdated;
  static void ResetStatics();

  DropOffPointManager() = default;
  DropOffPointManager(const DropOffPointManager& other)
      : SingletonBehaviour<DropOffPointManager>(other), _airport(other._airport) {}

  /// The bound manager, else the first in the world, also one whose object is still being shown (a
  /// flight sets up before the manager's own creation at its first showing); never warns.
  [[nodiscard]] static DropOffPointManager* Current(engine::World& world);

  /// A flight's choice: random points, visited by growing distance key.
  void InitializeRandomPreset() { Initialize(InitializePreset::AllRandom, OrderType::Distance, 0); }
  void InitializeHighPreset() { Initialize(InitializePreset::HighPriority, OrderType::Priority, 1); }
  void InitializeLowPreset() { Initialize(InitializePreset::LowPriority, OrderType::Priority, 1); }
  void Initialize(InitializePreset preset, OrderType orderType, int includeCount);
  /// The active point was served: the next one, or the airport after the last.
  void UpdateActiveTarget();
  /// Chosen points still to serve, the active one included.
  [[nodiscard]] int GetPointCount() const;
  [[nodiscard]] engine::GameObject* ActiveTarget() const { return _activeTarget.Get(); }
  /// True when the bound manager's target is the object `zone` sits under (a drop-off point's or
  /// the airport's trigger zone acts only for the flight's current target).
  [[nodiscard]] static bool TargetsParentOf(const engine::Transform& zone) {
    const DropOffPointManager* manager = BoundInstance();
    const engine::Transform* parent = zone.Parent();
    return manager != nullptr && parent != nullptr && manager->ActiveTarget() == &parent->GetGameObject();
  }
  [[nodiscard]] AirportOriginBehaviour* Airport() const { return _airport.Get(); }
  [[nodiscard]] const ActiveDropOffList* ActiveList() const { return _activeList.get(); }
  [[nodiscard]] const std::vector<engine::Handle<DropOffPointBehaviour>>& Points() const { return _dropOffPoints; }

  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_airport", _airport); }

 protected:
  void OnAwake() override;

 private:
  void CollectPoints();

  // Settings of the scene object.
 public:
  engine::Handle<AirportOriginBehaviour> _airport;

 private:
  engine::Handle<engine::GameObject> _activeTarget;
  std::vector<engine::Handle<DropOffPointBehaviour>> _dropOffPoints;
  bool _pointsCollected = false;
  std::unique_ptr<ActiveDropOffList> _activeList;

  ENGINE_STATIC_RESET(DropOffPointManager, ResetStatics);
};

}  // namespace airport
