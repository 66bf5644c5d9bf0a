// The emoji a seating passenger shows once seated: happy on a seat that matches its ask, mad elsewhere.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "foundation/pool/ObjectName.h"

namespace airport {

/// On the passenger. The emoji is a pooled copy 1 unit above the head, under the passenger; its
/// motion lasts about 1.4 s and ends with the copy back in the pool. While enabled it listens to
/// the seating game's ending, which sends a shown emoji back at once.
class RagdollPassengerEmojiesBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RagdollPassengerEmojiesBehaviour, "RagdollPassengerEmojiesBehaviour")

 public:
  /// The fixed turn of every emoji, as Euler angles in degrees.
  static constexpr float kEmojiEuler[3] = {329.59f, 274.78f, 177.0f};

  void CallEmoji(bool rightPlace);
  void EmojiPlayAnim(engine::Transform& emoji);
  /// The emoji shown, if any.
  [[nodiscard]] engine::GameObject* ShownEmoji() const { return _emoji.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _passengerHeadModel;

 private:
  void ReturnEmoji();

  ObjectName _emojiName = ObjectName::EmojiHappy;
  engine::Handle<engine::GameObject> _emoji;
  engine::Sequence _emojiSequence;
};

}  // namespace airport
