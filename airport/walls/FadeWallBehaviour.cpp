/*
 * Runs a wall's transparency as a cycle: Fade changes the rendering mode and schedules the
 * fade-out, whose completion calls Restore, which brings back the alpha and then the mode.
 * `_isFade` is set from the request until the restore begins, so requests made every frame
 * collapse into one. Deferred steps reach the wall through a handle, since it may be gone by then.
 */
#include "airport/walls/FadeWallBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"

namespace airport {

namespace {
// `wall` is passed as the tween's target, which is what lets Kill on the wall find it.
engine::Tween TweenWallAlpha(engine::Component& wall, engine::Renderer& renderer, float to, float seconds) {
  engine::Handle<engine::Renderer> target(&renderer);
  return engine::TweenAlpha(
      wall,
      [target] {
        engine::Renderer* r = target.Get();
        return r != nullptr ? r->GetMaterial().GetColor() : engine::Color::White();
      },
      [target](engine::Color c) {
        if (engine::Renderer* r = target.Get()) r->GetMaterial().SetColor(c);
      },
      to, seconds);
}
}  // namespace

void FadeWallBehaviour::Awake() { _renderer = GetGameObject().GetComponent<engine::Renderer>(); }

void FadeWallBehaviour::OnDestroy() { engine::TweenSystem::Of(GetWorld()).Kill(*this); }

void FadeWallBehaviour::Fade() {
  if (_isFade) return;
  engine::Renderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  _isFade = true;
  renderer->GetMaterial().SetFloat(RenderingMode, 1.0f);
  engine::Handle<FadeWallBehaviour> self(this);
  // This call is not given the wall as its target, so the null check below covers a wall destroyed
  // during the delay.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(FadeDelay, [self] {
    FadeWallBehaviour* wall = self.Get();
    engine::Renderer* r = wall != nullptr ? wall->_renderer.Get() : nullptr;
    if (r == nullptr) return;
    engine::TweenSystem::Of(wall->GetWorld()).Kill(*wall);  // a pending restore gives way
    TweenWallAlpha(*wall, *r, FadedAlpha, FadeOutSeconds).OnComplete([self] {
      if (FadeWallBehaviour* w = self.Get()) w->Restore();
    });
  });
}

void FadeWallBehaviour::Restore() {
  // Cleared before the restore plays, so a new request can interrupt it. At normal game speed, one
  // made at once fires at 0.1 s, within the 0.25 s wait, and the alpha never rises.
  _isFade = false;
  engine::Renderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  engine::Handle<FadeWallBehaviour> self(this);
  TweenWallAlpha(*this, *renderer, 1.0f, FadeInSeconds).SetDelay(RestoreDelay).OnComplete([self] {
    FadeWallBehaviour* wall = self.Get();
    if (engine::Renderer* r = wall != nullptr ? wall->_renderer.Get() : nullptr)
      r->GetMaterial().SetFloat(RenderingMode, 0.0f);
  });
}

}  // namespace airport
