/*
 * Keeps lists of reusable scene objects, one per configured kind, and serves spawns from them. A
 * spawn finds the kind's item, takes its first inactive copy or clones the template, then places
 * and activates it. No separate record of use is kept: the copy's own active flag is the whole
 * state, so deactivating a copy is what frees it. Lists hold weak handles, so a copy destroyed
 * elsewhere leaves a dead entry that lookups skip. Content problems are gathered by one search
 * shared by creation and the content check.
 */
#include "foundation/pool/ObjectPoolManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/World.h"

namespace airport {

void ObjectPoolManager::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_objectPoolItems", _objectPoolItems);
}

// Binds the first live manager as the instance. A duplicate leaves before binding, so it neither
// replaces the instance nor repeats the missing-kind errors.
void ObjectPoolManager::Awake() {
  if (ObjectPoolManager* bound = _instance.Get(); bound != nullptr && bound != this) {
    GetWorld().Destroy(GetGameObject());
    return;
  }
  _instance = this;
  // Callers expect an object from every spawn: a kind the content left out is a content error,
  // reported here once by name rather than at the first spawn deep in play.
  for (ObjectName kind : MissingKinds()) {
    GetWorld().GetLog().Error("ObjectPoolManager: no template for the pooled kind " + ToString(kind) +
                              "; spawning it will give nothing");
  }
}

namespace {

// Effects that no caller hands back: each copy has to switch itself off when it has played, or
// every spawn makes a new copy and the pool grows for as long as the game runs.
constexpr std::array kSelfDeactivatingKinds{ObjectName::PassengerPoofParticle, ObjectName::SlapParticle,
                                            ObjectName::RagdollPassengerMoneyParticle};

// Judges the component found on the template's root. Each condition is needed: an effect that
// loops never reaches its end, and one that ends without the Disable action leaves the copy
// active, which the pool reads as still in use.
bool SwitchesItselfOff(const engine::GameObject& objectToPool) {
  const auto* effect = objectToPool.GetComponent<engine::ParticleSystem>();
  return effect != nullptr && effect->IsEnabled() && effect->PlayOnAwake() && !effect->Loop() &&
         effect->StopAction() == engine::ParticleStopAction::Disable;
}

// Gives the size of one copy, which PreFillCount divides into the object limit.
std::size_t ObjectsIn(const engine::GameObject& root) {
  std::size_t n = 0;
  root.VisitTree(true, [&](const engine::GameObject&) {
    ++n;
    return true;
  });
  return n;
}

}  // namespace

void ObjectPoolManager::CheckContent(engine::ContentCheck& check) const {
  for (ObjectName kind : MissingKinds())
    check.Fail(*this, "a pool item with a template for every pooled kind", "no template for " + ToString(kind));
  // Goes through each item, including later ones of a repeated kind, because CreatePool pre-fills
  // those too.
  for (const ObjectPoolItem& item : _objectPoolItems) {
    const engine::GameObject* objectToPool = item.ObjectToPool();
    // Nothing to inspect without a template; MissingKinds has already reported the kind if this is
    // its first item.
    if (objectToPool == nullptr) continue;
    const bool selfDeactivating = std::find(kSelfDeactivatingKinds.begin(), kSelfDeactivatingKinds.end(),
                                            item.ObjectName()) != kSelfDeactivatingKinds.end();
    if (selfDeactivating && !SwitchesItselfOff(*objectToPool)) {
      check.Fail(*this, "a template that switches itself off when its effect ends for every kind nothing returns",
                 ToString(item.ObjectName()) +
                     ": the root has no enabled, non-looping particle effect that plays on enable with the stop "
                     "action Disable");
    }
    const std::size_t objects = ObjectsIn(*objectToPool);
    // The limit counts objects, not copies: 5000 copies of a 50-object template are cut to 100000
    // / 50 = 2000, and 2000 < 5000 fails the check.
    if (item.PreFillCount(objects) < item.AmountToPool()) {
      check.Fail(*this, "a pre-fill of at most " + std::to_string(ObjectPoolItem::kMaxPreFillObjects) + " objects",
                 ToString(item.ObjectName()) + ": " + std::to_string(item.AmountToPool()) + " copies of " +
                     std::to_string(objects) + " objects");
    }
  }
}

std::vector<ObjectName> ObjectPoolManager::MissingKinds() const {
  std::vector<ObjectName> missing;
  for (std::int32_t n = 0; n < kObjectNameCount; ++n) {
    const auto kind = static_cast<ObjectName>(n);
    // Stops at the first item of the kind, as FindItem does. A first item without a template
    // therefore makes the kind missing even when a later item has one.
    const auto it = std::find_if(_objectPoolItems.begin(), _objectPoolItems.end(),
                                 [kind](const ObjectPoolItem& item) { return item.ObjectName() == kind; });
    if (it == _objectPoolItems.end() || it->ObjectToPool() == nullptr) missing.push_back(kind);
  }
  return missing;
}

// The pointer leads into the item vector, so it must not be kept across SetItems.
ObjectPoolItem* ObjectPoolManager::FindItem(ObjectName objectName) {
  for (ObjectPoolItem& item : _objectPoolItems)
    if (item.ObjectName() == objectName) return &item;
  return nullptr;
}

