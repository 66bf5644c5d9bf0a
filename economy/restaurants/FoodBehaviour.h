// A food tray: the one a customer carries, and the copy it leaves on the plate.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class FoodBehaviour final : public engine::Component {
  ENGINE_COMPONENT(FoodBehaviour, "FoodBehaviour")

 public:
  /// The customer sat down: the parts it eats from the tray go.
  void OnSittingTheTable() { Show(_disableOnSit, false); }
  /// The customer left: the leftovers look.
  void OnLeavingTheTable() {
    Show(_disableOnLeave, false);
    Show(_enableOnLeave, true);
  }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_disableOnSit", _disableOnSit);
    engine::Field(v, "_disableOnLeave", _disableOnLeave);
    engine::Field(v, "_enableOnLeave", _enableOnLeave);
  }

  std::vector<engine::Handle<engine::GameObject>> _disableOnSit;
  std::vector<engine::Handle<engine::GameObject>> _disableOnLeave;
  std::vector<engine::Handle<engine::GameObject>> _enableOnLeave;

 private:
  static void Show(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
    for (const auto& h : objects)
      if (engine::GameObject* go = h.Get()) go->SetActive(shown);
  }
};

}  // namespace airport
