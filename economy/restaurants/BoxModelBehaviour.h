// The model of a stock box: in the donut airport its third material is the donut one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

/// 0.1 s of real time after it is enabled, the box remembers the airport in play; in the airport
/// of zone number 4 it becomes a donut box for good, and from then on every enable puts the donut
/// material (`_donutMat`, a shared material by name) into the third slot of its renderer. A
/// renderer with fewer than three materials keeps its own (one warning).
class BoxModelBehaviour final : public engine::Component {
  ENGINE_COMPONENT(BoxModelBehaviour, "BoxModelBehaviour")

 public:
  static constexpr std::size_t kDonutSlot = 2;
  static constexpr std::int32_t kDonutAirport = 4;
  static constexpr double kZoneReadDelay = 0.1;

  BoxModelBehaviour() = default;
  BoxModelBehaviour(const BoxModelBehaviour& other)
      : engine::Component(other), _donutMat(other._donutMat), _isDonut(other._isDonut) {}

  [[nodiscard]] bool IsDonut() const { return _isDonut; }
  [[nodiscard]] std::int32_t LastZoneIndex() const { return _lastZoneIndex; }

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::string _donutMat;
  bool _isDonut = false;

 private:
  void ReadZone();

  std::int32_t _lastZoneIndex = 0;
};

}  // namespace airport
