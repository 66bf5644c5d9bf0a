// A restaurant-stock mission: deliveries of the record's product stocked.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each delivery of the record's product stocked. The camera looks at the burger or the
/// coffee stock place by the record's stage (none for another stage).
class MissionRestaurantInventory final : public MissionBase {
  ENGINE_COMPONENT(MissionRestaurantInventory, "MissionRestaurantInventory")

 public:
  MissionRestaurantInventory() : MissionBase(MissionBaseType::RestaurantInventory) {}
  MissionRestaurantInventory(const MissionRestaurantInventory& other) = default;

  void VisitFields(engine::FieldVisitor& v) override;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::GameObject> _coffeeInventoryPos;
  engine::Handle<engine::GameObject> _burgerInventoryPos;
};

}  // namespace airport
