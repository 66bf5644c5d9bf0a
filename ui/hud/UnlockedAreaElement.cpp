/*
 * Shows how many areas are open and raises the number when a sprite lands. Awake counts the saved
 * buildings; afterwards MoveUnlockedAreaSprite records a flight, places the start point and hands
 * the sprite to the animator, whose callback leads to OnSpriteArrived. There the pending flights
 * are added to the count and the text is rewritten.
 */
#include "ui/hud/UnlockedAreaElement.h"

#include <string>

#include "engine/core/World.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/UnlockedSpriteCoinAnimator.h"

namespace airport {

void UnlockedAreaElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_areaCountText", _areaCountText);
  engine::Field(v, "_areaImage", _areaImage);
  engine::Field(v, "_movingUnlockedAreaAnimator", _movingUnlockedAreaAnimator);
  engine::Field(v, "_initialTransformRef", _initialTransformRef);
  engine::Field(v, "_camera", _camera);
}

void UnlockedAreaElement::Awake() {
  _camera = engine::Camera::Main(GetWorld());
  areaCount = 0;
  // Entries saved as not opened are skipped: three entries with one false give a count of 2.
  for (const auto& [id, opened] : *PlayerData::Instance().ActivatedBuildings())
    if (opened) ++areaCount;
  UpdateUnlockedAreaCount();
}

void UnlockedAreaElement::UpdateUnlockedAreaCount() {
  _shownText = std::to_string(areaCount);
  if (engine::Text* text = _areaCountText.Get()) text->SetText(_shownText);
}

engine::RectTransform* UnlockedAreaElement::AreaImageRect() const {
  const engine::Image* image = _areaImage.Get();
  return image != nullptr ? image->GetRectTransform() : nullptr;
}

void UnlockedAreaElement::MoveUnlockedAreaSprite(engine::Vector3 worldPosition) {
  // Recorded before the animator is looked up, so that without one the direct OnSpriteArrived call
  // still adds this area at once.
  ++_flightsUnderWay;
  UnlockedSpriteCoinAnimator* animator = _movingUnlockedAreaAnimator.Get();
  if (animator == nullptr) {
    OnSpriteArrived();
    return;
  }
  engine::RectTransform* start = _initialTransformRef.Get();
  animator->SetInitialTransform(start);
  // The main camera of the moment: the one taken at creation may have gone with a level.
  if (_camera.Get() == nullptr) _camera = engine::Camera::Main(GetWorld());
  // Lacking a start transform or a camera, the flight still runs, from wherever the start point
  // already is. Otherwise only x and y move to the screen point, and z keeps its depth.
  if (start != nullptr && _camera.Get() != nullptr) {
    const engine::Vector3 screen = _camera->WorldToScreenPoint(worldPosition);
    start->GetTransform().SetPosition({screen.x, screen.y, start->GetTransform().Position().z});
  }
  engine::Image* icon = _areaImage.Get();
  animator->SetTargetPosition(icon != nullptr ? &icon->GetGameObject() : nullptr);
  // The flight may outlast this element, so the callback checks a handle.
  engine::Handle<UnlockedAreaElement> self(this);
  animator->Move([self] {
    if (UnlockedAreaElement* e = self.Get()) e->OnSpriteArrived();
  });
}

void UnlockedAreaElement::OnSpriteArrived() {
  // A flight the sprite was taken from never arrives by itself: this arrival counts it too.
  areaCount += _flightsUnderWay;
  // Cleared so that no flight counts twice: at 4 areas with two flights pending, one arrival gives
  // 6, and the next starts from zero pending.
  _flightsUnderWay = 0;
  UpdateUnlockedAreaCount();
}

}  // namespace airport
