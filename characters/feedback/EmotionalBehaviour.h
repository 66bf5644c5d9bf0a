// The emoji holder over a passenger or employee: pooled emojis, the sleep emoji and the boost flames.
#pragma once

#include <vector>

#include "characters/feedback/EmojiBehaviour.h"
#include "characters/feedback/Emotion.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "foundation/pool/ObjectName.h"

namespace airport {

/// One pooled emoji shows at a time: showing another first disposes the one still shown. The holder
/// is turned toward the camera by EmotionalManager (every fifth frame) while an emoji shows.
class EmotionalBehaviour final : public engine::Component {
  ENGINE_COMPONENT(EmotionalBehaviour, "EmotionalBehaviour")

 public:
  EmotionalBehaviour() = default;
  EmotionalBehaviour(const EmotionalBehaviour& other);

  /// The animation type is not used: the emoji's own kind decides its motion.
  void ShowEmoji(Emotion emotion, EmotionAnimationType emotionAnimationType);
  void CloseEmojis();
  void ToggleSleepEmoji(bool isEnabled);
  void PLayBoostFire();
  void UpdateRotation();
  /// Kills the flames' tweens and disposes the shown emoji (reset and level disposal).
  void Dispose();
  [[nodiscard]] static ObjectName GetEmojiName(Emotion emotion);
  /// For MoveUpDown an endless there-and-back move 0.25 up in 0.5 s; nothing for None.
  static void StartEmojiAnimation(engine::Transform& emojiTransform, EmotionAnimationType animationType);

  [[nodiscard]] bool IsActive() const { return _isActive; }
  [[nodiscard]] EmojiBehaviour* CurrentActiveEmoji() const { return _currentActiveEmoji.Get(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<EmojiBehaviour> _sleepEmoji;
  std::vector<engine::Handle<engine::GameObject>> _fireList;

 private:
  void ForgetCurrent();

  engine::Quaternion _lookDirection = engine::Quaternion::Identity();
  bool _isActive = false;
  engine::Handle<EmojiBehaviour> _currentActiveEmoji;
  bool _isInitialized = false;
  engine::Connection _emojiDone;
  engine::Connection _levelDisposed;
};

}  // namespace airport
