// Describes the airport a level holds: its id, the airport it opens next, its features and tutorials.
#pragma once

#include <string>
#include <vector>

#include "airport/game/AirportZone.h"
#include "airport/game/EnvironmentMechanics.h"
#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class CateringTutorialManager;
class MainTutorialManager;
class ShopTutorialManager;
class VIPTutorialManager;

/// One per level, set in the level content. `ID` keys every per-airport saved record.
class EnvironmentController final : public SingletonBehaviour<EnvironmentController> {
  ENGINE_COMPONENT(EnvironmentController, "EnvironmentController")

 public:
  [[nodiscard]] const std::string& ID() const { return _id; }
  [[nodiscard]] AirportZone NextZone() const { return _nextZone; }
  [[nodiscard]] const std::vector<::airport::EnvironmentMechanics>& EnvironmentMechanics() const {
    return _environmentMechanics;
  }
  [[nodiscard]] bool HasMechanic(::airport::EnvironmentMechanics mechanic) const;

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<::airport::EnvironmentMechanics> _environmentMechanics;
  std::string _id;
  AirportZone _nextZone = AirportZone::Zone1;
  engine::Handle<MainTutorialManager> MainTutorial;
  engine::Handle<ShopTutorialManager> ShopTutorial;
  engine::Handle<VIPTutorialManager> VIPTutorial;
  engine::Handle<CateringTutorialManager> CateringTutorial;

 protected:
  void OnAwake() override {}
};

/// Components the level content carries without data or behaviour.
class EnvironmentManager final : public engine::Component {
  ENGINE_COMPONENT(EnvironmentManager, "EnvironmentManager")
};
class GingerManager final : public engine::Component {
  ENGINE_COMPONENT(GingerManager, "GingerManager")
};
class PopulationManager final : public engine::Component {
  ENGINE_COMPONENT(PopulationManager, "PopulationManager")
};
class GingerZoneBehaviour final : public engine::Component {
  ENGINE_COMPONENT(GingerZoneBehaviour, "GingerZoneBehaviour")
};

}  // namespace airport
