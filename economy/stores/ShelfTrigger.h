// The collider beside a store shelf from which a shelf employee's working point is taken.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

class ShelfTrigger final : public engine::Component {
  ENGINE_COMPONENT(ShelfTrigger, "ShelfTrigger")

 public:
  [[nodiscard]] engine::Collider* Collider() const { return _collider.Get(); }
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_collider", _collider); }

  engine::Handle<engine::Collider> _collider;
};

}  // namespace airport
