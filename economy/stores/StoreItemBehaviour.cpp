/*
 * Serves a warehouse shelf's display with an item that records its parent and local pose and picks
 * a model in Awake, and with a lookup from a kind of good to its item. Until Awake has run, the
 * item's parent reads as null.
 */
#include "economy/stores/StoreItemBehaviour.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace airport {

void StoreItemBehaviour::Awake() {
  engine::Transform& t = GetTransform();
  _initialParent = t.Parent();
  _initialLocalPos = t.LocalPosition();
  _initialLocalRot = t.LocalRotation();
  if (_models.empty()) return;
  const int shown = GetWorld().Rng().Range(0, static_cast<int>(_models.size()));
  // Every model is set, not just the drawn one, so the state saved in the scene does not matter:
  // with three models and a draw of 1, the second shows and the others hide.
  for (std::size_t i = 0; i < _models.size(); ++i)
    if (engine::GameObject* model = _models[i].Get()) model->SetActive(static_cast<int>(i) == shown);
}

void StoreItemBehaviour::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_models", _models); }

// A kind with its own return gives whatever its handle holds, so an unset one yields null without
// the error line.
StoreItemBehaviour* StoreItemController::ItemOf(StoreItemType kind) const {
  switch (kind) {
    case StoreItemType::AlcoholBottle: return _alcoholBottle.Get();
    case StoreItemType::Chocolate: return _chocolate.Get();
    case StoreItemType::PerfumeBottle: return _perfumeBottle.Get();
    case StoreItemType::Tshirt: return _tshirt.Get();
    case StoreItemType::Pants: return _pants.Get();
    case StoreItemType::Shoes: return _shoes.Get();
    case StoreItemType::HangTshirt: break;
  }
  engine::Debug::LogError("StoreItemController '" + GetGameObject().Name() + "': itemType " +
                          std::to_string(static_cast<int>(kind)) + " has no display item");
  return nullptr;
}

void StoreItemController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_alcoholBottle", _alcoholBottle);
  engine::Field(v, "_chocolate", _chocolate);
  engine::Field(v, "_perfumeBottle", _perfumeBottle);
  engine::Field(v, "_tshirt", _tshirt);
  engine::Field(v, "_pants", _pants);
  engine::Field(v, "_shoes", _shoes);
}

}  // namespace airport
