/*
 * Shows a happy or mad emoji over a passenger and hands it back to the object pool afterwards.
 * CallEmoji takes a copy from the pool, keeps a handle to it and passes it to EmojiPlayAnim, whose
 * sequence ends by calling ReturnEmoji. The seating game's ending event leads to the same
 * ReturnEmoji while the component is enabled, so both ways out share one cleanup.
 */
#include "minigames/ragdoll/RagdollPassengerEmojiesBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "minigames/switching/RagdollMiniGame.h"

namespace airport {

void RagdollPassengerEmojiesBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_passengerHeadModel", _passengerHeadModel);
}

void RagdollPassengerEmojiesBehaviour::OnEnable() {
  RagdollMiniGame::RagdollMiniGameEndingPropagation.Add(*this, &RagdollPassengerEmojiesBehaviour::ReturnEmoji);
}

void RagdollPassengerEmojiesBehaviour::OnDisable() {
  RagdollMiniGame::RagdollMiniGameEndingPropagation.Remove(*this, &RagdollPassengerEmojiesBehaviour::ReturnEmoji);
}

void RagdollPassengerEmojiesBehaviour::CallEmoji(bool rightPlace) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  _emojiName = rightPlace ? ObjectName::EmojiHappy : ObjectName::EmojiMad;
  const engine::GameObject* head = _passengerHeadModel.Get();
  // The unit is added in world space, so a tilted head does not push the emoji sideways. Without a
  // head model the passenger's own position is used.
  const engine::Vector3 above =
      (head != nullptr ? head->GetTransform().Position() : GetTransform().Position()) + engine::Vector3{0, 1, 0};
  const engine::Quaternion turn = engine::Quaternion::Euler(kEmojiEuler[0], kEmojiEuler[1], kEmojiEuler[2]);
  engine::GameObject* emoji = pool->SpawnObject(_emojiName, above, turn, &GetTransform());
  if (emoji == nullptr) return;
  engine::Transform& t = emoji->GetTransform();
  t.SetRotation(turn);
  t.SetLocalRotation(turn);
  t.SetLocalScale(engine::Vector3{15, 15, 15});
  _emoji = *emoji;
  EmojiPlayAnim(t);
}

void RagdollPassengerEmojiesBehaviour::EmojiPlayAnim(engine::Transform& emoji) {
  // The later heights are absolute and built from this one: with y0 = 2 the emoji rises to 2.2,
  // drops to 1.8 and settles at 2.002 before it shrinks away.
  const float y0 = emoji.Position().y;
  const engine::Handle<RagdollPassengerEmojiesBehaviour> self(*this);
  _emojiSequence.Kill();
  _emojiSequence = engine::TweenSystem::Of(GetWorld()).NewSequence();
  _emojiSequence.Append(engine::TweenScale(emoji, 50.0f, 0.3f).SetEase(engine::Ease::OutBack))
      .Append(engine::TweenMoveY(emoji, y0 + 0.2f, 0.3f))
      .Append(engine::TweenLocalRotate(emoji, engine::Vector3{0, 0, 360}, 0.2f, engine::RotateMode::LocalAxisAdd))
      .Join(engine::TweenMoveY(emoji, y0 - 0.2f, 0.3f))
      .Append(engine::TweenMoveY(emoji, y0 + 0.002f, 0.3f))
      .Append(engine::TweenScale(emoji, 0.0f, 0.2f))
      .OnComplete([self] {
        if (RagdollPassengerEmojiesBehaviour* behaviour = self.Get()) behaviour->ReturnEmoji();
      });
}

void RagdollPassengerEmojiesBehaviour::ReturnEmoji() {
  _emojiSequence.Kill();
  engine::GameObject* emoji = _emoji.Get();
  // Emptying the handle before the checks makes a repeated call harmless: it finds no emoji and
  // returns nothing to the pool twice.
  _emoji = {};
  if (emoji == nullptr || !emoji->ActiveSelf()) return;
  // A tween still bound to the transform would go on moving the copy after it went back to the
  // pool.
  engine::TweenSystem::Of(GetWorld()).Kill(emoji->GetTransform());
  emoji->GetTransform().SetLocalPosition(engine::Vector3{});
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(emoji);
}

}  // namespace airport
