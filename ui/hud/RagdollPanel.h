// The seating game's overlay on the heads-up display: its home button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class RagdollPanel final : public engine::Component {
  ENGINE_COMPONENT(RagdollPanel, "RagdollPanel")

 public:
  /// The home button shows exactly while `isEnabled`.
  void Toggle(bool isEnabled);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _homeButton;
};

}  // namespace airport
