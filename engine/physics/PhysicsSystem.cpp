// The collider registry, the sweep-and-prune trigger pass, queries and the rigid-body step.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using detail::WorldShape;

namespace {

// Keeps the world's colliders in reusable slots and, on a fixed step, moves the rigid bodies and
// then reports which colliders began, kept or stopped overlapping a trigger. Arrays indexed by
// slot hold the entry, the last shape and the change flags, and a registration takes a new serial
// so that stale pairs are recognised after a slot is reused. The trigger pass refreshes shapes,
// sweeps them along x, merges the sorted pairs with those of the last step and only then calls
// handlers. Queries bypass the cached shapes and build their own from the current transforms.
std::uint64_t PairKey(int lowId, int highId) {
  // The casts through uint32 stop a negative id from sign-extending into the other half. Ids 3 and
  // 7 give 0x0000000300000007, so sorting by key groups pairs by their lower id.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lowId)) << 32) | static_cast<std::uint32_t>(highId);
}

// The body a collider moves with: its rigid body, else its own object.
const void* BodyOf(const Collider& c) {
  // The address serves only as an identity to compare: two colliders without a rigid body still
  // share a body when they sit on one object.
  if (const Rigidbody* b = c.AttachedRigidbody()) return b;
  return &c.GetGameObject();
}

// Slab test: narrows the range [t0, t1] along the ray axis by axis and misses once it is empty.
// From x = 0 along +x with reach 10, a box spanning x 2 to 3 narrows [0, 10] to [2, 3]. Starting
// t0 at 0 rejects boxes behind the origin and accepts an origin inside the box.
bool RayHitsBox(Vector3 o, Vector3 invDir, float maxDistance, Vector3 lo, Vector3 hi) {
  float t0 = 0, t1 = maxDistance;
  const float os[3] = {o.x, o.y, o.z}, id[3] = {invDir.x, invDir.y, invDir.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to this axis has an infinite inverse, and infinity times a zero distance
    // would be NaN, so the origin's position alone decides.
    if (std::isinf(id[k])) {
      if (os[k] < l[k] || os[k] > h[k]) return false;
      continue;
    }
    float a = (l[k] - os[k]) * id[k], b = (h[k] - os[k]) * id[k];
    // A negative direction reaches the high face first, so the two distances come out reversed.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

WorldShape BoxShape(Vector3 center, Vector3 half, Quaternion rotation) {
  WorldShape s;
  s.kind = detail::ShapeKind::Box;
  s.center = center;
  s.axes[0] = rotation * Vector3::Right();
  s.axes[1] = rotation * Vector3::Up();
  s.axes[2] = rotation * Vector3::Forward();
  s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  detail::ComputeAabb(s);
  return s;
}

}  // namespace

// allMoved_ starts true, so the first trigger pass tests all pairs whatever layer version is
// recorded here.
PhysicsSystem::PhysicsSystem(World& world, PhysicsDef def)
    : world_(world), def_(def), layers_(LayerSettings::Of(world)), layersVersion_(layers_.Version()) {}
PhysicsSystem::~PhysicsSystem() {
  // Colliders may outlive the system while the world tears down: let them forget it.
  for (Entry& e : entries_)
    if (e.collider) {
      e.collider->slot_ = -1;
      e.collider->system_ = nullptr;
    }
  for (Rigidbody* b : bodies_) b->registered_ = false;
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  // Systems run in the order added: physics-step tweens must move things before the trigger pass.
  (void)TweenSystem::Of(world);
  return world.AddSystem<PhysicsSystem>(world);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) { layers_.SetIgnore(a, b, ignore); }

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return layers_.Ignores(a, b); }

// ---- registry ----------------------------------------------------------------------------------

void PhysicsSystem::Register(Collider& c) {
  if (c.slot_ >= 0) return;
  int slot;
  // One slot number indexes entries_, shapes_, states_ and inSweep_, so the four must grow
  // together; a freed slot already has its place in each.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
    shapes_.emplace_back();
    states_.emplace_back();
    inSweep_.push_back(0);
  }
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  e.collider = &c;
  // A fresh serial makes pairs recorded for the slot's previous holder, or for this collider's
  // earlier registration, fail Live.
  e.serial = nextSerial_++;
  e.instanceId = c.GetInstanceID();
  e.body = BodyOf(c);
  c.slot_ = slot;
  c.serial_ = e.serial;
  c.system_ = this;
  states_[static_cast<std::size_t>(slot)].moved = true;
  // Version 0 stands for no shape built, which makes the next pass build one instead of keeping
  // what the slot's last holder left.
  states_[static_cast<std::size_t>(slot)].poseVersion = 0;
  ++liveColliders_;
  // A slot freed and reused between two passes is still listed in sweep_; listing it twice would
  // produce its pairs twice.
  if (!inSweep_[static_cast<std::size_t>(slot)]) {
    inSweep_[static_cast<std::size_t>(slot)] = 1;
    sweep_.push_back(slot);
  }
}

