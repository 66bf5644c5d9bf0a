// The running game world: objects, scenes, resources, clocks, the frame loop and app events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
  SceneId id = 0;
  std::string name;
  std::vector<GameObject*> roots;
  bool isLoaded = false;
};

/// Builds the objects of a named scene into the world (inside a construction batch). Returns
/// false when there is no such scene.
using SceneProvider = std::function<bool(World&, std::string_view sceneName)>;
/// Returns the template at a resource path (made with CreateTemplate), or null when none.
using ResourceProvider = std::function<GameObject*(World&, std::string_view path)>;

/// Settings of a world; adjust the defaults.
struct WorldDef {
  float fixedDeltaTime = 0.02f;
  int maxPhysicsStepsPerFrame = 8;
  float maximumDeltaTime = 0;  ///< 0 = no clamp of the scaled delta
  std::uint64_t randomSeed = 12345;
  /// 0: seeded from the platform's entropy, so ids made in different runs differ.
  std::uint64_t guidSeed = 0;
  /// Frames a background load takes before it reports 0.9.
  int backgroundLoadFrames = 2;
  /// Null: a simulated wall clock that moves with the loop's real time.
  std::unique_ptr<WallClock> wallClock;
  bool echoLog = true;
  /// Sends focus(true) in the first frame, as platforms do right after start.
  bool focusAtStart = true;
  /// The headless stand-ins (animators, mesh animation players, haptics, the simulated SDKs) keep
  /// every call they get for tests to read. Off, they keep none: a game running for hours would
  /// pile them up.
  bool recordCalls = false;
};

