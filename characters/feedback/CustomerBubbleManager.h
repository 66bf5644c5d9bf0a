// Turns every listed customer bubble toward the camera, every fifth frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

class CustomerBubbleBehaviour;

class CustomerBubbleManager final : public engine::Component {
  ENGINE_COMPONENT(CustomerBubbleManager, "CustomerBubbleManager")

 public:
  /// Listed once; the list is shared by the whole level (bubbles add themselves while enabled).
  static void AddBubbleBehaviour(CustomerBubbleBehaviour* bubbleBehaviour);
  static void RemoveBubbleBehaviour(CustomerBubbleBehaviour* bubbleBehaviour);
  [[nodiscard]] static std::size_t Count() { return _customerBubbleBehaviours.size(); }
  /// Empties the list (a new run in the same process).
  static void ResetStatics() { _customerBubbleBehaviours.clear(); }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  static inline std::vector<engine::Handle<CustomerBubbleBehaviour>> _customerBubbleBehaviours;
  int _invokeCounter = 0;
  int _invokeFrame = 5;

  ENGINE_STATIC_RESET(CustomerBubbleManager, ResetStatics);
};

}  // namespace airport
