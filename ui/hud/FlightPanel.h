// The flight game's overlay on the heads-up display: the auto-pilot and home buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class FlightPanel final : public engine::Component {
  ENGINE_COMPONENT(FlightPanel, "FlightPanel")

 public:
  /// Each button shows only while `isEnabled` and its remote switch (auto-pilot, flying home
  /// button) are both on.
  void Toggle(bool isEnabled);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _autoPilotButton;
  engine::Handle<engine::GameObject> _homeButton;
};

}  // namespace airport