// Clears only the entry. The slot stays in sweep_ and its pairs in pairs_ until the next
// TriggerPass drops them, so this can be called from a handler while events are going out.
void PhysicsSystem::Unregister(Collider& c) {
  if (c.slot_ < 0 || c.system_ != this) return;
  entries_[static_cast<std::size_t>(c.slot_)] = Entry{};
  freeSlots_.push_back(c.slot_);
  c.slot_ = -1;
  --liveColliders_;
}

void PhysicsSystem::AddBody(Rigidbody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  bodies_.push_back(&b);
  RefreshBodies();
}

void PhysicsSystem::RemoveBody(Rigidbody& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  RefreshBodies();
}

// Colliders cache their body in the entry, so a body joining or leaving means looking it up again.
// Setting allMoved_ sends old pairs back through the same-body test rather than carrying them
// over.
void PhysicsSystem::RefreshBodies() {
  for (Entry& e : entries_)
    if (e.collider) e.body = BodyOf(*e.collider);
  allMoved_ = true;
}

namespace {
// Compares the fields a shape of that kind uses (the others may hold anything).
bool SameShape(const WorldShape& a, const WorldShape& b) {
  // The comparison is exact, with no tolerance: the smallest change of a used field counts as
  // movement.
  if (a.kind != b.kind || a.empty != b.empty || !(a.aabbMin == b.aabbMin) || !(a.aabbMax == b.aabbMax)) return false;
  switch (a.kind) {
    case detail::ShapeKind::Box:
      return a.center == b.center && a.axes[0] == b.axes[0] && a.axes[1] == b.axes[1] && a.axes[2] == b.axes[2] &&
             a.half == b.half;
    case detail::ShapeKind::Sphere: return a.center == b.center && a.radius == b.radius;
    case detail::ShapeKind::Capsule: return a.p0 == b.p0 && a.p1 == b.p1 && a.radius == b.radius;
  }
  return false;
}
}  // namespace

