/*
 * Fades a floor marker's sprite between white and green and passes the highlight from one marker
 * to its partner. Each colour change goes through TweenTo, which records the target colour before
 * starting the fade. While enabled, a marker also listens for the level's disposal, which kills
 * its fade, and for the player's scatter event, which turns it white.
 */
#include "economy/restaurants/BoxAreaBehaviour.h"

#include "airport/game/InGameController.h"
#include "economy/restaurants/RestaurantExitBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"

namespace airport {

namespace {
constexpr float kColorSeconds = 0.1f;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
bool IsWhite(engine::Color c) { return c == kWhite; }
}  // namespace

void BoxAreaBehaviour::Awake() {
  _currentColor = kWhite;
  _spriteRenderer = GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BoxAreaBehaviour::OnEnable() {
  // The callbacks hold a handle instead of a raw pointer, so a call arriving after the marker is
  // gone does nothing.
  engine::Handle<BoxAreaBehaviour> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (BoxAreaBehaviour* b = self.Get()) b->Dispose();
  });
  _scatter = RestaurantExitBehaviour::PlayerScatterObjectsPropagation.Add(*this, [self] {
    if (BoxAreaBehaviour* b = self.Get()) b->ResetPointers();
  });
}

void BoxAreaBehaviour::OnDisable() {
  _levelDisposed.Disconnect();
  _scatter.Disconnect();
}

void BoxAreaBehaviour::TweenTo(engine::Color color) {
  // This is the target, not the colour on screen: a PlayPointer call in mid-fade decides by where
  // the fade is heading. It is set even when there is no sprite.
  _currentColor = color;
  engine::SpriteRenderer* sprite = _spriteRenderer;
  if (sprite == nullptr) return;
  // The fade looks the sprite up through a handle at each step, so it can outlast the sprite.
  engine::Handle<engine::SpriteRenderer> h = sprite;
  _colorTween = engine::TweenColor(
      *sprite, [h] { return h.Get() != nullptr ? h.Get()->GetColor() : kWhite; },
      [h](engine::Color c) {
        if (engine::SpriteRenderer* s = h.Get()) s->SetColor(c);
      },
      color, kColorSeconds);
}

// This is a toggle: a second call in a row turns the marker white again.
void BoxAreaBehaviour::PlayPointer() { TweenTo(IsWhite(_currentColor) ? kGreen : kWhite); }

void BoxAreaBehaviour::CollectCargos() {
  TweenTo(kWhite);
  // Only the first area passes the highlight on, which ends the chain at its partner. The partner
  // must be white at this point for the toggle to light it.
  if (_firstArea)
    if (BoxAreaBehaviour* other = _otherBoxAreaBehaviour.Get()) other->PlayPointer();
}

void BoxAreaBehaviour::ResetPointers() { TweenTo(kWhite); }

void BoxAreaBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_otherBoxAreaBehaviour", _otherBoxAreaBehaviour);
  engine::Field(v, "_firstArea", _firstArea);
}

}  // namespace airport
