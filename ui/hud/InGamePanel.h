// The heads-up display panel of the airport: for now the switches the level flips on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

class InGamePanel final : public engine::Component {
  ENGINE_COMPONENT(InGamePanel, "InGamePanel")

 public:
  /// The live panel; null when none exists.
  [[nodiscard]] static InGamePanel* Instance() { return _instance.Get(); }
  /// Forgets the panel (a new run in the same process).
  static void ResetStatics() { _instance = {}; }

  /// Shows or hides the top-left button group and the profit offer; showing also makes the
  /// top-left buttons interactable again.
  void ToggleInteractableElements(bool isActive);
  /// Makes every top-left button interactable or not.
  void TopLeftToggleUIInteractable(bool interactable);

  [[nodiscard]] bool ElementsShown() const { return elementsShown_; }
  [[nodiscard]] bool TopLeftInteractable() const { return topLeftInteractable_; }

  void Awake() override { _instance = this; }

 private:
  static inline engine::Handle<InGamePanel> _instance;
  bool elementsShown_ = true;
  bool topLeftInteractable_ = true;

  ENGINE_STATIC_RESET(InGamePanel, ResetStatics);
};

}  // namespace airport