// True while both slots still hold the registrations the pair was made from. If slot 4 had serial
// 9 in the pair and now holds serial 17, the pair is dead although the slot is occupied.
bool PhysicsSystem::Live(const Pair& p) const {
  const Entry& a = entries_[static_cast<std::size_t>(p.a)];
  const Entry& b = entries_[static_cast<std::size_t>(p.b)];
  return a.collider && b.collider && a.serial == p.serialA && b.serial == p.serialB;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(World& world) {
  // Bodies go first so that the trigger pass sees where they ended up after being pushed out of
  // solid colliders.
  StepBodies(world.Time().fixedDeltaTime);
  TriggerPass();
}

void PhysicsSystem::StepBodies(float dt) {
  const std::size_t n = bodies_.size();
  // Bodies added during the loop wait for the next step, and checking the size again keeps k in
  // range if some are removed.
  for (std::size_t k = 0; k < n && k < bodies_.size(); ++k) {
    Rigidbody* b = bodies_[k];
    try {
      b->Step(*this, dt);
    } catch (const std::exception& e) {
      world_.GetLog().Exception(std::string("Exception in a rigid body step: ") + e.what());
    }
  }
}

// Handlers run only after all shapes, flags and pair lists are settled, so what they change is
// picked up by the next pass and cannot disturb this one's results.
void PhysicsSystem::TriggerPass() {
  // Changed ignored pairs (by code or settings) test every pair afresh.
  if (layers_.Version() != layersVersion_) {
    layersVersion_ = layers_.Version();
    allMoved_ = true;
  }
  // Shapes of every collider in physics; drop the slots that left since the last step. A collider
  // whose shape, trigger flag and layer are as at the last step has not "moved"; its shape is
  // built again only when its world pose or its own settings changed.
  std::size_t w = 0;
  WorldShape fresh;
  for (std::size_t k = 0; k < sweep_.size(); ++k) {
    const int slot = sweep_[k];
    const auto us = static_cast<std::size_t>(slot);
    const Entry& e = entries_[us];
    if (!e.collider) {
      // Clearing the flag lets Register list the slot again when it is reused.
      inSweep_[us] = 0;
      continue;
    }
    SlotState& st = states_[us];
    const Collider& c = *e.collider;
    const std::uint32_t pose = c.GetTransform().WorldVersion();
    bool reshaped = false;
    // The pose version covers changes of the transform and the shape version those of the
    // collider's own settings; when both match, the stored shape still holds.
    if (st.poseVersion != pose || st.shapeVersion != c.shapeVersion_) {
      c.BuildShape(fresh);
      // Must compare before the stored shape is overwritten. A new version that yields the same
      // shape does not count as movement.
      reshaped = !SameShape(fresh, shapes_[us]);
      shapes_[us] = fresh;
      st.poseVersion = pose;
      st.shapeVersion = c.shapeVersion_;
    }
    const bool trigger = c.isTrigger_;
    const int layer = c.GetGameObject().Layer();
    // Or-ing in the old flag keeps the mark that Register set since the last pass; it is cleared
    // only after the sweep.
    st.moved = st.moved || allMoved_ || trigger != st.trigger || layer != st.layer || reshaped;
    st.trigger = trigger;
    st.layer = layer;
    // Compacts the list in place; w never passes k, and the kept slots stay in their old order,
    // which keeps the sort below short.
    sweep_[w++] = slot;
  }
  sweep_.resize(w);
  // The flag has now been folded into each slot's moved, so a handler that sets it again later in
  // this pass affects the next one.
  allMoved_ = false;
  // Nearly sorted from the last step: insertion sort by lower x.
  for (std::size_t k = 1; k < sweep_.size(); ++k) {
    const int slot = sweep_[k];
    const float x = shapes_[static_cast<std::size_t>(slot)].aabbMin.x;
    std::size_t j = k;
    // Shifts larger values right until x fits: for 1, 4, 3 only the 4 moves. Equal values stay in
    // their order.
    while (j > 0 && shapes_[static_cast<std::size_t>(sweep_[j - 1])].aabbMin.x > x) {
      sweep_[j] = sweep_[j - 1];
      --j;
    }
    sweep_[j] = slot;
  }
  const std::size_t n = sweep_.size();
  sweepMinX_.resize(n);
  sweepMaxX_.resize(n);
  sweepMoved_.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto us = static_cast<std::size_t>(sweep_[k]);
    sweepMinX_[k] = shapes_[us].aabbMin.x;
    // An upper bound of minus infinity ends the inner loop at once for an empty shape in the outer
    // position; in the inner position the empty test skips it.
    sweepMaxX_[k] = shapes_[us].empty ? -std::numeric_limits<float>::infinity() : shapes_[us].aabbMax.x;
    sweepMoved_[k] = states_[us].moved ? 1 : 0;
  }

  // Pairs of two unmoved colliders overlap as they did.
  current_.clear();
  for (const Pair& p : pairs_) {
    if (!Live(p)) continue;
    // Pairs with a moved collider are left for the sweep to find again. The sweep skips pairs of
    // two unmoved ones, so no pair is added by both.
    if (!states_[static_cast<std::size_t>(p.a)].moved && !states_[static_cast<std::size_t>(p.b)].moved)
      current_.push_back(p);
  }
  // Sweep the rest: overlapping pairs with a trigger in them.
  const float* minX = sweepMinX_.data();
  const char* moved = sweepMoved_.data();
  const int* order = sweep_.data();
  for (std::size_t i = 0; i < n; ++i) {
    const float maxX = sweepMaxX_[i];
    const bool movedA = moved[i] != 0;
    const int sa = order[i];
    // Since lower bounds ascend, the first box that begins beyond maxX ends the search. A box from
    // 0 to 2 is tested against those starting at 1 and 2, but not against one at 5 or any after
    // it.
    for (std::size_t j = i + 1; j < n && minX[j] <= maxX; ++j) {
      if (!movedA && !moved[j]) continue;
      const int sb = order[j];
      const WorldShape& a = shapes_[static_cast<std::size_t>(sa)];
      const WorldShape& b = shapes_[static_cast<std::size_t>(sb)];
      // The tests run from cheap to costly, with the exact shape overlap last.
      if (b.empty || !detail::AabbOverlap(a, b)) continue;
      const Entry& ea = entries_[static_cast<std::size_t>(sa)];
      const Entry& eb = entries_[static_cast<std::size_t>(sb)];
      if (!ea.collider->isTrigger_ && !eb.collider->isTrigger_) continue;
      if (ea.body == eb.body) continue;
      if (!LayersTouch(states_[static_cast<std::size_t>(sa)].layer, states_[static_cast<std::size_t>(sb)].layer))
        continue;
      if (!detail::Overlap(a, b)) continue;
      Pair p;
      // Ordering by instance id gives a pair the same key whichever collider comes first in the
      // sweep.
      if (ea.instanceId < eb.instanceId) {
        p = {PairKey(ea.instanceId, eb.instanceId), sa, sb, ea.serial, eb.serial};
      } else {
        p = {PairKey(eb.instanceId, ea.instanceId), sb, sa, eb.serial, ea.serial};
      }
      current_.push_back(p);
    }
  }
  // Reset before handlers run, so a collider they register keeps its moved mark for the next pass.
  for (const int slot : sweep_) states_[static_cast<std::size_t>(slot)].moved = false;
  // Carried and swept pairs are mixed here, and the merge below needs ascending keys on both
  // sides; pairs_ has them because it was current_ in the last pass.
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

  // Compare with the last step: exits, enters and stays, each in pair order.
  exits_.clear();
  enters_.clear();
  stays_.clear();
  std::size_t p = 0, c = 0;
  while (p < pairs_.size() || c < current_.size()) {
    // Merges two sorted lists. With old keys 5, 9 and new keys 9, 12, key 5 exits, 9 stays if its
    // serials match, and 12 enters.
    if (c == current_.size() || (p < pairs_.size() && pairs_[p].key < current_[c].key)) {
      if (Live(pairs_[p])) exits_.push_back(pairs_[p]);  // gone from physics: dropped silently
      ++p;
    } else if (p == pairs_.size() || current_[c].key < pairs_[p].key) {
      enters_.push_back(current_[c++]);
    } else {
      const Pair& before = pairs_[p++];
      const Pair& now = current_[c++];
      if (before.serialA == now.serialA && before.serialB == now.serialB) {
        stays_.push_back(now);
      } else {
        enters_.push_back(now);  // one of them left physics and came back
      }
    }
  }
  // The new pairs become the baseline before any handler runs, so OverlappingPairCount already
  // gives this step's count there; the old list's storage is reused.
  pairs_.swap(current_);
  for (const Pair& x : exits_) Deliver(x, Event::Exit);
  for (const Pair& x : enters_) Deliver(x, Event::Enter);
  for (const Pair& x : stays_) Deliver(x, Event::Stay);
}

