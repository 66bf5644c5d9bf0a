/*
 * Shows a character's emotions: one current emoji, taken from the pool or the character's own
 * sleep emoji, plus a burst of boost flames. ShowEmoji spawns an emoji and listens for its
 * completion, upon which CloseEmojis returns it to the pool. _currentActiveEmoji tracks what is
 * up, and _isActive decides whether UpdateRotation turns the holder. Start makes the first
 * registration with the manager and the level's disposal event; OnDisable undoes it and later
 * OnEnable calls renew it.
 */
#include "characters/feedback/EmotionalBehaviour.h"

#include "airport/game/InGameController.h"
#include "characters/feedback/EmotionalManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"

namespace airport {

// The current emoji, the connections and the initialized flag are left out, so a copy begins with
// nothing shown and registers through its own Start.
EmotionalBehaviour::EmotionalBehaviour(const EmotionalBehaviour& other)
    : engine::Component(other), _sleepEmoji(other._sleepEmoji), _fireList(other._fireList) {}

ObjectName EmotionalBehaviour::GetEmojiName(Emotion emotion) {
  switch (emotion) {
    case Emotion::Angry: return ObjectName::EmojiMad;
    case Emotion::Happy: return ObjectName::EmojiHappy;
    case Emotion::Sleepy: return ObjectName::EmojiSleep;
    case Emotion::Bored: return ObjectName::EmojiBored;
  }
  // Reached only by a value outside the enum, which falls back to the happy emoji.
  return ObjectName::EmojiHappy;
}

void EmotionalBehaviour::ShowEmoji(Emotion emotion, EmotionAnimationType) {
  if (_currentActiveEmoji) {
    EmojiBehaviour* previous = _currentActiveEmoji.Get();
    // The pointer is taken first because this clears the handle. Disconnecting before the disposal
    // means the old emoji can no longer trigger CloseEmojis, which would close whatever is current
    // by then.
    ForgetCurrent();
    previous->DisposeTweens();
  }
  _isActive = true;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* go = pool != nullptr ? pool->SpawnObject(GetEmojiName(emotion), GetTransform().Position(),
                                                               engine::Quaternion::Identity(), &GetTransform())
                                           : nullptr;
  EmojiBehaviour* emoji = go != nullptr ? go->GetComponent<EmojiBehaviour>() : nullptr;
  // Covers a missing pool, a failed spawn and an object without the component. A spawned object
  // goes back to the pool, and the flag is cleared so the holder isn't turned for nothing.
  if (emoji == nullptr) {
    if (go != nullptr && pool != nullptr) pool->ReturnToPool(go);
    _isActive = false;
    return;
  }
  _currentActiveEmoji = emoji;
  // The Angry motion swings between y angles of 30 and -30 at this same x of -90, so changing the
  // tilt here means changing it there too.
  emoji->GetTransform().SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
  // Connected before Animate starts, so the completion can't be missed.
  _emojiDone = emoji->OnAnimationComplete.Add(*this, [this] { CloseEmojis(); });
  emoji->Animate();
}

void EmotionalBehaviour::ForgetCurrent() {
  _emojiDone.Disconnect();
  _currentActiveEmoji = nullptr;
  _isActive = false;
}

void EmotionalBehaviour::CloseEmojis() {
  // Read before ForgetCurrent clears the handle. If the emoji is already gone, only the
  // bookkeeping is reset.
  EmojiBehaviour* emoji = _currentActiveEmoji.Get();
  ForgetCurrent();
  if (emoji == nullptr) return;
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&emoji->GetGameObject());
}

// Takes nothing from the pool: the sleep emoji is switched on in place and becomes the current
// one. No completion listener is attached, so it stays up until it is switched off.
void EmotionalBehaviour::ToggleSleepEmoji(bool isEnabled) {
  _isActive = isEnabled;
  EmojiBehaviour* sleep = _sleepEmoji.Get();
  if (isEnabled) {
    if (sleep == nullptr) return;
    sleep->GetGameObject().SetActive(true);
    _currentActiveEmoji = sleep;
    sleep->ToggleSleep(true);
    return;
  }
  if (sleep != nullptr) sleep->GetGameObject().SetActive(false);
  if (EmojiBehaviour* current = _currentActiveEmoji.Get()) current->ToggleSleep(false);
}

