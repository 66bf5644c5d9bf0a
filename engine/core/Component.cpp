#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (owner_) {
    owner_->GetWorld().SetEnabled(*this, enabled);
  } else {
    enabled_ = enabled;
  }
}

bool Component::IsActiveAndEnabled() const { return owner_ && enabled_ && owner_->ActiveInHierarchy(); }

// The default handlers mark themselves missing so the loop stops calling them.
void Component::Update() { missingHandlers_ |= kNoUpdate; }
void Component::FixedUpdate() { missingHandlers_ |= kNoFixedUpdate; }
void Component::LateUpdate() { missingHandlers_ |= kNoLateUpdate; }

RoutineId Component::StartCoroutine(Routine routine) {
  World& world = GetWorld();
  if (!owner_->ActiveInHierarchy()) {
    world.GetLog().Error("Coroutine couldn't be started because the game object '" + owner_->Name() + "' is inactive!");
    return {};
  }
  RoutineRunner& runner = world.Routines();
  // Only the routines still running are kept, so a component that starts one after another over
  // the hours holds no more than it runs at once.
  if (routines_) std::erase_if(*routines_, [&](RoutineId id) { return !runner.IsRunning(id); });
  const RoutineId id = runner.Start(std::move(routine), Life());
  if (!id.IsNone()) {
    if (!routines_) routines_ = std::make_unique<std::vector<RoutineId>>();
    routines_->push_back(id);
  }
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  if (!owner_ || !routines_) return;
  if (std::find(routines_->begin(), routines_->end(), id) == routines_->end()) return;
  GetWorld().Routines().Stop(id);
}

void Component::StopAllCoroutines() {
  if (!owner_ || !routines_) return;
  std::vector<RoutineId> ids = std::move(*routines_);
  routines_->clear();
  for (RoutineId id : ids) GetWorld().Routines().Stop(id);
}

}  // namespace engine
