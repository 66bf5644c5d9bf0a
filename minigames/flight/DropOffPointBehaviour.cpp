/*
 * Prepares a drop-off point for a flight and shows its name while the plane is near. The manager
 * calls `Initialize`, which stores the distance key, scale, label text and plane; `Update` then
 * compares the plane's distance with the label limit each frame. The key must be in place before
 * the manager orders its points.
 */
#include "minigames/flight/DropOffPointBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/GlobeSurface.h"
#include "minigames/flight/PlaneMotionBehaviour.h"

namespace airport {

void DropOffPointBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_world", _world);
  engine::Field(v, "_worldRadius", _worldRadius);
  engine::Field(v, "_pointDatum", _pointDatum);
  engine::Field(v, "_textMesh", _textMesh);
}

void DropOffPointBehaviour::Initialize() {
  SetSphericalDistance();
  GetTransform().SetLocalScale({_scale, _scale, _scale});
  if (engine::TextMesh* label = _textMesh.Get()) label->SetText(_pointDatum.Name);
  // At a flight's first showing the plane is shown after the points.
  _plane = GetWorld().FindObjectOfType<PlaneMotionBehaviour>(true);
}

void DropOffPointBehaviour::SetSphericalDistance() {
  const DropOffPointManager* manager = GetGameObject().GetComponentInParent<DropOffPointManager>(true);
  if (manager == nullptr) manager = DropOffPointManager::Current(GetWorld());
  const AirportOriginBehaviour* airport = manager != nullptr ? manager->Airport() : nullptr;
  if (airport == nullptr || _worldRadius == 0.0f) return;
  const engine::Vector3 a = airport->GetTransform().Position();
  const engine::Vector3 p = GetTransform().Position();
  // This reduces to dot(a, p) / radius, with positions taken from the world origin. It is not a
  // length: with both at 525 from an origin at the globe's centre, the same spot gives 525, 60
  // degrees apart 262.5 and 90 degrees apart 0, so the key falls as the point lies farther from
  // the airport.
  _pointDatum.Distance = _worldRadius * engine::Vector3::Dot(a, p) / (_worldRadius * _worldRadius);
}

float DropOffPointBehaviour::GetDistance() const {
  const PlaneMotionBehaviour* plane = _plane.Get();
  if (plane == nullptr) return 0.0f;
  return engine::Vector3::Distance(GetTransform().Position(), plane->GetTransform().Position());
}

void DropOffPointBehaviour::Update() {
  // The plane is checked here because `GetDistance` gives 0 without one, which would count as near
  // and show the label.
  if (_plane.Get() != nullptr) ToggleText(GetDistance() < LabelDistance);
}

void DropOffPointBehaviour::ToggleText(bool isEnabled) {
  engine::TextMesh* label = _textMesh.Get();
  // A label already shown returns here, so the calls from `Update` do not restart its growth.
  if (label == nullptr || label->IsEnabled() == isEnabled) return;
  if (isEnabled) {
    label->SetEnabled(true);
    engine::TweenScale(label->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OutCubic);
    return;
  }
  engine::Handle<engine::TextMesh> handle(label);
  engine::TweenScale(label->GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::OutCubic).OnComplete([handle] {
    if (engine::TextMesh* l = handle.Get()) l->SetEnabled(false);
  });
}

void DropOffPointBehaviour::OnValidate() { PlaceOnGlobe(GetTransform(), _world.Get(), _worldRadius); }

}  // namespace airport
