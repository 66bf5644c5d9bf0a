// The contact zone of a full shuttle where a driver stands to start the drive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

class ShuttleController;

/// Sits on the stop's drive-start zone object and hands its contacts to the stop above.
class ShuttleDriveZoneTrigger final : public engine::Component {
  ENGINE_COMPONENT(ShuttleDriveZoneTrigger, "ShuttleDriveZoneTrigger")

 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Handle<ShuttleController> _shuttleController;
};

}  // namespace airport
