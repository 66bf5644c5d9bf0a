// One pooled kind as configured on the scene: its template, a pre-fill count and the copies made so far.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/pool/ObjectName.h"

namespace airport {

/// Serialised as "_objectName", "_objectToPool" (a template) and "_amountToPool".
class ObjectPoolItem {
 public:
  [[nodiscard]] ::airport::ObjectName ObjectName() const { return _objectName; }
  /// The template copies are made from; null when none is set or it is gone.
  [[nodiscard]] engine::GameObject* ObjectToPool() const { return _objectToPool.Get(); }
  /// The largest pre-fill count content may set; a count outside 0..kMaxAmountToPool is refused
  /// with a problem line and the item keeps 0 (pools fill on demand anyway).
  static constexpr std::int32_t kMaxAmountToPool = 10000;
  /// The most objects one item's pre-fill makes (copies times the objects of the template): a
  /// count that is sane for a small model is not for a big tree.
  static constexpr std::size_t kMaxPreFillObjects = 100000;
  /// How many copies of a template of `templateObjects` objects (root included) the pre-fill
  /// makes: AmountToPool held to the two limits above.
  [[nodiscard]] std::int32_t PreFillCount(std::size_t templateObjects) const {
    const std::int32_t amount = std::clamp(_amountToPool, 0, kMaxAmountToPool);
    const std::size_t fits = kMaxPreFillObjects / std::max<std::size_t>(templateObjects, 1);
    return static_cast<std::int32_t>(std::min(static_cast<std::size_t>(amount), fits));
  }

  /// How many copies CreatePool makes up front.
  [[nodiscard]] std::int32_t AmountToPool() const { return _amountToPool; }

  /// The copies made so far, in the order they were made. Weak: a copy destroyed with a level
  /// reads as none until ClearMissingObjectsInPool drops it.
  std::vector<engine::Handle<engine::GameObject>> PooledObjects;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_objectName", _objectName);
    engine::Field(v, "_objectToPool", _objectToPool);
    engine::FieldInRange(v, "_amountToPool", _amountToPool, 0, kMaxAmountToPool);
  }

  // Set up in code (tests, tools); content sets the fields through VisitFields.
  ObjectPoolItem() = default;
  ObjectPoolItem(::airport::ObjectName kind, engine::GameObject* objectToPool, std::int32_t amountToPool = 0)
      : _objectName(kind), _objectToPool(objectToPool), _amountToPool(amountToPool) {}

 private:
  ::airport::ObjectName _objectName = ::airport::ObjectName::TicketModel;
  engine::Handle<engine::GameObject> _objectToPool;
  std::int32_t _amountToPool = 0;
};

}  // namespace airport
