// One praise word that pops in and out on the heads-up display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace airport {

/// The word is hidden from the start until a shot. Nothing in the game shoots it yet.
class SuccessWordsElement final : public engine::Component {
  ENGINE_COMPONENT(SuccessWordsElement, "SuccessWordsElement")

 public:
  /// Seconds of the pop in and of the pop out, and the wait at full size between them.
  static constexpr float PopSeconds = 0.5f;
  static constexpr float HoldSeconds = 1.0f;

  /// Shows a word drawn from the list: it grows from nothing to full size (OutBack; `onStartAction`
  /// when that starts), stays 1 s, shrinks away (InBack), then `onCompleteAction` runs and the word
  /// hides. A shot under way is stopped first.
  void ShootRandomWord(std::function<void()> onStartAction = {}, std::function<void()> onCompleteAction = {});
  [[nodiscard]] const std::vector<std::string>& Words() const { return _successWords; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Handle<engine::Text> _successWord;

 private:
  void PopOut(std::function<void()> onCompleteAction);

  std::vector<std::string> _successWords{"Great", "Excellent", "Perfect", "Amazing", "VeryGood"};
  engine::Tween _successWordTween;
};

}  // namespace airport
