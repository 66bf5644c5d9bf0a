/*
 * Moves one piece of baggage between its passenger and the belts, and remembers the way home.
 * RecordPlace stores the parent and local pose, LayOut takes the piece away from them and
 * ResetBaggage restores them. The flag _isOut ties these together: while it is set the stored
 * place must not be overwritten, and the next enabling brings the piece home first.
 */
#include "airport/baggage/BaggageBehaviour.h"

#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {
namespace {

const engine::Vector3 kLyingRotation{90, 0, 0};

}  // namespace

void BaggageBehaviour::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_models", _models); }

// The place is recorded before the models are looked at, so a piece without models can still
// return. Every model is switched on or off, so whatever the content had active, at most the drawn
// one stays visible.
void BaggageBehaviour::Awake() {
  RecordPlace();
  if (_models.empty()) return;
  _shownModel = GetWorld().Rng().Range(0, static_cast<int>(_models.size()));
  for (std::size_t i = 0; i < _models.size(); ++i)
    if (engine::GameObject* model = _models[i].Get()) model->SetActive(static_cast<int>(i) == _shownModel);
}

// The pose is stored relative to the parent, so it still fits after the passenger has walked
// elsewhere.
void BaggageBehaviour::RecordPlace() {
  engine::Transform* parent = GetTransform().Parent();
  _initialParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  _initialLocalPos = GetTransform().LocalPosition();
  _initialLocalRot = GetTransform().LocalRotation();
}

void BaggageBehaviour::OnEnable() {
  // Shown again while still out: its passenger came back from the pool; the piece goes home first.
  if (_isOut) ResetBaggage();
  engine::Handle<BaggageBehaviour> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (BaggageBehaviour* b = self.Get()) b->Dispose();
  });
}

// A piece that is out hangs under the level, so recording now would replace its home with a place
// on the belt.
void BaggageBehaviour::OnDisable() {
  _levelDisposed = engine::ScopedConnection();
  if (!_isOut) RecordPlace();
}

// Running tweens are killed first, or an earlier slide would go on moving the piece after it was
// laid down. Without a level the piece goes to the scene root.
void BaggageBehaviour::LayOut(engine::Vector3 at) {
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform(), false);
  LevelBehaviour* level = LevelBehaviour::Instance();
  GetTransform().SetParent(level != nullptr ? &level->GetTransform() : nullptr, true);
  GetTransform().SetPosition(at);
  GetTransform().SetLocalEulerAngles(kLyingRotation);
  _isOut = true;
}

void BaggageBehaviour::OnCheckIn(engine::Vector3 dropPos) { LayOut(dropPos); }

void BaggageBehaviour::OnSecurity(engine::Vector3 startPos, engine::Vector3 endPos, float dur) {
  LayOut(startPos);
  // A negative or NaN duration fails the comparison and becomes 0.
  engine::TweenMove(GetTransform(), endPos, dur > 0.0f ? dur : 0.0f);
}

void BaggageBehaviour::ResetBaggage() {
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform(), false);
  engine::GameObject* parent = _initialParent.Get();
  GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, false);
  GetTransform().SetLocalPosition(_initialLocalPos);
  GetTransform().SetLocalRotation(_initialLocalRot);
  _isOut = false;
}

void BaggageBehaviour::Dispose() { ResetBaggage(); }

}  // namespace airport