// Switches the new copy off at once, so it counts as free until a spawn activates it. Appending
// can reallocate the list, so do not call this while iterating over PooledObjects.
engine::GameObject& ObjectPoolManager::MakeCopy(ObjectPoolItem& item, engine::GameObject& objectToPool) {
  engine::GameObject& copy = GetWorld().Instantiate(objectToPool, &GetTransform());
  copy.SetActive(false);
  item.PooledObjects.emplace_back(&copy);
  return copy;
}

// Does not reserve what it returns: the copy stays free until it is activated, so a second call
// before that would give the same one.
engine::GameObject* ObjectPoolManager::GetPooledObject(ObjectName objectName) {
  ObjectPoolItem* item = FindItem(objectName);
  engine::GameObject* objectToPool = item != nullptr ? item->ObjectToPool() : nullptr;
  if (objectToPool == nullptr) {
    GetWorld().GetLog().Error("GetPooledObject() method -->" + ToString(objectName) + " object name null");
    return nullptr;
  }
  // A copy destroyed with its level is skipped, not a failure: the kind can still be served.
  for (const auto& pooled : item->PooledObjects) {
    engine::GameObject* copy = pooled.Get();
    // Tests the copy's own flag rather than its state in the hierarchy; otherwise a copy in use
    // under a switched-off parent would be handed out twice.
    if (copy != nullptr && !copy->ActiveSelf()) return copy;
  }
  return &MakeCopy(*item, *objectToPool);
}

engine::GameObject* ObjectPoolManager::SpawnObject(ObjectName objectName, engine::Vector3 objectPosition,
                                                   engine::Quaternion objectRotation, engine::Transform* parent,
                                                   bool isLocalPos) {
  engine::GameObject* copy = GetPooledObject(objectName);
  if (copy == nullptr) return nullptr;
  engine::Transform& t = copy->GetTransform();
  // Parenting comes before placement, because a local position is measured from the parent. With a
  // null or dead parent the copy stays where it sits, and a local position is then relative to
  // that parent.
  if (parent != nullptr && parent->GetGameObject().IsAlive()) t.SetParent(parent, true);
  if (isLocalPos) {
    t.SetLocalPosition(objectPosition);
  } else {
    t.SetPosition(objectPosition);
  }
  t.SetRotation(objectRotation);
  // Activated last, so that whatever starts on activation, such as an effect that plays on awake,
  // finds the copy already in place.
  copy->SetActive(true);
  return copy;
}

engine::GameObject* ObjectPoolManager::SpawnObject(ObjectName objectName, engine::Transform* parent) {
  // A dead parent is treated like a null one, since its position and rotation cannot be read.
  if (parent == nullptr || !parent->GetGameObject().IsAlive()) return SpawnObject(objectName);
  return SpawnObject(objectName, parent->Position(), parent->Rotation(), parent, false);
}

engine::GameObject* ObjectPoolManager::SpawnObject(ObjectName objectName) {
  return SpawnObject(objectName, engine::Vector3{}, engine::Quaternion::Identity(), nullptr, false);
}

// Adds nothing to any list: a pooled copy is still in its item's list and becomes free again
// through the flag alone.
void ObjectPoolManager::ReturnToPool(engine::GameObject* poolGo) {
  if (poolGo == nullptr || !poolGo->IsAlive()) return;
  poolGo->GetTransform().SetParent(&GetTransform(), true);
  poolGo->SetActive(false);
}

// Handles stay in their lists, so the copies can be spawned again. Dead entries are passed over
// here and removed by ClearMissingObjectsInPool.
void ObjectPoolManager::DeSpawnAllPooledObjects() {
  for (ObjectPoolItem& item : _objectPoolItems) {
    for (const auto& pooled : item.PooledObjects) {
      engine::GameObject* copy = pooled.Get();
      if (copy == nullptr) continue;
      copy->SetActive(false);
      copy->GetTransform().SetParent(&GetTransform(), true);
    }
  }
}

void ObjectPoolManager::ClearMissingObjectsInPool() {
  for (ObjectPoolItem& item : _objectPoolItems) std::erase_if(item.PooledObjects, [](const auto& h) { return !h; });
}

// Adds to whatever the lists already hold and does not count existing copies: with an amount of 5,
// two calls leave 10.
void ObjectPoolManager::CreatePool() {
  for (ObjectPoolItem& item : _objectPoolItems) {
    engine::GameObject* objectToPool = item.ObjectToPool();
    if (objectToPool == nullptr) continue;
    // Items made in code are held to the bounds content is.
    const std::size_t objects = ObjectsIn(*objectToPool);
    // A count over the limits is reduced and logged, not refused, and the remaining copies are
    // made on demand by GetPooledObject.
    const std::int32_t amount = item.PreFillCount(objects);
    if (amount < item.AmountToPool()) {
      GetWorld().GetLog().Error(
          "ObjectPoolManager: a pre-fill of " + std::to_string(item.AmountToPool()) + " copies of the " +
          std::to_string(objects) + "-object template of " + ToString(item.ObjectName()) + " would make more than " +
          std::to_string(ObjectPoolItem::kMaxPreFillObjects) + " objects; " + std::to_string(amount) + " made");
    }
    for (std::int32_t i = 0; i < amount; ++i) (void)MakeCopy(item, *objectToPool);
  }
}

}  // namespace airport
