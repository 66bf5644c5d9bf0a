// Base of everything the world can destroy: objects and components, with a liveness record for handles.
#pragma once

#include <memory>

namespace engine {

/// Liveness of one object; shared with every handle to it and outlives the object itself.
struct ObjectLife {
  bool alive = true;
  int instanceId = 0;
};

/// Borrowed liveness, for owners that are not objects (a world, a run): anything with Life()
/// can own event subscriptions.
struct LifeRef {
  std::shared_ptr<ObjectLife> life;
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life; }
};

class Object {
 public:
  virtual ~Object();

  /// Unique per run; assigned when the object joins a world (0 before).
  [[nodiscard]] int GetInstanceID() const { return life_->instanceId; }
  /// False from the destroy point at which the object was destroyed.
  [[nodiscard]] bool IsAlive() const { return life_->alive; }
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  // A copy is a new object: it never shares the original's liveness.
  Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}
  Object& operator=(const Object&) { return *this; }

 private:
  friend class World;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
