// The baggage drop point: the player delivers the carried baggage here, one ticket-value gain each.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// On the drop point's trigger. The player entering starts one delivery (none while one runs): the
/// bags fly to `_targetPoint` and slide to `_lastTargetPoint` (the origin when absent), a poof
/// plays where each lands, and at the last throw every carried bag pays one ticket-value gain
/// (profit boost included), the count goes to 0, the tickets come out of the bag and
/// AllBaggageDropped is raised. An empty delivery completes at once.
class BaggageDropPointBehaviour final : public engine::Component {
  ENGINE_COMPONENT(BaggageDropPointBehaviour, "BaggageDropPointBehaviour")

 public:
  /// A delivery completed (the baggage tutorial listens).
  static inline engine::StaticEvent<> AllBaggageDropped;

  [[nodiscard]] bool IsDelivering() const { return _delivering; }
  static void ResetStatics();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void CheckContent(engine::ContentCheck& check) const override;

  engine::Handle<engine::GameObject> _targetPoint;
  engine::Handle<engine::GameObject> _lastTargetPoint;

 private:
  void CompleteDelivery();

  bool _delivering = false;

  ENGINE_STATIC_RESET(BaggageDropPointBehaviour, ResetStatics);
};

}  // namespace airport
