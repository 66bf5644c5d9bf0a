// One item slot of a vending machine: emptied and refilled by hiding and showing its item.
#pragma once

#include "characters/tickets/CollectibleType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "foundation/pool/ObjectName.h"

namespace airport {

class VendingMachineSlotController final : public engine::Component {
  ENGINE_COMPONENT(VendingMachineSlotController, "VendingMachineSlotController")

 public:
  /// The item is set and shown.
  [[nodiscard]] bool IsSlotFull() const;
  /// An unset item becomes the renderer on the slot's own object.
  void InitializeSlot();
  void EmptySlot();
  void FillSlot();
  /// The pooled kind of the slot's piece; the same for every slot.
  [[nodiscard]] static ObjectName GetObjectName() { return ObjectName::Coffee; }
  [[nodiscard]] engine::Renderer* Item() const { return _item.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  ProductType productType = ProductType::Coke;
  engine::Handle<engine::Renderer> _item;
  CollectibleType _collectibleType = CollectibleType::Ticket;
};

}  // namespace airport