void PhysicsSystem::Deliver(const Pair& p, Event e) {
  for (int side = 0; side < 2; ++side) {
    // The first side's handlers may have unregistered either collider, so the pair is checked
    // again here and before each component.
    if (!Live(p)) return;
    Collider* self = entries_[static_cast<std::size_t>(side == 0 ? p.a : p.b)].collider;
    Collider* other = entries_[static_cast<std::size_t>(side == 0 ? p.b : p.a)].collider;
    GameObject& go = self->GetGameObject();
    // Skips only this side; the other collider's object can still get its event.
    if (!go.ActiveInHierarchy()) continue;
    const auto& components = go.Components();
    // Goes by index and reads the size each turn because a handler may add components, which could
    // invalidate iterators.
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (!Live(p)) return;
      Component* comp = components[k].get();
      if (!comp->IsAlive()) continue;
      try {
        switch (e) {
          case Event::Exit: comp->OnTriggerExit(*other); break;
          case Event::Enter: comp->OnTriggerEnter(*other); break;
          case Event::Stay: comp->OnTriggerStay(*other); break;
        }
      } catch (const std::exception& ex) {
        world_.GetLog().Exception(std::string("Exception in a trigger handler of '") + go.Name() + "': " + ex.what());
      } catch (...) {
        world_.GetLog().Exception("Exception in a trigger handler of '" + go.Name() + "'");
      }
    }
  }
}

// ---- queries -----------------------------------------------------------------------------------