/// The frame (Step), in this order:
///  1. clocks advance (scaled delta = real delta x time scale);
///  2. Start of the components that became active and enabled since the last start pass;
///  3. physics steps while the scaled accumulator holds a step (none at time scale 0): FixedUpdate,
///     then the systems' OnFixedStep, then a destroy point, per step;
///  4. in the first frame only, application focus(true); main-thread continuations (web replies,
///     SDK callbacks, finished loads, scene activation), then the systems' OnInput;
///  5. Update;  6. routines;  7. the systems' OnAfterRoutines (tweens);  8. LateUpdate;
///  9. destroy point;  10. the systems' OnCamera;  11. end-of-frame routines;  12. destroy point.
/// Handler passes run in execution order: ExecutionOrder(), then creation order.
class World {
 public:
  explicit World(WorldDef def = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that is running (the last one made and not yet gone); null when none.
  static World* Current();
  /// Liveness of the world itself: subscriptions owned by the world end when it goes.
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  /// Owner for subscriptions of code that lives as long as the running world but is no object
  /// (services, schedulers): the running world; with none running, the process (until the
  /// statics are reset).
  [[nodiscard]] static LifeRef CurrentOwner();

  // ---- objects ---------------------------------------------------------------------------
  /// A new active object at the root of the active scene, or under `parent`.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  /// An inert template object (no lifecycle, in no scene), for resources and code-made templates.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` (a template or a live object). References inside the copied tree are
  /// remapped to the copy; others are kept. Awake/OnEnable of the copy run inside the call.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// A deep copy that is itself an inert template (references remapped as for Instantiate).
  GameObject& InstantiateTemplate(const GameObject& original, Transform* parent = nullptr);
  /// Deferred to the next destroy point; until then the object stays live.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Keeps the object (a root) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// First object over the loaded scenes (in load order, each in hierarchy order), active ones
  /// unless asked; objects whose Awake has not run yet are found too.
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitScenes(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitScenes(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
  /// A 64-bit hash of the loaded scenes' state, in hierarchy order: each object's active flag
  /// and local position, rotation and scale, each component's type, enabled flag and serialised
  /// fields (floats by their bits, references by their target's place: an object or component of
  /// the scenes by its number in hierarchy order, any other by its root's resource path, or name,
  /// and its number in that tree). Two runs of one seeded scenario give the same digest in every
  /// build type, and equal trees give equal digests however many objects were made before them.
  /// Templates are left out.
  [[nodiscard]] std::uint64_t Digest() const;
  /// The same over the trees of `roots` in order, templates too: content as loaded, before anything ran.
  [[nodiscard]] std::uint64_t Digest(const std::vector<GameObject*>& roots) const;

  // ---- scenes and resources --------------------------------------------------------------
  void SetSceneProvider(SceneProvider provider) { sceneProvider_ = std::move(provider); }
  void SetResourceProvider(ResourceProvider provider) { resourceProvider_ = std::move(provider); }
  /// Loads at once outside a frame; during a frame, at the next frame's continuation phase.
  /// Single replaces every loaded scene (persistent objects stay). False: no such scene (logged).
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  [[nodiscard]] SceneId ActiveScene() const { return activeScene_; }
  [[nodiscard]] const SceneInfo* GetScene(SceneId id) const;
  [[nodiscard]] const SceneInfo* GetSceneByName(std::string_view name) const;
  /// Loaded scenes in load order (the persistent scene first, once used).
  [[nodiscard]] std::vector<SceneId> LoadedScenes() const;
  /// The template at `path`, loaded once and cached; null when none (logged by the provider).
  GameObject* LoadResource(std::string_view path);
  std::shared_ptr<ResourceRequest> LoadResourceAsync(std::string_view path);
  /// Frees the cached resources that no object outside them refers to (through its serialised
  /// fields, directly or through another resource in use); a later load builds them anew. Called
  /// during a frame, it runs at the next destroy point, after the objects destroyed before it.
  void UnloadUnusedAssets();

  /// Objects made inside a batch get no lifecycle until the outermost batch ends; then fields are
  /// finalised (OnAfterDeserialize) and Awake/OnEnable run for the active ones in execution order.
  class ConstructionBatch {
   public:
    explicit ConstructionBatch(World& w);
    ~ConstructionBatch();
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;

   private:
    World& world_;
  };

  // ---- time -------------------------------------------------------------------------------
  [[nodiscard]] const TimeState& Time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float step) { time_.fixedDeltaTime = step; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  void SetMaximumDeltaTime(float max) { time_.maximumDeltaTime = max; }
  [[nodiscard]] WallClock& Clock() { return *wallClock_; }
  [[nodiscard]] Random& Rng() { return random_; }
  [[nodiscard]] GuidGenerator& Guids() { return guids_; }
  [[nodiscard]] std::string NewGuid() { return guids_.NewGuid(); }
  [[nodiscard]] engine::Log& GetLog() { return log_; }
  [[nodiscard]] RoutineRunner& Routines() { return routines_; }
  /// Whether the stand-ins record their calls (WorldDef::recordCalls); from the next call on.
  [[nodiscard]] bool RecordsCalls() const { return def_.recordCalls; }
  void SetRecordCalls(bool on) { def_.recordCalls = on; }

  // ---- the frame --------------------------------------------------------------------------
  /// Runs one frame of `realDeltaSeconds` of real time.
  void Step(double realDeltaSeconds);
  [[nodiscard]] bool InFrame() const { return inFrame_; }
  /// Runs `fn` on the main thread in the next continuation phase. Safe from any thread.
  void Post(std::function<void()> fn);

  // ---- application events -----------------------------------------------------------------
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  /// Quit handlers of every component in execution order, then LateQuit, then every object goes.
  void Quit();
  /// Asks the main loop to quit after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
  [[nodiscard]] bool HasQuit() const { return quit_; }
  /// Raised by Quit after every component's quit handler (the last save pass listens here).
  Event<> LateQuit;

  // ---- systems ----------------------------------------------------------------------------
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systemIndex_[std::type_index(typeid(S))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  [[nodiscard]] S* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct PendingLoad;

  static std::uint64_t GuidSeed(std::uint64_t configured);
  GameObject& MakeObject(std::string name, Transform* parent, bool asTemplate);
  GameObject& CloneTree(const GameObject& original, Transform* parent, bool asTemplate);
  void AttachComponent(GameObject& go, std::unique_ptr<Component> c);
  void SetActive(GameObject& go, bool active);
  void SetEnabled(Component& c, bool enabled);
  void ActivateTree(GameObject& go);
  void DeactivateTree(GameObject& go);
  void AwakeAndEnable(Component& c);
  void QueueStart(Component& c);
  void Reparent(Transform& child, Transform* parent);
  void EndBatch();
  void RunStartPass();
  void RunPhase(std::vector<Component*>& list, std::uint8_t missingBit, void (Component::*handler)());
  void DestroyPoint();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void CollectDoomed(GameObject& go);
  void FreeGraveyard();
  void DrainPosted();
  void RunSystems(void (EngineSystem::*hook)(World&));
  void UpdateLoads();
  void SweepResources();
  bool ActivateScene(std::string_view name, LoadSceneMode mode);
  void ForEachComponentInOrder(const std::function<void(Component&)>& fn);
  template <class Fn>
  void Guard(Component& c, const char* what, Fn&& fn);
  void RemoveFromRoots(GameObject& go);
  void AddToRoots(GameObject& go);
  SceneInfo& SceneRef(SceneId id);
  [[nodiscard]] std::uint64_t DigestOf(const std::vector<const GameObject*>& roots) const;
  SceneId PersistentScene();

  template <class Fn>
  void VisitScenes(bool includeInactive, Fn&& fn) const {
    for (const SceneInfo& s : scenes_) {
      if (!s.isLoaded) continue;
      for (const GameObject* root : s.roots)
        if (!root->VisitTree(includeInactive, fn)) return;
    }
  }

  std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
  TimeState time_;
  WorldDef def_;
  std::unique_ptr<WallClock> wallClock_;
  Random random_;
  GuidGenerator guids_;
  engine::Log log_;
  RoutineRunner routines_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<SceneInfo> scenes_;
  SceneId activeScene_ = 0;
  SceneId persistentScene_ = -1;
  SceneId buildingScene_ = -1;
  SceneProvider sceneProvider_;
  ResourceProvider resourceProvider_;
  std::map<std::string, Handle<GameObject>, std::less<>> resources_;
  std::vector<std::unique_ptr<PendingLoad>> loads_;
  bool unloadPending_ = false;

  std::uint64_t nextSeq_ = 1;
  int nextInstanceId_ = 1;
  int batchDepth_ = 0;
  std::vector<Handle<Component>> batchComponents_;
  std::vector<Handle<GameObject>> batchObjects_;

  std::vector<Handle<Component>> pendingStart_;
  std::vector<Component*> update_, fixedUpdate_, lateUpdate_;
  std::vector<Component*> started_;  // started since the phase lists were merged
  bool phaseListsDirty_ = false;

  std::vector<Handle<Object>> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemIndex_;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
