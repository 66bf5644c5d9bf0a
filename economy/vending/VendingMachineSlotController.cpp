/*
 * Keeps a slot's stock solely in the enabled flag of its item's renderer, so stock and picture
 * cannot disagree.
 */
#include "economy/vending/VendingMachineSlotController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

bool VendingMachineSlotController::IsSlotFull() const {
  const engine::Renderer* item = _item.Get();
  return item != nullptr && item->IsEnabled();
}

void VendingMachineSlotController::InitializeSlot() {
  // An item already set is kept. If none is found, the slot counts as empty, and filling or
  // emptying it does nothing.
  if (_item.Get() == nullptr) _item = GetComponent<engine::Renderer>();
}

void VendingMachineSlotController::EmptySlot() {
  if (engine::Renderer* item = _item.Get(); item != nullptr && IsSlotFull()) item->SetEnabled(false);
}

void VendingMachineSlotController::FillSlot() {
  if (engine::Renderer* item = _item.Get(); item != nullptr && !IsSlotFull()) item->SetEnabled(true);
}

void VendingMachineSlotController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "ProductType", productType);
  engine::Field(v, "Item", _item);
  engine::Field(v, "_collectibleType", _collectibleType);
}

}  // namespace airport
