// The heads-up display's top-left button group: one signal for a press on any of its buttons, and the pet stay timer.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "ui/hud/PetStayTimerElement.h"

namespace airport {

/// Binds ButtonClicked to every button below its object (inactive ones included) when it starts.
class TopLeftGroupElement final : public engine::Component {
  ENGINE_COMPONENT(TopLeftGroupElement, "TopLeftGroupElement")

 public:
  /// Raised by a press on any top-left button (the interface's click sound plays on it).
  static inline engine::StaticEvent<> OnButtonClicked;
  static void ResetStatics() { OnButtonClicked.Clear(); }

  void ButtonClicked();
  /// The pet stay timer of the group; null when the content has none.
  [[nodiscard]] PetStayTimerElement* GetPetStayTimer() const { return _petStayTimer.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Handle<PetStayTimerElement> _petStayTimer;

 private:
  std::vector<engine::ScopedConnection> _clicks;

  ENGINE_STATIC_RESET(TopLeftGroupElement, ResetStatics);
};

}  // namespace airport
