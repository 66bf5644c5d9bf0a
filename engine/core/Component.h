// Base of every scene component: lifecycle handlers, enabled state, routines and serialised fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class ContentCheck;

/// Put in the body of every concrete component: its full type name (with namespace, as the game
/// names it) and its copy for Instantiate. Leaves the access at public.
#define ENGINE_COMPONENT(Type, FullName)                                         \
 public:                                                                         \
  static constexpr std::string_view kTypeName = FullName;                        \
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; } \
  [[nodiscard]] std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

/// Handlers run in the order the frame documents (World.h). A component's handlers run only
/// while its object is active in the hierarchy and it is enabled, except Awake (once, at the
/// object's first activation, even when the component is disabled) and OnDestroy (only when
/// Awake ran). Start runs once, before the first Update and FixedUpdate.
class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] GameObject& GetGameObject() const { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] World& GetWorld() const;

  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  /// Enabling runs OnEnable (and Start next frame if never started); disabling runs OnDisable.
  /// Routines of the component go on while it is disabled.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;

  /// Full type name with namespace, e.g. "Qorvane.Gm.QorGmControllerBase".
  [[nodiscard]] virtual std::string_view TypeName() const = 0;
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;
  /// Lower runs first in every handler pass; equal orders run in creation order. Read once.
  [[nodiscard]] virtual int ExecutionOrder() const { return 0; }
  /// Serialised fields, by their content names. Call the base class's first.
  virtual void VisitFields(FieldVisitor& v) { (void)v; }
  /// After the fields were loaded or copied, before Awake.
  virtual void OnAfterDeserialize() {}
  /// Checks after load (dev and test builds): tests the rules this type asks of content and reports
  /// each broken one through `check.Fail(*this, rule, detail)`. Runs once per load of the file that
  /// made the component, never for copies made at run time.
  virtual void CheckContent(ContentCheck& check) const { (void)check; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

  /// Starts a routine hosted by this component and runs its first step now. It ends when the
  /// object becomes inactive or is destroyed, or on StopCoroutine/StopAllCoroutines; not when the
  /// component is only disabled. Refused (error log, none returned) on an inactive object.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  template <class T>
  [[nodiscard]] T* GetComponent() const;

 protected:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

 private:
  friend class World;
  friend class GameObject;
  enum : std::uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };

  GameObject* owner_ = nullptr;
  std::uint64_t orderKey_ = 0;
  std::unique_ptr<std::vector<RoutineId>> routines_;  ///< the running ones it started (made with the first)
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool inPhaseLists_ = false;
  std::uint8_t missingHandlers_ = 0;
};

}  // namespace engine
