// Layout hints of an element for a layout group; headless there is no layout, only the values.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
  ENGINE_COMPONENT(LayoutElement, "Engine.UI.LayoutElement")

 public:
  [[nodiscard]] bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  [[nodiscard]] float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float w) { preferredWidth_ = w; }
  [[nodiscard]] float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float h) { preferredHeight_ = h; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_ignoreLayout", ignoreLayout_);
    Field(v, "_preferredWidth", preferredWidth_);
    Field(v, "_preferredHeight", preferredHeight_);
  }

 private:
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1;  ///< -1: none
  float preferredHeight_ = -1;
};

}  // namespace engine
