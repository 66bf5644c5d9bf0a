// The physics of a world: the collider registry, trigger events, queries and rigid-body steps.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class World;
namespace detail {
struct WorldShape;
}

/// Settings of the physics; adjust the defaults.
struct PhysicsDef {
  Vector3 gravity{0, -9.81f, 0};
};

/// Add it to the world after the tween system: World::AddSystem<PhysicsSystem>(world).
///
/// Each physics step (after the components' FixedUpdate and the physics-step tweens):
///  1. rigid bodies move (gravity, forces, velocities) and are pushed out of solid colliders;
///  2. the trigger pass, from the transforms as they stand:
///     - pairs: every collider in physics against every trigger collider (trigger with trigger too),
///       not two colliders of one object or one rigid body, and not layers told to ignore each other;
///       no rigid body is needed;
///     - a pair enters at the first step it overlaps (also when a collider is enabled or activated
///       over another), stays at every later step while it overlaps, and exits at the first step it
///       no longer overlaps while both stay in physics (moved away, resized, scaled to 0);
///     - a collider that leaves physics (disabled, deactivated, destroyed) drops its pairs without
///       exit; when it comes back over the other, the pair enters afresh;
///     - events go out in this order: all exits, then all enters, then all stays, each by pair (lower
///       instance id first); each event reaches the components of the first collider's object with
///       the second collider, then those of the second with the first; components get it whether
///       enabled or not (their object being active);
///     - handlers may move, enable, disable or destroy colliders; overlaps count from the next step,
///       but no event reaches a collider that has left physics meanwhile.
/// An exception from a handler is logged and the pass goes on.
///
/// Queries read the transforms as they stand at the call; they report trigger colliders unless
/// told otherwise.
class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(World& world, PhysicsDef def = {});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The world's physics; when missing, adds it after the tween system (adding that first when it
  /// is missing too), so that physics-step tweens run before the trigger pass.
  static PhysicsSystem& Of(World& world);

  [[nodiscard]] Vector3 Gravity() const { return def_.gravity; }
  void SetGravity(Vector3 g) { def_.gravity = g; }

  /// Layers `a` and `b` stop touching (triggers, movers, bodies) or touch again. The pairs live in
  /// the world's LayerSettings, which content sets at boot.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;

  /// The nearest collider hit by the ray within `maxDistance`; ties go to the lower instance id.
  [[nodiscard]] std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                                  std::int32_t layerMask = Layers::kDefaultRaycastLayers,
                                                  QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Colliders touching the sphere, in instance-id order; fills at most results.size() and
  /// returns how many it filled.
  int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, std::int32_t layerMask = Layers::kAll,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Colliders touching the oriented box (half extents in world units), in instance-id order.
  int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
                 std::int32_t layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide) const;
  [[nodiscard]] bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                              std::int32_t layerMask = Layers::kAll,
                              QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Every collider whose world bounds touch `bounds`, in instance-id order (for graph updates).
  [[nodiscard]] std::vector<Collider*> CollidersInBounds(const Bounds& bounds, std::int32_t layerMask = Layers::kAll,
                                                         QueryTriggers triggers = QueryTriggers::Collide) const;
  /// True when `collider` touches the oriented box.
  [[nodiscard]] static bool Touches(const Collider& collider, Vector3 center, Vector3 halfExtents,
                                    Quaternion orientation);

  [[nodiscard]] int ColliderCount() const { return liveColliders_; }
  [[nodiscard]] int OverlappingPairCount() const { return static_cast<int>(pairs_.size()); }

  void OnFixedStep(World& world) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  struct Entry {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;  ///< new at every registration
    int instanceId = 0;
    const void* body = nullptr;  ///< its rigid body, else its object: colliders of one body never pair
  };
  struct Pair {
    std::uint64_t key = 0;  ///< lower instance id in the high half
    int a = 0, b = 0;       ///< slots, `a` the lower instance id
    std::uint32_t serialA = 0, serialB = 0;
  };
  enum class Event : std::uint8_t { Exit, Enter, Stay };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void RefreshBodies();
  [[nodiscard]] bool LayersTouch(int layerA, int layerB) const { return layers_.Touch(layerA, layerB); }
  [[nodiscard]] bool Live(const Pair& p) const;
  void StepBodies(float dt);
  void TriggerPass();
  void Deliver(const Pair& p, Event e);
  template <class Fn>
  void ForCandidates(const Bounds* bounds, std::int32_t layerMask, QueryTriggers triggers, Fn&& fn) const;

  World& world_;
  PhysicsDef def_;
  LayerSettings& layers_;
  std::uint64_t layersVersion_ = 0;  ///< of the ignored pairs the last trigger pass used
  std::vector<Entry> entries_;
  std::vector<int> freeSlots_;
  int liveColliders_ = 0;
  std::uint32_t nextSerial_ = 1;
  std::vector<Rigidbody*> bodies_;

  // Trigger pass state, kept between steps so that steps do not allocate.
  struct SlotState {
    bool moved = true;  ///< shape, trigger flag or layer changed since the last step (or new)
    bool trigger = false;
    int layer = 0;
    std::uint32_t poseVersion = 0;   ///< the transform's world version the shape was built at (0: none)
    std::uint32_t shapeVersion = 0;  ///< the collider's shape version then
  };
  std::vector<detail::WorldShape> shapes_;    ///< by slot
  std::vector<SlotState> states_;             ///< by slot
  std::vector<int> sweep_;                    ///< slots ordered by their box's lower x
  std::vector<char> inSweep_;                 ///< by slot
  std::vector<float> sweepMinX_, sweepMaxX_;  ///< in sweep order
  std::vector<char> sweepMoved_;
  bool allMoved_ = true;     ///< settings changed: test every pair afresh
  std::vector<Pair> pairs_;  ///< overlapping at the last step, by key
  std::vector<Pair> current_;
  std::vector<Pair> exits_, enters_, stays_;
};

}  // namespace engine
