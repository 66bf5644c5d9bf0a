// Shows the level's manager stations once the first member of staff is hired.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace airport {

class EmployeeManagerStationBehaviour;

/// The stations are found among its children (inactive ones included) when it is created; while
/// enabled, the first hire of the level shows every station's object when `GameConfig.ManagerEnabled`
/// is on.
class EmployeeManagerStationManager final : public engine::Component {
  ENGINE_COMPONENT(EmployeeManagerStationManager, "EmployeeManagerStationManager")

 public:
  EmployeeManagerStationManager() = default;
  EmployeeManagerStationManager(const EmployeeManagerStationManager& other) : engine::Component(other) {}

  [[nodiscard]] const std::vector<engine::Handle<EmployeeManagerStationBehaviour>>& Stations() const {
    return _stations;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFirstEmployeeHired();

  std::vector<engine::Handle<EmployeeManagerStationBehaviour>> _stations;
  engine::Connection _firstHired;
};

}  // namespace airport
