/*
 * Moves the parts of the chest in the steps the chest manager chains: fall, lid, banner.
 * Initialize has to run first, because the open angle of the lid is read from its placed pose
 * before the lid is closed, and OpenChest later turns back to that stored angle. The fall and the
 * lid are tweens that report their end through a callback, so the class itself does not track
 * which step it is in.
 */
#include "progression/pacing/InterstitialChest.h"

#include <utility>

#include "characters/player/PlayerController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"

namespace airport {

namespace {

// Adds one full turn to a negative angle: -110 becomes 250, while 0 and 110 stay as they are.
float Positive(float degrees) { return degrees < 0 ? degrees + 360.0f : degrees; }

}  // namespace

void InterstitialChest::Initialize() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (engine::GameObject* canvas = _canvas.Get()) {
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetWorldCamera(camera);
    if (camera != nullptr) canvas->GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
  if (engine::GameObject* top = _topTransform.Get()) {
    // Has to be read before CloseChest below zeroes the lid; afterwards the closed pose would be
    // stored as the open one.
    const engine::Vector3 e = top->GetTransform().LocalEulerAngles();
    _topOpenRot = {Positive(e.x), Positive(e.y), Positive(e.z)};
  }
  CloseChest();
}

void InterstitialChest::CloseChest() {
  if (engine::GameObject* top = _topTransform.Get())
    top->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
}

engine::Vector3 InterstitialChest::GetStartPos() {
  const PlayerController* player = PlayerController::Find();
  // Without a player the chest drops over its own current position.
  engine::Vector3 at = player != nullptr ? player->GetTransform().Position() : GetTransform().Position();
  engine::Random& rng = GetWorld().Rng();
  at.x += rng.Range(-kDropSpread, kDropSpread);
  at.z += rng.Range(-kDropSpread, kDropSpread);
  at.y += kDropHeight;
  return at;
}

void InterstitialChest::StartMotion(std::function<void()> onMoveComplete) {
  CloseChest();
  engine::Transform& t = GetTransform();
  t.SetPosition(GetStartPos());
  // Only the height is tweened, so the shifted x and z hold through the fall.
  engine::TweenMoveY(t, kLandingHeight, kFallSeconds).OnComplete(std::move(onMoveComplete));
}

void InterstitialChest::OpenChest(std::function<void()> onChestOpened) {
  engine::GameObject* top = _topTransform.Get();
  if (top == nullptr) {
    // With no lid to turn, the callback still runs, inside this call, so a sequence waiting for it
    // goes on.
    if (onChestOpened) onChestOpened();
    return;
  }
  engine::TweenLocalRotate(top->GetTransform(), _topOpenRot, kLidSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete(std::move(onChestOpened));
}

void InterstitialChest::StartTextAnimation() {
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(true);
  engine::GameObject* text = _textTransform.Get();
  if (text == nullptr) return;
  // An earlier growth still running would write the same scale as the new one.
  _textTween.Kill();
  text->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
  _textTween = engine::TweenScale(text->GetTransform(), 1.0f, kBannerSeconds).SetEase(engine::Ease::OutBack);
}

void InterstitialChest::OnDisable() {
  _textTween.Kill();
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(false);
}

void InterstitialChest::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_topTransform", _topTransform);
  engine::Field(v, "_canvas", _canvas);
  engine::Field(v, "_textTransform", _textTransform);
}

}  // namespace airport
