#include "airport/regions/AstarTriggerBehaviour.h"

#include "airport/game/InGameController.h"
#include "airport/regions/AstarGridManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

namespace {
constexpr float kRegisterDelay = 0.5f;
}  // namespace

void AstarTriggerBehaviour::Awake() { _collider = GetComponent<engine::Collider>(); }

void AstarTriggerBehaviour::OnEnable() {
  if (engine::Collider* collider = _collider.Get()) {
    collider->SetEnabled(true);
    _updateBounds = collider->GetBounds();
  } else {
    GetWorld().GetLog().Warning("AstarTriggerBehaviour on '" + GetGameObject().Name() + "' has no collider");
    _updateBounds = engine::Bounds{GetTransform().Position(), {}};
  }
  engine::Handle<AstarTriggerBehaviour> self(this);
  _register.Kill(false);
  _register = engine::TweenSystem::Of(GetWorld()).DelayedCall(kRegisterDelay, [self] {
    AstarTriggerBehaviour* zone = self.Get();
    // A zone disabled meanwhile unregistered already: adding it now would block its box for good.
    if (zone == nullptr || !zone->IsActiveAndEnabled()) return;
    if (AstarGridManager* grid = AstarGridManager::Instance()) grid->Add(*zone);
  });
  disposed_ = InGameController::LevelDisposed.Add(*this, [self] {
    if (AstarTriggerBehaviour* zone = self.Get()) zone->Dispose();
  });
}

void AstarTriggerBehaviour::OnDisable() {
  _register.Kill(false);
  // Only a manager that exists hears it: at the end of a run the manager may already be gone.
  if (auto* grid = GetWorld().FindObjectOfType<AstarGridManager>()) grid->Remove(*this);
  disposed_.Disconnect();
}

void AstarTriggerBehaviour::Dispose() { GetWorld().Destroy(GetGameObject()); }

}  // namespace airport
