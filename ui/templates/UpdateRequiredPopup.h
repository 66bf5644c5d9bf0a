// The popup that asks the player to update the game from its store page.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
}

namespace airport {

/// The view of "UpdateRequiredPopup". Its OK button opens the game's store page; the popup stays.
class UpdateRequiredPopup final : public PopupView {
  ENGINE_COMPONENT(UpdateRequiredPopup, "UpdateRequiredPopup")

 public:
  UpdateRequiredPopup() = default;
  UpdateRequiredPopup(const UpdateRequiredPopup& other) : PopupView(other), _okButton(other._okButton) {}

  void Awake() override;
  void OnOkButtonClicked();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _okButton;

 private:
  engine::ScopedConnection _okClick;
};

}  // namespace airport
