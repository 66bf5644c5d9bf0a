// A buy zone's label: the tickets still missing and the share paid.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {

/// On the building's object with its buy zone; the text and the fill image are set in the content.
/// The last values set are kept, also when the content names no text or image.
class BuildingUIElement final : public engine::Component {
  ENGINE_COMPONENT(BuildingUIElement, "BuildingUIElement")

 public:
  void SetText(const std::string& text);
  /// The fill image's amount, held to 0..1.
  void SetFill(float fill);
  [[nodiscard]] const std::string& Text() const { return _shownText; }
  [[nodiscard]] float Fill() const { return _shownFill; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_text", _text);
    engine::Field(v, "_fillImage", _fillImage);
  }

  engine::Handle<engine::Text> _text;
  engine::Handle<engine::Image> _fillImage;

 private:
  std::string _shownText;
  float _shownFill = 0;
};

}  // namespace airport