template <class Fn>
void PhysicsSystem::ForCandidates(const Bounds* bounds, std::int32_t layerMask, QueryTriggers triggers, Fn&& fn) const {
  // Visits entries in slot order, which is not id order, so callers that promise an order sort or
  // break ties themselves. Only world boxes are compared with the bounds, and boxes that just
  // touch pass.
  for (const Entry& e : entries_) {
    if (!e.collider) continue;
    const Collider& c = *e.collider;
    if (triggers == QueryTriggers::Ignore && c.isTrigger_) continue;
    if (!Layers::InMask(c.GetGameObject().Layer(), layerMask)) continue;
    WorldShape s;
    c.BuildShape(s);
    if (s.empty) continue;
    if (bounds) {
      const Vector3 lo = bounds->Min(), hi = bounds->Max();
      if (s.aabbMin.x > hi.x || s.aabbMax.x < lo.x || s.aabbMin.y > hi.y || s.aabbMax.y < lo.y || s.aabbMin.z > hi.z ||
          s.aabbMax.z < lo.z)
        continue;
    }
    fn(e, s);
  }
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                 std::int32_t layerMask, QueryTriggers triggers) const {
  const Vector3 d = direction.Normalized();
  // A unit direction has squared length 1, so a value under a half means there was no usable
  // direction. The negated comparison also rejects a NaN distance.
  if (d.SqrMagnitude() < 0.5f || !(maxDistance >= 0)) return std::nullopt;
  const Vector3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  std::optional<RaycastHit> best;
  int bestId = 0;
  ForCandidates(nullptr, layerMask, triggers, [&](const Entry& e, const WorldShape& s) {
    // The reach shrinks to the best hit so far, so farther colliders fail the cheap box test
    // before the exact one.
    const float reach = best ? best->distance : maxDistance;
    if (!RayHitsBox(origin, inv, reach, s.aabbMin, s.aabbMax)) return;
    float t;
    Vector3 n;
    if (!detail::Raycast(s, origin, d, reach, t, n)) return;
    // Makes the result independent of slot order: of two hits at distance 5 with ids 8 and 3, id 3
    // wins whichever is visited first.
    if (best && (t > best->distance || (t == best->distance && e.instanceId > bestId))) return;
    best = RaycastHit{e.collider, origin + d * t, n, t};
    bestId = e.instanceId;
  });
  return best;
}

namespace {
// Keeps the lowest ids when a result buffer is too small.
int Collect(std::vector<std::pair<int, Collider*>>& found, std::span<Collider*> results) {
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  // Elements of results past the returned count are left untouched. A count equal to the buffer's
  // size may mean that more were found.
  const std::size_t n = std::min(found.size(), results.size());
  for (std::size_t k = 0; k < n; ++k) results[k] = found[k].second;
  return static_cast<int>(n);
}
}  // namespace

int PhysicsSystem::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, std::int32_t layerMask,
                                 QueryTriggers triggers) const {
  WorldShape probe;
  probe.kind = detail::ShapeKind::Sphere;
  probe.center = center;
  probe.radius = std::fabs(radius);
  detail::ComputeAabb(probe);
  const Bounds area = Bounds::FromMinMax(probe.aabbMin, probe.aabbMax);
  std::vector<std::pair<int, Collider*>> found;
  ForCandidates(&area, layerMask, triggers, [&](const Entry& e, const WorldShape& s) {
    // The candidates only share the probe's bounding box, so the exact overlap decides.
    if (detail::Overlap(probe, s)) found.emplace_back(e.instanceId, e.collider);
  });
  return Collect(found, results);
}

int PhysicsSystem::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
                              std::int32_t layerMask, QueryTriggers triggers) const {
  const WorldShape probe = BoxShape(center, halfExtents, orientation);
  const Bounds area = Bounds::FromMinMax(probe.aabbMin, probe.aabbMax);
  std::vector<std::pair<int, Collider*>> found;
  ForCandidates(&area, layerMask, triggers, [&](const Entry& e, const WorldShape& s) {
    if (detail::Overlap(probe, s)) found.emplace_back(e.instanceId, e.collider);
  });
  return Collect(found, results);
}

bool PhysicsSystem::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::int32_t layerMask,
                             QueryTriggers triggers) const {
  const WorldShape probe = BoxShape(center, halfExtents, orientation);
  const Bounds area = Bounds::FromMinMax(probe.aabbMin, probe.aabbMax);
  bool hit = false;
  ForCandidates(&area, layerMask, triggers, [&](const Entry&, const WorldShape& s) {
    // ForCandidates cannot stop early; once something is hit, this only spares the remaining exact
    // tests.
    if (!hit && detail::Overlap(probe, s)) hit = true;
  });
  return hit;
}

std::vector<Collider*> PhysicsSystem::CollidersInBounds(const Bounds& bounds, std::int32_t layerMask,
                                                        QueryTriggers triggers) const {
  // Applies no exact shape test, so a collider can be listed whose box touches the bounds while
  // its shape does not. Rigidbody::Step uses this to gather candidates and tests them itself.
  std::vector<std::pair<int, Collider*>> found;
  ForCandidates(&bounds, layerMask, triggers,
                [&](const Entry& e, const WorldShape&) { found.emplace_back(e.instanceId, e.collider); });
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

// Uses neither the registry nor layer and trigger filters: the shape is built from the collider as
// it stands, whether or not it is registered.
bool PhysicsSystem::Touches(const Collider& collider, Vector3 center, Vector3 halfExtents, Quaternion orientation) {
  WorldShape s;
  collider.BuildShape(s);
  return detail::Overlap(BoxShape(center, halfExtents, orientation), s);
}

}  // namespace engine