// Each flame grows for 0.1 s, rises for 0.4 s and shrinks for 0.2 s, 0.7 s in all. The delay grows
// by 0.2 s per list index: index 2 waits 0.2 s and index 3 waits 0.4 s, so the flames overlap.
void EmotionalBehaviour::PLayBoostFire() {
  auto& tweens = engine::TweenSystem::Of(GetWorld());
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  for (std::size_t i = 0; i < _fireList.size(); ++i) {
    engine::GameObject* flame = _fireList[i].Get();
    if (flame == nullptr) continue;
    engine::Transform& ft = flame->GetTransform();
    const engine::Vector3 start = ft.LocalPosition();
    // Scaled to zero before activation, so the flame doesn't appear at its resting size first.
    ft.SetLocalScale(engine::Vector3{});
    flame->SetActive(true);
    if (camera != nullptr) ft.LookAt(camera->GetTransform().Position());
    // Drawn separately for each flame, so they climb to different heights.
    const float rise = GetWorld().Rng().Range(1.0f, 1.5f);
    engine::Handle<engine::GameObject> handle = flame;
    engine::Sequence sequence = tweens.NewSequence();
    sequence.SetTargetKey(&ft)
        .Append(engine::TweenScale(ft, 0.1f, 0.1f))
        .Append(engine::TweenLocalMoveY(ft, start.y + rise, 0.4f))
        .Append(engine::TweenScale(ft, 0.0f, 0.2f))
        .SetDelay((static_cast<float>(i) - 1.0f) * 0.2f)
        .OnComplete([handle, start] {
          engine::GameObject* done = handle.Get();
          if (done == nullptr) return;
          // Hidden before scale and position are put back, so the reset isn't seen.
          done->SetActive(false);
          done->GetTransform().SetLocalScale(engine::Vector3{0.1f, 0.1f, 0.1f});
          done->GetTransform().SetLocalPosition(start);
        });
  }
}

// Swings between the present height and 0.25 above it without end, so whoever starts it has to
// kill the transform's tweens to stop it.
void EmotionalBehaviour::StartEmojiAnimation(engine::Transform& emojiTransform, EmotionAnimationType animationType) {
  if (animationType != EmotionAnimationType::MoveUpDown) return;
  engine::TweenLocalMoveY(emojiTransform, emojiTransform.LocalPosition().y + 0.25f, 0.5f)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Sets a fixed world rotation, so the emoji keeps facing the same way however the character
// beneath it turns.
void EmotionalBehaviour::UpdateRotation() {
  if (_isActive) GetTransform().SetRotation(_lookDirection);
}

// Ends the flames' tweens and gives a pooled emoji back, but leaves the manager's list alone;
// OnDisable handles that.
void EmotionalBehaviour::Dispose() {
  auto& tweens = engine::TweenSystem::Of(GetWorld());
  for (const auto& flame : _fireList)
    if (engine::GameObject* go = flame.Get()) tweens.Kill(go->GetTransform());
  EmojiBehaviour* emoji = _currentActiveEmoji.Get();
  // The sleep emoji is the holder's own child, not a pooled one: it stays.
  const bool pooled = emoji != nullptr && emoji != _sleepEmoji.Get();
  if (pooled) {
    ForgetCurrent();
    emoji->DisposeTweens();
  }
}

void EmotionalBehaviour::Start() {
  // Subscribed from the first life on too, so a holder shown in its first life is disposed with the level.
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { Dispose(); });
  if (EmotionalManager* manager = EmotionalManager::Instance()) manager->AddEmotionalBehaviour(this);
  _lookDirection = engine::Quaternion::Euler(-35, 180, 0);
  _isInitialized = true;
}

void EmotionalBehaviour::OnEnable() {
  // The first enable comes before Start, which does this registration itself. Start runs only
  // once, so later enables have to do it here.
  if (!_isInitialized) return;
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { Dispose(); });
  if (EmotionalManager* manager = EmotionalManager::Instance()) manager->AddEmotionalBehaviour(this);
}

void EmotionalBehaviour::OnDisable() {
  _levelDisposed.Disconnect();
  // Before Start has run there is no entry in the manager to remove.
  if (!_isInitialized) return;
  // The manager may be gone already when the level or the run is torn down: nothing to leave then.
  if (EmotionalManager* manager = EmotionalManager::BoundInstance()) manager->RemoveEmotionalBehaviour(this);
  // A pooled emoji must not stay attached to a disabled holder, so it is released here; the sleep
  // emoji is exempt because it belongs to the holder.
  if (EmojiBehaviour* emoji = _currentActiveEmoji.Get(); emoji != nullptr && emoji != _sleepEmoji.Get()) {
    ForgetCurrent();
    emoji->DisposeTweens();
  }
}

void EmotionalBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_sleepEmoji", _sleepEmoji);
  engine::Field(v, "_fireList", _fireList);
}

}  // namespace airport
