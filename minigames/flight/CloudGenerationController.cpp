/*
 * Runs two endless routines for the plane's clouds, one that spawns them ahead and one that
 * destroys those out of sight. They share the `_clouds` list, which `SpawnCloud` fills and
 * `SweepClouds` thins out, and the flag that the buy-airport popup event flips. Both hold the
 * controller by handle and look it up again after each wait, so they end by themselves once it is
 * gone.
 */
#include "minigames/flight/CloudGenerationController.h"

#include <algorithm>

#include "airport/game/LevelBehaviour.h"
#include "economy/airports/AirportBuyTrigger.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "minigames/flight/PlaneMotionBehaviour.h"

namespace airport {

namespace {

// A wait too short to count would spawn without end in one frame.
constexpr float kShortestInterval = 0.02f;

engine::Routine SpawnClouds(engine::Handle<CloudGenerationController> self) {
  while (CloudGenerationController* c = self.Get()) {
    if (c->ShouldGenerateClouds()) c->SpawnCloud();
    // With an interval of 0 the floor gives a wait of 0.02 s, so at most about 50 clouds a second.
    co_yield engine::WaitForSeconds(std::max(c->SpawnInterval(), kShortestInterval));
  }
}

engine::Routine SweepClouds(engine::Handle<CloudGenerationController> self) {
  while (CloudGenerationController* c = self.Get()) {
    const bool generating = c->ShouldGenerateClouds();
    co_yield engine::WaitForSeconds(CloudGenerationController::SweepInterval);
    // The controller may be destroyed during the wait, so the pointer taken before it must not be
    // used again.
    c = self.Get();
    if (c != nullptr && generating) c->SweepClouds();
  }
}

}  // namespace

void CloudGenerationController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_cloudPrefab", _cloudPrefab);
  engine::Field(v, "_spawnOffset", _spawnOffset);
  engine::Field(v, "_spawnOffsetX", _spawnOffsetX);
  engine::Field(v, "_spawnInterval", _spawnInterval);
}

void CloudGenerationController::CheckContent(engine::ContentCheck& check) const {
  constexpr std::string_view rule = "the plane's clouds have a template and a pace";
  if (_cloudPrefab.Get() == nullptr) check.Fail(*this, rule, "_cloudPrefab is not set");
  // The negated test also fails a NaN, which `<= 0` would let through.
  if (!(_spawnInterval > 0.0f)) check.Fail(*this, rule, "_spawnInterval must be above 0");
}

void CloudGenerationController::OnEnable() {
  _planeMotion = GetGameObject().GetComponent<PlaneMotionBehaviour>();
  const engine::Handle<CloudGenerationController> self(this);
  _spawnRoutine = StartCoroutine(SpawnClouds(self));
  StartCoroutine(airport::SweepClouds(self));
  AirportBuyTrigger::PopUpTriggered.Add(*this, &CloudGenerationController::ToggleCloudGeneration);
}

void CloudGenerationController::OnDisable() {
  AirportBuyTrigger::PopUpTriggered.Remove(*this, &CloudGenerationController::ToggleCloudGeneration);
}

// Only the spawn routine's id is kept, so this does not stop the sweep.
void CloudGenerationController::Dispose() { StopCoroutine(_spawnRoutine); }

void CloudGenerationController::SpawnCloud() {
  const PlaneMotionBehaviour* plane = _planeMotion.Get();
  const engine::GameObject* prefab = _cloudPrefab.Get();
  if (plane == nullptr || prefab == nullptr) return;
  engine::World& world = GetWorld();
  const float x = world.Rng().Range(-_spawnOffsetX, _spawnOffsetX);
  const engine::Transform& p = plane->GetTransform();
  const engine::Vector3 at = p.Position() + p.Forward() * _spawnOffset + p.Right() * x;
  LevelBehaviour* level = LevelBehaviour::Instance();
  engine::GameObject& cloud = world.Instantiate(*prefab, at, engine::Quaternion::Identity(),
                                                level != nullptr ? &level->GetTransform() : nullptr);
  const engine::GameObject* globe = plane->World();
  if (globe == nullptr) return;
  const engine::Vector3 centre = globe->GetTransform().Position();
  const engine::Vector3 up = (at - centre).Normalized();
  // A point straight ahead leaves the sphere: for a level plane 300 from the centre and an offset
  // of 400 it lies 500 out. Pulling it back along `up` to the flight height, which counts from the
  // globe's centre, keeps the cloud in the plane's path.
  cloud.GetTransform().SetPosition(centre + up * plane->FLightHeight());
  cloud.GetTransform().SetUp(up);
  _clouds.emplace_back(&cloud);
}

void CloudGenerationController::SweepClouds() {
  engine::World& world = GetWorld();
  std::erase_if(_clouds, [&world](const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* cloud = h.Get();
    if (cloud == nullptr) return true;
    // One visible renderer is enough to keep a cloud; a cloud without renderers falls through and
    // is destroyed.
    for (const engine::Renderer* r : cloud->GetComponentsInChildren<engine::Renderer>(true))
      if (r->IsVisible()) return false;
    world.Destroy(*cloud);
    return true;
  });
}

}  // namespace airport
