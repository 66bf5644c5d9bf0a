/*
 * Stores the last text and the clamped fill, then passes them to the label and image if these are
 * set.
 */
#include "ui/hud/BuildingUIElement.h"

#include <algorithm>

namespace airport {

void BuildingUIElement::SetText(const std::string& text) {
  _shownText = text;
  if (engine::Text* label = _text.Get()) label->SetText(text);
}

void BuildingUIElement::SetFill(float fill) {
  _shownFill = std::clamp(fill, 0.0f, 1.0f);
  if (engine::Image* image = _fillImage.Get()) image->SetFillAmount(_shownFill);
}

}  // namespace airport
