// Reports an attribution event each time the number of opened buildings reaches a multiple of ten.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace airport {

/// Listens to every building unlock from its creation until it is destroyed. At each, n = the
/// opened buildings of the save (`PlayerData.ActivatedBuildings` entries set to true); when n is
/// a multiple of `_eventFrequency` it reports "AreaActivated_" + n. A frequency of -1 reports
/// every unlock; 0 (which cannot divide) reports only when n is 0.
class AreaUnlockEventBehaviour final : public engine::Component {
  ENGINE_COMPONENT(AreaUnlockEventBehaviour, "AreaUnlockEventBehaviour")

 public:
  /// The event name reported for `openedBuildings` at `frequency`; empty when none is reported.
  [[nodiscard]] static std::string EventFor(std::int32_t openedBuildings, std::int32_t frequency);
  /// One building was unlocked.
  void OnAreaUnlocked();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  std::int32_t _eventFrequency = 10;

 private:
  engine::ScopedConnection _unlocked;
};

}  // namespace airport
