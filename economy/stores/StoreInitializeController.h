// Shows the store area, or the plain floor and gates in its place, by the remote switches and the airport.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// The stores are present when (`GameConfig.StoreEnabled` or `GameConfig.NewAirportsEnabled`) and
/// the airport lists the Store mechanic. Present: the container shows, the default region and the
/// gates hide (their buildings out of use) and the walkable region Unlockable2 opens at the start;
/// absent: the other way round, and the region closes.
class StoreInitializeController final : public engine::Component {
  ENGINE_COMPONENT(StoreInitializeController, "StoreInitializeController")

 public:
  [[nodiscard]] static bool AreStoresPresent();

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _defaultRegion;
  engine::Handle<engine::GameObject> _storeContainer;
  std::vector<engine::Handle<engine::GameObject>> _gates;
};

}  // namespace airport
