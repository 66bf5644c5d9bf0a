// A scene object: name, activation, layer, transform hierarchy and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
using SceneId = int;

/// Objects are made and destroyed by the World; hold them across frames by Handle<GameObject>.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake and OnEnable of the components that become active, inside the call;
  /// deactivation runs OnDisable and ends their routines.
  void SetActive(bool active);
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  [[nodiscard]] bool IsTemplate() const { return template_; }
  [[nodiscard]] SceneId Scene() const { return scene_; }

  [[nodiscard]] Transform& GetTransform() { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const { return transform_; }
  [[nodiscard]] World& GetWorld() const { return *world_; }

  /// Adds a component; on an active object its Awake and OnEnable run inside the call.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// First component of type T (base classes match) in component order.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDoomed(*c)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDoomed(*c)) out.push_back(t);
    return out;
  }
  /// Self first, then the descendants depth-first in child order; inactive ones only on request.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// Self first, then the ancestors.
  template <class T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.activeInHierarchy_ && !go.template_) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }

  /// Pre-order walk; `fn(const GameObject&)` returns false to stop. Inactive subtrees are skipped
  /// unless asked for (templates count as active).
  template <class Fn>
  bool VisitTree(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return true;
    if (!fn(*this)) return false;
    for (const Transform* child : transform_.Children())
      if (!child->GetGameObject().VisitTree(includeInactive, fn)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Component;
  static bool IsDoomed(const Component& c) { return !c.IsAlive(); }

  World* world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t seq_ = 0;
  SceneId scene_ = 0;
  std::size_t storageIndex_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool destroyQueued_ = false;
  bool persistent_ = false;
  bool inBatch_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
