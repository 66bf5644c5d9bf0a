// The speech bubble over a seating passenger, showing the seat it asks for.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace airport {

class TextBubbleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(TextBubbleBehaviour, "TextBubbleBehaviour")

 public:
  /// Pops in: scale 0, then 0.3 in 0.2 s.
  void OnEnable() override;
  void SetText(const std::string& text);
  /// Kills its tweens and hides the bubble.
  void Disabled();
  [[nodiscard]] const std::string& GetText() const { return _text; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Text> _bubbleText;

 private:
  std::string _text;
};

}  // namespace airport
