// The number shown over a restaurant seat.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/render/TextMesh.h"

namespace airport {

/// When it starts its text (`_text`, else the first world text among its children) shows
/// `_seatNumber` in decimal.
class SeatBubbleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(SeatBubbleBehaviour, "SeatBubbleBehaviour")

 public:
  SeatBubbleBehaviour() = default;
  SeatBubbleBehaviour(const SeatBubbleBehaviour& other)
      : engine::Component(other), _seatNumber(other._seatNumber), _text(other._text) {}

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::int32_t _seatNumber = 0;
  engine::Handle<engine::TextMesh> _text;
};

}  // namespace airport
