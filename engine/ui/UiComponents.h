// Registers the UI module's component types with a content registry (`r.Register<T>()`).
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystemSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Works with any registry that has a Register member template taking a component type. A new
// component needs both its include and a line here to be registered by this call.
template <class Registry>
void RegisterUiComponents(Registry& r) {
  // The template keyword is required because the type of r depends on Registry; without it the '<'
  // would be read as a comparison.
  r.template Register<RectTransform>();
  r.template Register<Canvas>();
  r.template Register<CanvasScaler>();
  r.template Register<CanvasGroup>();
  r.template Register<Image>();
  r.template Register<RawImage>();
  r.template Register<Text>();
  r.template Register<Button>();
  r.template Register<Toggle>();
  r.template Register<Slider>();
  r.template Register<Joystick>();
  r.template Register<Mask>();
  r.template Register<LayoutElement>();
  r.template Register<EventSystemSettings>();
}

}  // namespace engine
