// The invisible contact zone below a house of a VIP road.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

class HouseBehaviour;

/// Every time the shuttle's collider enters (each pass counts): a drop house takes a VIP, a pick-up
/// house gives one (a roof piece and one more VIP to unload at the stop).
class HouseTrigger final : public engine::Component {
  ENGINE_COMPONENT(HouseTrigger, "HouseTrigger")

 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Handle<HouseBehaviour> _houseBehaviour;
};

}  // namespace airport
