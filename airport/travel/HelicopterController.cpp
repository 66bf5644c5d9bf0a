/*
 * Plays a departure as one tween sequence targeted at the component: the rise with the shadow
 * fading and dropping beside it, then the flight with its turn, then the caller's callback. The
 * rotor spin runs outside that sequence as an endless tween on the blades. Blades, shadow and end
 * point are each optional, and an unset one just drops its own step.
 */
#include "airport/travel/HelicopterController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "ui/hud/InGamePanel.h"

namespace airport {

void HelicopterController::FlyAway(std::function<void()> callback) {
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(false);
  engine::World& w = GetWorld();
  if (engine::GameObject* blades = _blades.Get())
    engine::TweenLocalRotate(blades->GetTransform(), engine::Vector3{0, 360, 0}, 1.0f, engine::RotateMode::LocalAxisAdd)
        .SetRelative(true)
        .SetLoops(-1, engine::LoopType::Incremental);
  engine::Transform& t = GetTransform();
  engine::Sequence sequence = engine::TweenSystem::Of(w).NewSequence();
  sequence.SetTarget(*this);
  sequence.Append(engine::TweenMoveY(t, t.Position().y + RiseHeight, RiseSeconds));
  if (engine::SpriteRenderer* shadow = _modelShadow.Get()) {
    // The tween keeps a handle, not the raw pointer, so a shadow destroyed in mid-rise reads as
    // clear and is no longer written.
    engine::Handle<engine::SpriteRenderer> s(shadow);
    sequence.Join(engine::TweenColor(
        *shadow, [s] { return s.Get() != nullptr ? s.Get()->GetColor() : engine::Color::Clear(); },
        [s](engine::Color c) {
          if (engine::SpriteRenderer* r = s.Get()) r->SetColor(c);
        },
        engine::Color::Clear(), RiseSeconds));
    engine::Transform& st = shadow->GetTransform();
    // For an unscaled child of the helicopter this cancels the rise: local y goes from 0 to -5
    // while the parent climbs 5, so the shadow stays on the ground.
    sequence.Join(engine::TweenLocalMoveY(st, st.LocalPosition().y - RiseHeight, RiseSeconds));
  }
  if (const engine::GameObject* end = _endPoint.Get()) {
    // Append waits for the rise, and the joined turn starts with the flight and ends halfway
    // through it. The callback comes at 1 + 3 = 4 s, or after the 1 s rise when there is no end
    // point.
    sequence.Append(engine::TweenMove(t, end->GetTransform().Position(), FlySeconds));
    sequence.Join(engine::TweenRotate(t, end->GetTransform().Rotation(), TurnSeconds));
  }
  sequence.AppendCallback(std::move(callback));
}

void HelicopterController::OnDisable() {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // The spin loops without end and is not part of the sequence, so it needs a kill of its own.
  if (engine::GameObject* blades = _blades.Get()) tweens.Kill(blades->GetTransform());
  tweens.Kill(GetTransform());
  tweens.Kill(*this);
}

void HelicopterController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_blades", _blades);
  engine::Field(v, "_endPoint", _endPoint);
  engine::Field(v, "_modelShadow", _modelShadow);
}

}  // namespace airport
