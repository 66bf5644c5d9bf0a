// Hands out inactive copies of pooled templates and takes them back; copies are kept for the whole run.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "foundation/pool/ObjectName.h"
#include "foundation/pool/ObjectPoolItem.h"

namespace airport {

/// One manager lives in the main scene; a second one destroys its own object when created. A copy
/// is free when its own active flag is off, wherever it sits; returned copies sit inactive under the
/// manager's object. The first item of a kind is used, later ones are ignored. Main thread only.
///
/// Spawning searches one kind's list for the first free copy; once warmed up it allocates nothing.
/// Spawn results are valid within the call; hold them across frames by engine::Handle.
class ObjectPoolManager final : public engine::Component {
  ENGINE_COMPONENT(ObjectPoolManager, "ObjectPoolManager")

 public:
  /// The bound manager; null before one is created or after it is gone.
  [[nodiscard]] static ObjectPoolManager* Instance() { return _instance.Get(); }

  /// A free copy of `objectName`, made when none is free: under `parent` when it is live (keeping
  /// its world placement), at `objectPosition` (local to its parent when `isLocalPos`, else world)
  /// with world rotation `objectRotation`, activated. Null (and an error line) when the kind has
  /// no item or its template is missing.
  engine::GameObject* SpawnObject(ObjectName objectName, engine::Vector3 objectPosition,
                                  engine::Quaternion objectRotation, engine::Transform* parent = nullptr,
                                  bool isLocalPos = false);
  /// Under `parent`, at its world position and rotation; at the origin when `parent` is null.
  engine::GameObject* SpawnObject(ObjectName objectName, engine::Transform* parent);
  /// At the world origin with no rotation, keeping its current parent.
  engine::GameObject* SpawnObject(ObjectName objectName);

  /// Puts any object under the manager (keeping its world placement) and deactivates it. An
  /// object not made by the pool is never handed out.
  void ReturnToPool(engine::GameObject* poolGo);
  /// Deactivates every live copy of every kind and puts it under the manager (level disposal).
  void DeSpawnAllPooledObjects();
  /// Drops the destroyed copies from every list (after a level that held copies is gone).
  void ClearMissingObjectsInPool();
  /// Makes AmountToPool inactive copies of every item under the manager.
  void CreatePool();

  /// The configured items; their lists grow as copies are made.
  [[nodiscard]] const std::vector<ObjectPoolItem>& Items() const { return _objectPoolItems; }
  /// Replaces the items (code-made pools); content sets them through the fields.
  void SetItems(std::vector<ObjectPoolItem> items) { _objectPoolItems = std::move(items); }

  /// Kinds without a usable item (no item, or no template), in kind order. Logged once at creation.
  [[nodiscard]] std::vector<ObjectName> MissingKinds() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  /// Every kind the game spawns has an item with a template; the effects nothing returns (poof,
  /// slap and money particles) switch themselves off when played, so their copies are reused.
  void CheckContent(engine::ContentCheck& check) const override;

 private:
  [[nodiscard]] ObjectPoolItem* FindItem(ObjectName objectName);
  [[nodiscard]] engine::GameObject* GetPooledObject(ObjectName objectName);
  engine::GameObject& MakeCopy(ObjectPoolItem& item, engine::GameObject& objectToPool);

  static inline engine::Handle<ObjectPoolManager> _instance;
  std::vector<ObjectPoolItem> _objectPoolItems;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() { _instance = nullptr; }

  ENGINE_STATIC_RESET(ObjectPoolManager, ResetStatics);
};

}  // namespace airport
