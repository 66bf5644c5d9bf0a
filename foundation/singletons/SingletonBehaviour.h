// Base of the scene-wide service components: one bound instance per type, reached through T::Instance().
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace airport {

/// T derives from SingletonBehaviour<T> and puts ENGINE_COMPONENT in its body.
///
/// Contract:
/// - Instance() returns the bound instance while it is alive. With none bound (or the bound one
///   destroyed) it binds the first active T in the loaded scenes of the running world, runs that
///   instance's OnAwake() and returns it; when there is none it writes a warning naming T and
///   returns null. Callers test for null where T may be absent (scene changes, the boot scene).
/// - OnAwake() runs exactly once per bound instance, at the earlier of its creation (Awake) and
///   the first Instance() read that finds it; a duplicate never runs it.
/// - A T created while another live T is bound destroys its own scene object (at the frame's
///   next destroy point).
/// - A derived class that overrides Awake() without calling this base's is bound only by the
///   first Instance() read.
/// - When a T's creation finds no T at all (it is in no scene the search sees), it searches once
///   more and binds the result; when that is live, this T's own OnAwake() runs (once), even when
///   the second search bound another object.
/// Main thread only. Reading a bound instance costs one liveness test; the scene search runs only
/// while nothing live is bound.
template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  /// The bound instance, binding one first when none is; null when there is none.
  [[nodiscard]] static T* Instance() {
    if (T* bound = _instance.Get()) return bound;
    return Bind();
  }

  /// The bound instance while it lives, else null: never searches and never warns. For leaving a
  /// service that may be gone already (a disable while a level or the run is torn down); one that
  /// was joined through Instance() is the bound one.
  [[nodiscard]] static T* BoundInstance() { return _instance.Get(); }

  void Awake() override {
    T* before = _instance.Get();
    T* self = static_cast<T*>(this);
    if (before != nullptr && before != self) {
      // Another instance came first: this copy removes itself and is never initialised.
      GetWorld().Destroy(GetGameObject());
      return;
    }
    if (Instance() != nullptr) return;
    // Nothing was found (this object is in no scene the search sees): search once more and bind
    // what it finds; when that is live, this component is the one initialised. The warning is
    // written again when the search finds nothing either.
    if (Search() != nullptr) RunOnAwake(*this);
  }

  /// One active instance of T per file: a later one would destroy itself when created.
  void CheckContent(engine::ContentCheck& check) const override {
    if (!ActiveInFile(GetGameObject())) return;
    const T* first = nullptr;
    check.ForEachObject([&](engine::GameObject& go) {
      if (ActiveInFile(go)) first = go.GetComponent<T>();
      return first == nullptr;
    });
    if (first != nullptr && first != static_cast<const T*>(this)) {
      check.Fail(
          *this, "one active instance per singleton type",
          std::string(T::kTypeName) + " is also on '" + engine::ContentCheck::PathOf(first->GetGameObject()) + "'");
    }
  }

 protected:
  SingletonBehaviour() = default;
  // A copy is a new instance: it has not been initialised.
  SingletonBehaviour(const SingletonBehaviour& other) : engine::Component(other) {}

  /// The derived class's one-time initialisation; called by the base only.
  virtual void OnAwake() = 0;

 private:
  // Active as the content sets it: its own flag and its ancestors' (templates have no activation).
  static bool ActiveInFile(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
      if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
  }

  // Binds the first active T of the loaded scenes (or none, with the warning) and initialises it.
  static T* Bind() {
    T* found = Search();
    if (found != nullptr) RunOnAwake(*found);
    return found;
  }
  // Binds the first active T of the loaded scenes, or none with the warning; initialises nothing.
  static T* Search() {
    // The binding is static state: registered for the reset of all statics when first made.
    [[maybe_unused]] static const bool resetRegistered =
        engine::RegisterStaticReset(T::kTypeName, [] { _instance = nullptr; });
    engine::World* world = engine::World::Current();
    T* found = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
    _instance = found;
    if (found == nullptr) {
      engine::Debug::LogWarning("An instance of " + std::string(T::kTypeName) +
                                " is needed in the scene, but there is none.");
    }
    return found;
  }
  static void RunOnAwake(SingletonBehaviour& instance) {
    if (instance.onAwakeCalled_) return;
    instance.onAwakeCalled_ = true;
    instance.OnAwake();
  }

  static inline engine::Handle<T> _instance;
  bool onAwakeCalled_ = false;
};

}  // namespace airport
