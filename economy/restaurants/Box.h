// A box of the restaurant's stock: good for a fixed number of servings.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// The charge is not saved: a box laid out again at load, or taken from the pool, starts full.
class Box final : public engine::Component {
  ENGINE_COMPONENT(Box, "Box")

 public:
  Box() = default;
  Box(const Box& other) : engine::Component(other), currentCharge(other.currentCharge) {}

  /// A box's charge reached exactly 0.
  static inline engine::StaticEvent<Box&> BoxSpendedPropagation;

  /// Adds `charge` (negative to spend); raises BoxSpendedPropagation when the charge becomes 0.
  void ChangeCharge(std::int32_t charge) {
    currentCharge += charge;
    if (currentCharge == 0) BoxSpendedPropagation.Raise(*this);
  }
  [[nodiscard]] std::int32_t InitialCharge() const { return _initialCharge; }

  void Awake() override { _initialCharge = currentCharge; }
  void OnEnable() override { currentCharge = _initialCharge; }
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "currentCharge", currentCharge); }

  /// Servings left; its value in the template is the full charge.
  std::int32_t currentCharge = 10;

 private:
  std::int32_t _initialCharge = 10;

 public:
  static void ResetStatics() { BoxSpendedPropagation.Clear(); }
  ENGINE_STATIC_RESET(Box, ResetStatics);
};

}  // namespace airport
