/*
 * Switches the player onto and off its ride and turns the wheel while riding. Ownership lives in
 * PlayerData, whereas being on the ride is kept here, and ToggleGinger changes only the second.
 * Awake must have gathered the limb solvers before ToggleGinger can switch them.
 */
#include "characters/player/PlayerGingerController.h"

#include "characters/player/PlayerModelController.h"
#include "engine/core/Quaternion.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"

namespace airport {

bool PlayerGingerController::HasGinger() { return PlayerData::Instance().ClaimedGinger(); }

void PlayerGingerController::ClaimGinger() { PlayerData::Instance().SetClaimedGinger(true); }

void PlayerGingerController::Awake() {
  _limbSolvers.clear();
  for (engine::LimbIK* solver : GetGameObject().GetComponentsInChildren<engine::LimbIK>(true))
    _limbSolvers.emplace_back(solver);
}

void PlayerGingerController::ToggleGinger(bool isActive) {
  _isPlayerOnGinger = isActive;
  if (engine::GameObject* ride = _ginger.Get()) ride->SetActive(isActive);
  if (auto* model = GetGameObject().GetComponentInChildren<PlayerModelController>(true))
    model->PutModelOnGinger(isActive);
  for (const engine::Handle<engine::LimbIK>& solver : _limbSolvers)
    if (engine::LimbIK* s = solver.Get()) s->SetEnabled(isActive);
}

void PlayerGingerController::OnMovementUpdate(float playerSpeed) {
  if (!_isPlayerOnGinger) return;
  engine::GameObject* wheel = _gingerWheel.Get();
  if (wheel == nullptr) return;
  engine::Transform& t = wheel->GetTransform();
  const float degrees = playerSpeed * WheelDegreesPerSpeed * GeneralEngineDataUtility::DeltaTime;
  // Multiplying on the right turns the wheel about its own x axis and adds to the angle already
  // reached; scaling by the frame time keeps the spin independent of the frame rate.
  t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(degrees, 0, 0));
}

void PlayerGingerController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_ginger", _ginger);
  engine::Field(v, "_gingerWheel", _gingerWheel);
}

}  // namespace airport
