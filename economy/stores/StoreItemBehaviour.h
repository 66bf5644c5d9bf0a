// A display item of a warehouse shelf, and the set of six display items one warehouse shelf picks from.
#pragma once

#include <vector>

#include "characters/tickets/CollectibleType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace airport {

/// Remembers where it was placed and shows one of its models, drawn uniformly, when created.
class StoreItemBehaviour final : public engine::Component {
  ENGINE_COMPONENT(StoreItemBehaviour, "StoreItemBehaviour")

 public:
  StoreItemBehaviour() = default;
  StoreItemBehaviour(const StoreItemBehaviour& other) : engine::Component(other), _models(other._models) {}

  [[nodiscard]] engine::Transform* InitialParent() const { return _initialParent; }
  [[nodiscard]] engine::Vector3 InitialLocalPos() const { return _initialLocalPos; }
  [[nodiscard]] engine::Quaternion InitialLocalRot() const { return _initialLocalRot; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _models;

 private:
  engine::Transform* _initialParent = nullptr;
  engine::Vector3 _initialLocalPos{};
  engine::Quaternion _initialLocalRot = engine::Quaternion::Identity();
};

class StoreItemController final : public engine::Component {
  ENGINE_COMPONENT(StoreItemController, "StoreItemController")

 public:
  /// The display item of `kind`; null (an error line naming "itemType") for HangTshirt or an
  /// unknown kind, or when the content left it unset.
  [[nodiscard]] StoreItemBehaviour* ItemOf(StoreItemType kind) const;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<StoreItemBehaviour> _alcoholBottle, _chocolate, _perfumeBottle, _tshirt, _pants, _shoes;
};

}  // namespace airport
