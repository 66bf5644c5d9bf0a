/*
 * Owns game objects with their components and drives them through creation, activation, frames and
 * destruction. Components on active objects get Awake and OnEnable at once, or when the outermost
 * construction batch closes, and then wait in pendingStart_ for a start pass, which adds them to
 * the phase lists that Step runs. Destroy queues its target; a destroy point runs the handlers,
 * moves the dead to graveyards and frees them after the phase lists have dropped them. Handlers
 * can change the world during these walks, so many loops work on copies, indices or handles.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <random>
#include <unordered_map>

namespace engine {
namespace {

World* g_current = nullptr;

// Packs the execution order above a 40-bit sequence number, so one integer comparison sorts by
// order first and by creation second. Adding 2^22 makes the clamped order non-negative: order -1
// becomes 4194303 and sorts before order 0, which becomes 4194304, whatever their sequence
// numbers.
std::uint64_t OrderKey(int executionOrder, std::uint64_t seq) {
  const std::int64_t clamped = std::clamp<std::int64_t>(executionOrder, -(1 << 22), (1 << 22));
  return (static_cast<std::uint64_t>(clamped + (1 << 22)) << 40) | (seq & ((std::uint64_t{1} << 40) - 1));
}

// Rewrites references that point into a copied tree so they point at the copy.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void Bool(std::string_view, bool&) override {}
  void Int(std::string_view, std::int32_t&) override {}
  void Int64(std::string_view, std::int64_t&) override {}
  void Float(std::string_view, float&) override {}
  void Double(std::string_view, double&) override {}
  void String(std::string_view, std::string&) override {}
  void Vec2(std::string_view, Vector2&) override {}
  void Vec3(std::string_view, Vector3&) override {}
  void Quat(std::string_view, Quaternion&) override {}
  void Colour(std::string_view, Color&) override {}
  // A target missing from the map lies outside the copied tree, so the copy goes on sharing it
  // with the original.
  void Reference(std::string_view, HandleBase& ref, const RefType&) override {
    auto it = map_.find(ref.RawPointer());
    if (it != map_.end()) ref.Reset(it->second);
  }
  bool BeginList(std::string_view, std::size_t&) override { return true; }
  void EndList() override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};

// Collects the live objects that serialised fields point at.
class ReferenceCollector final : public FieldVisitor {
 public:
  explicit ReferenceCollector(std::vector<Object*>& out) : out_(out) {}
  void Bool(std::string_view, bool&) override {}
  void Int(std::string_view, std::int32_t&) override {}
  void Int64(std::string_view, std::int64_t&) override {}
  void Float(std::string_view, float&) override {}
  void Double(std::string_view, double&) override {}
  void String(std::string_view, std::string&) override {}
  void Vec2(std::string_view, Vector2&) override {}
  void Vec3(std::string_view, Vector3&) override {}
  void Quat(std::string_view, Quaternion&) override {}
  void Colour(std::string_view, Color&) override {}
  void Reference(std::string_view, HandleBase& ref, const RefType&) override {
    // Empty references and those to dead objects are passed over.
    if (Object* target = ref.RawGet()) out_.push_back(target);
  }
  bool BeginList(std::string_view, std::size_t&) override { return true; }
  void EndList() override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}

 private:
  std::vector<Object*>& out_;
};

}  // namespace

// One entry of the load queue. The pointers tell the kind: resource set means a resource load, op
// set an asynchronous scene load, neither a plain LoadScene made during a frame.
struct World::PendingLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> op;         // null for a deferred plain LoadScene
  std::shared_ptr<ResourceRequest> resource;  // set for a resource load
  int framesLeft = 0;
  int totalFrames = 0;
};

World* World::Current() { return g_current; }

// Gives the life token of the current world, or one that lasts for the whole process when there is
// none, so the result always refers to a token.
LifeRef World::CurrentOwner() {
  if (g_current != nullptr) return LifeRef{g_current->life_};
  static const std::shared_ptr<ObjectLife> process = std::make_shared<ObjectLife>();
  return LifeRef{process};
}

// A configured seed other than 0 is used as it is and makes the ids repeatable; 0 asks for 64 bits
// from the system's random device.
std::uint64_t World::GuidSeed(std::uint64_t configured) {
  if (configured != 0) return configured;
  std::random_device entropy;
  return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

World::World(WorldDef def)
    : def_(std::move(def)), random_(def_.randomSeed), guids_(GuidSeed(def_.guidSeed)), routines_(&log_) {
  time_.fixedDeltaTime = def_.fixedDeltaTime;
  time_.maximumDeltaTime = def_.maximumDeltaTime;
  wallClock_ = def_.wallClock ? std::move(def_.wallClock) : std::make_unique<SimulatedWallClock>();
  log_.SetEcho(def_.echoLog);
  // A scene's id is its index in scenes_, so entries are marked unloaded and stay in place. This
  // first one has id 0.
  scenes_.push_back(SceneInfo{0, "Untitled", {}, true});
  // Worlds can nest: the destructor hands the role of current world back to this one.
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  life_->alive = false;
  // Systems go first, while the objects they may refer to still exist.
  systems_.clear();
  // Objects go without handlers; handles to them read as none from here.
  for (auto& go : objects_) {
    go->life_->alive = false;
    for (auto& c : go->components_) c->life_->alive = false;
  }
  if (g_current == this) g_current = previousCurrent_;
}

// Runs a handler and turns what it throws into a log entry, so one failing component does not stop
// the loop that called it or leave the world's bookkeeping half done.
template <class Fn>
void World::Guard(Component& c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log_.Exception(std::string(c.TypeName()) + "." + what + ": " + e.what());
  } catch (...) {
    log_.Exception(std::string(c.TypeName()) + "." + what + ": unknown exception");
  }
}

// ---- objects -------------------------------------------------------------------------------

GameObject& World::MakeObject(std::string name, Transform* parent, bool asTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  go.life_->instanceId = nextInstanceId_++;
  go.seq_ = nextSeq_++;
  // Everything made under a template is a template too, so none of its handlers run.
  go.template_ = asTemplate || (parent && parent->owner_->template_);
  // Remembers the slot in objects_ so that CollectDoomed can remove the object without a search.
  go.storageIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
    go.scene_ = parent->owner_->scene_;
  } else if (go.template_) {
    go.scene_ = -1;
  } else {
    // While ActivateScene runs the scene provider, parentless objects belong to the scene being
    // built; otherwise to the active scene.
    go.scene_ = buildingScene_ >= 0 ? buildingScene_ : activeScene_;
    AddToRoots(go);
  }
  if (go.template_) return go;
  if (batchDepth_ > 0) {
    // Activation is left to EndBatch, when the whole tree with its fields and pose is in place.
    go.inBatch_ = true;
    batchObjects_.emplace_back(&go);
  } else {
    go.activeInHierarchy_ = !parent || parent->owner_->activeInHierarchy_;
  }
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, true);
}

void World::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = &go;
  ref.life_->instanceId = nextInstanceId_++;
  // The sequence number grows with each attachment, so components with equal execution order run
  // in the order they were attached.
  ref.orderKey_ = OrderKey(ref.ExecutionOrder(), nextSeq_++);
  go.components_.push_back(std::move(c));
  if (go.template_) return;
  if (go.inBatch_) {
    batchComponents_.emplace_back(&ref);
    return;
  }
  // Outside a batch, Awake and OnEnable have already run when this function returns.
  if (go.activeInHierarchy_) AwakeAndEnable(ref);
}

// Brings a component to the enabled state as far as its flags allow. Awake needs an active object
// only, so it also runs on a disabled component; OnEnable needs the component enabled too. It can
// be called repeatedly, since awoken_ and enableCalled_ block a second run.
void World::AwakeAndEnable(Component& c) {
  GameObject& go = *c.owner_;
  if (!go.activeInHierarchy_ || !c.IsAlive()) return;
  if (!c.awoken_) {
    // Set before the handler, so that a handler that toggles activation does not enter Awake
    // again.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have deactivated the object (or disabled the component).
  if (!go.activeInHierarchy_ || !c.enabled_ || c.enableCalled_) return;
  c.enableCalled_ = true;
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
  QueueStart(c);
}

void World::QueueStart(Component& c) {
  // Start runs once in a component's life, and a component switched off and on before the start
  // pass is queued once.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.emplace_back(&c);
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  // Only the flag is recorded here: templates never activate, and EndBatch reads activeSelf_ for
  // objects in a batch.
  if (go.template_ || go.inBatch_ || !go.IsAlive()) return;
  const Transform* parent = go.transform_.parent_;
  // Under an inactive parent the object stays inactive; ActivateTree on the parent picks up the
  // flag later.
  const bool parentActive = !parent || parent->owner_->activeInHierarchy_;
  if (active && parentActive && !go.activeInHierarchy_) {
    ActivateTree(go);
  } else if (!active && go.activeInHierarchy_) {
    DeactivateTree(go);
  }
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  GameObject& go = *c.owner_;
  if (go.template_ || go.inBatch_ || !go.activeInHierarchy_) return;
  if (enabled) {
    AwakeAndEnable(c);
  } else if (c.enableCalled_) {
    // Cleared first, so OnDisable runs once for each OnEnable even if the handler changes the
    // flags again.
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::ActivateTree(GameObject& go) {
  go.activeInHierarchy_ = true;
  go.transform_.MarkChanged();
  // By index and with the size read each time, because Awake or OnEnable may add components to
  // this object.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    AwakeAndEnable(*go.components_[i]);
  }
  // A copy, because handlers may reparent children and so edit the list. The test in the loop
  // skips those that have moved away or are already active.
  const std::vector<Transform*> children = go.transform_.children_;
  for (Transform* t : children) {
    if (!go.activeInHierarchy_) return;
    GameObject& child = *t->owner_;
    if (child.transform_.parent_ == &go.transform_ && child.activeSelf_ && !child.activeInHierarchy_)
      ActivateTree(child);
  }
}

void World::DeactivateTree(GameObject& go) {
  // Cleared before the handlers, so OnDisable already sees the object as inactive.
  go.activeInHierarchy_ = false;
  go.transform_.MarkChanged();
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Coroutines stop on every component here, including those that were disabled and get no
    // OnDisable.
    c.StopAllCoroutines();
  }
  const std::vector<Transform*> children = go.transform_.children_;
  for (Transform* t : children) {
    GameObject& child = *t->owner_;
    if (child.transform_.parent_ == &go.transform_ && child.activeInHierarchy_) DeactivateTree(child);
  }
}

void World::Reparent(Transform& child, Transform* parent) {
  GameObject& go = *child.owner_;
  const bool wasActive = go.activeInHierarchy_;
  if (child.parent_) {
    auto& list = child.parent_->children_;
    list.erase(std::find(list.begin(), list.end(), &child));
  } else if (!go.template_) {
    // Finds the list through go.scene_, so it must come before the scene is rewritten below.
    RemoveFromRoots(go);
  }
  child.parent_ = parent;
  child.MarkChanged();
  const SceneId scene = parent ? parent->owner_->scene_ : (go.template_ ? -1 : go.scene_);
  // Scene membership is stored on each object, so the whole subtree has to follow the new parent.
  go.VisitTree(true, [&](const GameObject& o) {
    const_cast<GameObject&>(o).scene_ = scene;
    return true;
  });
  if (parent) {
    parent->children_.push_back(&child);
  } else if (!go.template_) {
    const SceneInfo* s = GetScene(go.scene_);
    if (!s || !s->isLoaded) go.scene_ = activeScene_;
    AddToRoots(go);
  }
  if (go.template_ || go.inBatch_) return;
  // Handlers run last, when links, roots and scene are settled. Moving an active object under an
  // inactive parent disables its tree, and the opposite move wakes it.
  const bool nowActive = go.activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
  if (nowActive && !wasActive) {
    ActivateTree(go);
  } else if (!nowActive && wasActive) {
    DeactivateTree(go);
  }
}

SceneInfo& World::SceneRef(SceneId id) { return scenes_.at(static_cast<std::size_t>(id)); }

void World::AddToRoots(GameObject& go) {
  // Templates without a parent carry scene -1 and appear in no root list.
  if (go.scene_ < 0) return;
  SceneRef(go.scene_).roots.push_back(&go);
}

void World::RemoveFromRoots(GameObject& go) {
  if (go.scene_ < 0 || static_cast<std::size_t>(go.scene_) >= scenes_.size()) return;
  auto& roots = SceneRef(go.scene_).roots;
  auto it = std::find(roots.begin(), roots.end(), &go);
  if (it != roots.end()) roots.erase(it);
}

SceneId World::PersistentScene() {
  if (persistentScene_ < 0) {
    persistentScene_ = static_cast<SceneId>(scenes_.size());
    // Made on first use. Growing scenes_ can move its entries, so a SceneInfo pointer taken
    // earlier must not be used after this.
    scenes_.push_back(SceneInfo{persistentScene_, "DontDestroyOnLoad", {}, true});
  }
  return persistentScene_;
}

void World::DontDestroyOnLoad(GameObject& go) {
  if (go.template_ || go.transform_.parent_) return;  // only roots can be kept
  if (go.scene_ == PersistentScene()) return;
  // Must run while scene_ still names the old scene, whose list holds the object.
  RemoveFromRoots(go);
  const SceneId scene = PersistentScene();
  go.VisitTree(true, [&](const GameObject& o) {
    const_cast<GameObject&>(o).scene_ = scene;
    return true;
  });
  go.persistent_ = true;
  AddToRoots(go);
}

// ---- construction batches and copies -------------------------------------------------------

World::ConstructionBatch::ConstructionBatch(World& w) : world_(w) { ++world_.batchDepth_; }

World::ConstructionBatch::~ConstructionBatch() {
  // Only the outermost batch finishes construction, so nested ones merge into it.
  if (--world_.batchDepth_ == 0) world_.EndBatch();
}

void World::EndBatch() {
  // Taken out first, because Awake handlers may open batches of their own that fill the members
  // again.
  std::vector<Handle<GameObject>> objects = std::move(batchObjects_);
  std::vector<Handle<Component>> components = std::move(batchComponents_);
  batchObjects_.clear();
  batchComponents_.clear();
  // Cleared on all objects before any handler runs, so a handler that activates or reparents one
  // of them takes effect at once.
  for (auto& h : objects)
    if (GameObject* go = h.Get()) go->inBatch_ = false;
  // Parents are made before their children, so one pass in creation order settles activation.
  for (auto& h : objects) {
    GameObject* go = h.Get();
    if (!go) continue;
    const Transform* parent = go->transform_.parent_;
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
  }
  std::vector<Component*> live;
  live.reserve(components.size());
  for (auto& h : components)
    if (Component* c = h.Get()) live.push_back(c);
  // Every component of the batch gets this call before the first Awake, so Awake can count on its
  // neighbours having finished it.
  for (Component* c : live) Guard(*c, "OnAfterDeserialize", [&] { c->OnAfterDeserialize(); });
  std::stable_sort(live.begin(), live.end(),
                   [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
  // Back to handles, since an Awake may end the life of a component further down the list.
  std::vector<Handle<Component>> ordered(live.begin(), live.end());
  for (auto& h : ordered)
    if (Component* c = h.Get()) AwakeAndEnable(*c);
}

GameObject& World::CloneTree(const GameObject& original, Transform* parent, bool asTemplate) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  auto clone = [&](auto& self, const GameObject& src, Transform* into) -> GameObject& {
    GameObject& dst = MakeObject(src.name_, into, asTemplate || (into && into->owner_->template_));
    dst.activeSelf_ = src.activeSelf_;
    dst.layer_ = src.layer_;
    // Written without MarkChanged: a new transform starts dirty and nothing has read its world
    // pose yet.
    dst.transform_.localPosition_ = src.transform_.localPosition_;
    dst.transform_.localRotation_ = src.transform_.localRotation_;
    dst.transform_.localScale_ = src.transform_.localScale_;
    map[&src] = &dst;
    for (const auto& c : src.components_) {
      if (!c->IsAlive()) continue;
      std::unique_ptr<Component> copy = c->Clone();
      map[c.get()] = copy.get();
      copies.push_back(copy.get());
      AttachComponent(dst, std::move(copy));
    }
    for (const Transform* child : src.transform_.children_) self(self, *child->owner_, &dst.transform_);
    return dst;
  };
  GameObject& root = clone(clone, original, parent);
  // Runs after the whole tree is copied, because a field may point at an object copied later, such
  // as a parent's reference to its last child.
  RemapVisitor remap(map);
  for (Component* c : copies) c->VisitFields(remap);
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* result = nullptr;
  {
    // The inner scope closes the batch, so Awake and OnEnable have run before the return, unless a
    // caller holds a batch open.
    ConstructionBatch batch(*this);
    result = &CloneTree(original, parent, false);
  }
  return *result;
}

GameObject& World::InstantiateTemplate(const GameObject& original, Transform* parent) {
  return CloneTree(original, parent, true);
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* result = nullptr;
  {
    // Wraps the batch inside the inner Instantiate, so the pose is set before any Awake can read
    // it.
    ConstructionBatch batch(*this);
    GameObject& go = Instantiate(original, parent);
    go.transform_.SetPosition(position);
    go.transform_.SetRotation(rotation);
    result = &go;
  }
  return *result;
}

// ---- destroy --------------------------------------------------------------------------------

void World::Destroy(GameObject& go) {
  if (go.destroyQueued_ || !go.IsAlive()) return;
  // Marks the object as queued, so a second Destroy changes nothing. It stays alive and usable
  // until the next destroy point.
  go.destroyQueued_ = true;
  destroyQueue_.emplace_back(&go);
}

void World::Destroy(Component& c) {
  if (c.destroyQueued_ || !c.IsAlive()) return;
  c.destroyQueued_ = true;
  destroyQueue_.emplace_back(&c);
}

void World::DestroyPoint() {
  if (destroyQueue_.empty()) {
    if (unloadPending_) SweepResources();
    return;
  }
  // OnDisable and OnDestroy may queue further objects; the loop repeats until none are left, so
  // those go at the same point.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : queue) {
      Object* o = h.Get();
      // Empty when an earlier entry already took this one along, as with a child queued after its
      // parent.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else {
        DestroyComponentNow(static_cast<Component&>(*o));
      }
    }
  }
  FreeGraveyard();
  if (unloadPending_) SweepResources();
}

// Order matters: OnDisable for the tree, OnDestroy for the tree, unlinking, and only then the end
// of life. Handles within the tree therefore still resolve while its OnDestroy handlers run.
void World::DestroyNow(GameObject& go) {
  if (!go.IsAlive()) return;
  if (go.activeInHierarchy_) DeactivateTree(go);
  go.VisitTree(true, [&](const GameObject& o) {
    for (auto& c : o.components_) {
      c->StopAllCoroutines();
      // A component that never had Awake gets no OnDestroy.
      if (c->awoken_ && c->IsAlive()) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    return true;
  });
  if (go.transform_.parent_) {
    auto& list = go.transform_.parent_->children_;
    list.erase(std::find(list.begin(), list.end(), &go.transform_));
    go.transform_.parent_ = nullptr;
  } else if (!go.template_) {
    RemoveFromRoots(go);
  }
  CollectDoomed(go);
  phaseListsDirty_ = true;
}

void World::CollectDoomed(GameObject& go) {
  for (Transform* child : go.transform_.children_) CollectDoomed(*child->owner_);
  go.life_->alive = false;
  for (auto& c : go.components_) c->life_->alive = false;
  const std::size_t i = go.storageIndex_;
  graveyard_.push_back(std::move(objects_[i]));
  // Fills the gap with the last object: removing slot 1 of 5 puts the object from slot 4 there and
  // sets its index to 1. Creation order in objects_ is lost, which is why ordered walks sort by
  // key.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->storageIndex_ = i;
  }
  objects_.pop_back();
}

void World::DestroyComponentNow(Component& c) {
  if (!c.IsAlive()) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  c.StopAllCoroutines();
  if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.life_->alive = false;
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Moved and not freed, since the component's own handler may still be on the call stack.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  phaseListsDirty_ = true;
}

void World::FreeGraveyard() {
  // The phase lists hold plain pointers, so the dead must leave them before the memory is released
  // below.
  if (phaseListsDirty_) {
    auto dead = [](const Component* c) { return c == nullptr || !c->IsAlive(); };
    std::erase_if(update_, dead);
    std::erase_if(fixedUpdate_, dead);
    std::erase_if(lateUpdate_, dead);
    phaseListsDirty_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

// ---- scenes and resources ------------------------------------------------------------------

const SceneInfo* World::GetScene(SceneId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= scenes_.size()) return nullptr;
  return &scenes_[static_cast<std::size_t>(id)];
}

const SceneInfo* World::GetSceneByName(std::string_view name) const {
  // Each load adds an entry, so a name can occur several times; the first one still loaded wins.
  for (const SceneInfo& s : scenes_)
    if (s.isLoaded && s.name == name) return &s;
  return nullptr;
}

std::vector<SceneId> World::LoadedScenes() const {
  std::vector<SceneId> out;
  for (const SceneInfo& s : scenes_)
    if (s.isLoaded) out.push_back(s.id);
  return out;
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
  // During a frame the load waits for UpdateLoads, and true means only that it was queued. Outside
  // a frame the scene is built here and the result tells whether that worked.
  if (inFrame_) {
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    load->mode = mode;
    loads_.push_back(std::move(load));
    return true;
  }
  return ActivateScene(name, mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto load = std::make_unique<PendingLoad>();
  load->name = std::string(name);
  load->mode = mode;
  load->op = std::make_shared<AsyncOperation>();
  // At least one frame, which also keeps the progress division in UpdateLoads away from zero.
  load->framesLeft = load->totalFrames = std::max(1, def_.backgroundLoadFrames);
  auto op = load->op;
  loads_.push_back(std::move(load));
  return op;
}

bool World::ActivateScene(std::string_view name, LoadSceneMode mode) {
  if (!sceneProvider_) {
    log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene source is set");
    return false;
  }
  const auto id = static_cast<SceneId>(scenes_.size());
  scenes_.push_back(SceneInfo{id, std::string(name), {}, true});
  bool ok = false;
  {
    // Holds back the handlers of the new scene until this block ends. In Single mode the old
    // scenes are destroyed inside it, so their OnDestroy comes before the new scene's first Awake,
    // unless an outer batch delays that further.
    ConstructionBatch batch(*this);
    const SceneId previousBuilding = buildingScene_;
    buildingScene_ = id;
    try {
      ok = sceneProvider_(*this, name);
    } catch (const std::exception& e) {
      log_.Exception("Scene '" + std::string(name) + "' failed to load: " + e.what());
      ok = false;
    }
    buildingScene_ = previousBuilding;
    if (!ok) {
      // Nothing of a failed scene comes alive: drop what was built before any handler ran.
      const std::vector<GameObject*> roots = SceneRef(id).roots;
      // Walks a copy, because RemoveFromRoots shortens the scene's own list.
      for (GameObject* root : roots) {
        RemoveFromRoots(*root);
        CollectDoomed(*root);
      }
      SceneRef(id).isLoaded = false;
      log_.Error("Scene '" + std::string(name) + "' couldn't be loaded");
    } else {
      if (mode == LoadSceneMode::Single) {
        for (SceneInfo& s : scenes_) {
          // The persistent scene survives a Single load, which is what DontDestroyOnLoad relies
          // on.
          if (!s.isLoaded || s.id == id || s.id == persistentScene_) continue;
          const std::vector<GameObject*> roots = s.roots;
          for (GameObject* root : roots) DestroyNow(*root);
          s.isLoaded = false;
          s.roots.clear();
        }
        activeScene_ = id;
      }
    }
  }
  // After the batch has closed, since EndBatch still looks through handles to objects dropped by a
  // failed load.
  FreeGraveyard();
  return ok;
}

GameObject* World::LoadResource(std::string_view path) {
  if (auto it = resources_.find(path); it != resources_.end()) {
    // The handle reads empty once the cached object has been destroyed; the resource is then
    // loaded anew.
    if (GameObject* cached = it->second.Get()) return cached;
  }
  if (!resourceProvider_) return nullptr;
  GameObject* asset = nullptr;
  try {
    asset = resourceProvider_(*this, path);
  } catch (const std::exception& e) {
    log_.Exception("Resource '" + std::string(path) + "' failed to load: " + e.what());
  }
  // Failures are not cached, so the next request asks the provider again.
  if (asset) resources_[std::string(path)] = Handle<GameObject>(asset);
  return asset;
}

std::shared_ptr<ResourceRequest> World::LoadResourceAsync(std::string_view path) {
  auto load = std::make_unique<PendingLoad>();
  load->name = std::string(path);
  load->resource = std::make_shared<ResourceRequest>();
  // Finishes in the next UpdateLoads, so the request is not done when the caller receives it.
  load->framesLeft = load->totalFrames = 1;
  auto op = load->resource;
  loads_.push_back(std::move(load));
  return op;
}

void World::UnloadUnusedAssets() {
  // During a frame the sweep waits for the next destroy point, so objects destroyed just before
  // no longer hold their resources.
  if (inFrame_) {
    unloadPending_ = true;
    return;
  }
  SweepResources();
}

// A mark and sweep over the cached resources. References from live objects outside the cache start
// the marking, used resources pass it on, and the rest is destroyed. If a live object points at A
// and A at B, both stay; C and D that only point at each other go.
void World::SweepResources() {
  unloadPending_ = false;
  // Dead entries go first, because the code below dereferences each handle's object.
  std::erase_if(resources_, [](const auto& entry) { return entry.second.Get() == nullptr; });
  if (resources_.empty()) return;
  // Which cached resource each of its objects and components belongs to.
  std::vector<GameObject*> roots;
  std::unordered_map<const Object*, std::size_t> owner;
  for (const auto& [path, handle] : resources_) {
    GameObject* root = handle.Get();
    const std::size_t index = roots.size();
    roots.push_back(root);
    root->VisitTree(true, [&](const GameObject& go) {
      owner[&go] = index;
      for (const auto& c : go.components_) owner[c.get()] = index;
      return true;
    });
  }
  // Every object outside the cached resources (live ones, code-made templates) uses what its
  // fields point at, and a used resource uses what its own fields point at.
  std::vector<bool> used(roots.size(), false);
  std::vector<Object*> targets;
  ReferenceCollector collect(targets);
  for (const auto& go : objects_) {
    // Objects inside cached resources do not count as users here; otherwise a resource pointing at
    // itself would never be freed.
    if (!go->IsAlive() || owner.contains(go.get())) continue;
    for (const auto& c : go->components_)
      if (c->IsAlive()) c->VisitFields(collect);
  }
  while (!targets.empty()) {
    Object* target = targets.back();
    targets.pop_back();
    auto it = owner.find(target);
    if (it == owner.end() || used[it->second]) continue;
    // Set before its fields are visited, so each resource is scanned once and reference cycles
    // end.
    used[it->second] = true;
    roots[it->second]->VisitTree(true, [&](const GameObject& go) {
      for (const auto& c : go.components_)
        if (c->IsAlive()) c->VisitFields(collect);
      return true;
    });
  }
  bool freed = false;
  for (auto it = resources_.begin(); it != resources_.end();) {
    GameObject* root = it->second.Get();
    const std::size_t index = owner.at(root);
    if (used[index]) {
      ++it;
      continue;
    }
    DestroyNow(*root);
    freed = true;
    it = resources_.erase(it);
  }
  if (freed) FreeGraveyard();
}

void World::UpdateLoads() {
  if (loads_.empty()) return;
  // Taken out of the member, because scene activation runs handlers that may queue more loads;
  // those wait for the next call.
  std::vector<std::unique_ptr<PendingLoad>> current = std::move(loads_);
  loads_.clear();
  std::vector<std::unique_ptr<PendingLoad>> keep;
  for (auto& load : current) {
    if (load->resource) {
      if (--load->framesLeft > 0) {
        keep.push_back(std::move(load));
        continue;
      }
      load->resource->SetAsset(LoadResource(load->name));
      load->resource->MarkDone();
      continue;
    }
    if (!load->op) {
      ActivateScene(load->name, load->mode);
      continue;
    }
    if (load->framesLeft > 0) {
      --load->framesLeft;
      // With three frames the progress reads 0.3, 0.6 and 0.9, and the scene comes up on the
      // fourth call. The last tenth is left for the activation itself.
      load->op->SetProgress(0.9f * static_cast<float>(load->totalFrames - load->framesLeft) /
                            static_cast<float>(load->totalFrames));
      keep.push_back(std::move(load));
      continue;
    }
    load->op->SetProgress(0.9f);
    // Stays queued at 0.9 until the caller allows activation.
    if (!load->op->AllowSceneActivation()) {
      keep.push_back(std::move(load));
      continue;
    }
    ActivateScene(load->name, load->mode);
    load->op->MarkDone();
  }
  for (auto& k : keep) loads_.push_back(std::move(k));
  // Loads started by handlers during activation were appended to loads_ meanwhile; keep their order after ours.
}

// ---- the frame ------------------------------------------------------------------------------

void World::RunStartPass() {
  if (pendingStart_.empty()) return;
  // Components enabled by a Start handler land in the emptied member and wait for the next pass.
  std::vector<Handle<Component>> pending = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Component*> batch;
  batch.reserve(pending.size());
  for (auto& h : pending) {
    if (Component* c = h.Get()) {
      // Cleared even if Start is skipped below, so a component that is inactive now is queued
      // again by its next OnEnable.
      c->startQueued_ = false;
      batch.push_back(c);
    }
  }
  std::stable_sort(batch.begin(), batch.end(),
                   [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
  std::vector<Component*> started;
  for (Component* c : batch) {
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
    // Joins the frame phases once, after Start, so no Update comes before it. The start pass
    // precedes the phases in Step, so the first Update follows in the same frame.
    if (!c->inPhaseLists_) {
      c->inPhaseLists_ = true;
      started.push_back(c);
    }
  }
  if (started.empty()) return;
  auto byKey = [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; };
  std::sort(started.begin(), started.end(), byKey);
  for (auto* list : {&update_, &fixedUpdate_, &lateUpdate_}) {
    const auto mid = static_cast<std::ptrdiff_t>(list->size());
    list->insert(list->end(), started.begin(), started.end());
    // Both halves are sorted by key, so merging keeps the order RunPhase depends on without
    // sorting the full list again.
    std::inplace_merge(list->begin(), list->begin() + mid, list->end(), byKey);
  }
}

void World::RunPhase(std::vector<Component*>& list, std::uint8_t missingBit, void (Component::*handler)()) {
  bool removed = false;
  // The count is fixed at the start, so entries appended meanwhile would wait for the next run.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    Guard(*c, "frame handler", [&] { (c->*handler)(); });
    if (c->missingHandlers_ & missingBit) {
      // Emptied in place so that the indices stay valid during the loop; the slots are removed
      // afterwards. The component is no longer called in this phase.
      list[i] = nullptr;
      removed = true;
    }
  }
  if (removed) std::erase(list, nullptr);
}

void World::Post(std::function<void()> fn) {
  // Lets other threads hand work to the thread that runs Step.
  std::lock_guard<std::mutex> lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void World::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    // Swapped under the lock and run outside it, so a function may call Post without a deadlock.
    // What it posts runs in the next drain.
    work.swap(posted_);
  }
  for (auto& fn : work) {
    try {
      fn();
    } catch (const std::exception& e) {
      log_.Exception(std::string("Main-thread continuation: ") + e.what());
    }
  }
}

void World::RunSystems(void (EngineSystem::*hook)(World&)) {
  // By index: a hook may add a system; it joins from the next hook on.
  for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)(*this);
}

void World::Step(double realDeltaSeconds) {
  if (quit_) return;
  // While this is set, LoadScene and UnloadUnusedAssets wait for their place in the frame.
  inFrame_ = true;
  // 1. clocks
  ++time_.frameCount;
  const auto real = static_cast<float>(realDeltaSeconds);
  float scaled = real * time_.timeScale;
  // Limits scaled time only: 0.5 real seconds at scale 2 give 1.0, cut to 0.1 if that is the
  // maximum, while unscaled time still moves by 0.5.
  if (time_.maximumDeltaTime > 0 && scaled > time_.maximumDeltaTime) scaled = time_.maximumDeltaTime;
  time_.unscaledDeltaTime = real;
  time_.deltaTime = scaled;
  time_.time += scaled;
  time_.unscaledTime += realDeltaSeconds;
  wallClock_->Advance(realDeltaSeconds);
  routines_.SetClock({time_.time, time_.unscaledTime, time_.frameCount});
  // 2. start pass
  RunStartPass();
  // 3. physics steps
  if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
    physicsAccumulator_ += scaled;
    int steps = 0;
    // Runs as many fixed steps as the collected time covers: 0.05 seconds at 0.02 give two steps
    // and leave 0.01 for the next frame. The small tolerance keeps rounding from delaying a step
    // that is due.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < def_.maxPhysicsStepsPerFrame) {
      physicsAccumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      ++steps;
      RunPhase(fixedUpdate_, Component::kNoFixedUpdate, &Component::FixedUpdate);
      RunSystems(&EngineSystem::OnFixedStep);
      DestroyPoint();
    }
    // At the cap, the backlog is cut to one step, so slow frames do not pile up work. With a cap
    // of 5 and 0.3 seconds at 0.02, the 0.2 left over becomes 0.02.
    if (steps == def_.maxPhysicsStepsPerFrame)
      physicsAccumulator_ = std::min<double>(physicsAccumulator_, time_.fixedDeltaTime);
  }
  // 4. start-up focus, continuations, loads, input
  if (time_.frameCount == 1 && def_.focusAtStart) SendApplicationFocus(true);
  DrainPosted();
  // No phase list is being walked here, so activation may purge them. Components of the new scene
  // get Awake now, and their Start and first Update in the next frame.
  UpdateLoads();
  RunSystems(&EngineSystem::OnInput);
  // 5. Update
  RunPhase(update_, Component::kNoUpdate, &Component::Update);
  // 6. routines
  routines_.RunPass();
  // 7. tweens
  RunSystems(&EngineSystem::OnAfterRoutines);
  // 8. LateUpdate
  RunPhase(lateUpdate_, Component::kNoLateUpdate, &Component::LateUpdate);
  // 9. destroy point
  DestroyPoint();
  // 10. cameras
  RunSystems(&EngineSystem::OnCamera);
  // 11. end of frame
  routines_.RunEndOfFrame();
  // 12. destroy point
  DestroyPoint();
  inFrame_ = false;
}

// ---- application events --------------------------------------------------------------------

void World::ForEachComponentInOrder(const std::function<void(Component&)>& fn) {
  // Handlers called through fn can destroy or disable components further on, so the sorted
  // pointers become handles and each is checked again before its turn.
  std::vector<Handle<Component>> all;
  std::vector<Component*> raw;
  for (auto& go : objects_) {
    if (go->template_ || !go->activeInHierarchy_) continue;
    for (auto& c : go->components_)
      if (c->awoken_ && c->enabled_ && c->IsAlive()) raw.push_back(c.get());
  }
  std::stable_sort(raw.begin(), raw.end(),
                   [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
  all.reserve(raw.size());
  for (Component* c : raw) all.emplace_back(c);
  for (auto& h : all)
    if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) fn(*c);
}

void World::SendApplicationPause(bool paused) {
  ForEachComponentInOrder([&](Component& c) { Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachComponentInOrder(
      [&](Component& c) { Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void World::Quit() {
  if (quit_) return;
  ForEachComponentInOrder([&](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  try {
    // Raised after every OnApplicationQuit and before anything is destroyed, so listeners still
    // find the objects.
    LateQuit.Raise();
  } catch (const std::exception& e) {
    log_.Exception(std::string("Quit: ") + e.what());
  }
  quit_ = true;
  for (SceneInfo& s : scenes_) {
    // A copy, because DestroyNow removes each root from the scene's own list.
    const std::vector<GameObject*> roots = s.roots;
    for (GameObject* root : roots) DestroyNow(*root);
    s.roots.clear();
  }
  FreeGraveyard();
}

}  // namespace engine
