// The record of a buyable building: its id and kind (prices and saved progress come with the economy).
#pragma once

#include <string>

#include "airport/buildings/BuildingType.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

class BuildingInformation final : public engine::Component {
  ENGINE_COMPONENT(BuildingInformation, "BuildingInformation")

 public:
  [[nodiscard]] const std::string& Id() const { return _id; }
  [[nodiscard]] BuildingType GetBuildingType() const { return _buildingType; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_id", _id);
    engine::Field(v, "_buildingType", _buildingType);
  }

  std::string _id;
  BuildingType _buildingType = BuildingType::None;
};

}  // namespace airport
