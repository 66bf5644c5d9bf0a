// The event system's settings as content places them: drag threshold and multi-touch.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Applies its values to the world's event system when created and whenever enabled. Content
/// places one in the boot scene, which loads before the first frame (the event system is installed
/// then); code may change the event system afterwards.
class EventSystemSettings final : public Component {
  ENGINE_COMPONENT(EventSystemSettings, "Engine.UI.EventSystemSettings")

 public:
  /// Screen pixels a pressed pointer must move before a drag begins (0: any movement).
  float _dragThreshold = 0;
  /// Off: while one pointer is down, other pointers are ignored.
  bool _multiTouchEnabled = false;

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_dragThreshold", _dragThreshold);
    Field(v, "_multiTouchEnabled", _multiTouchEnabled);
  }
  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace engine
