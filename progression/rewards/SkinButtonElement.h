// One skin's button in a tab of the skin popup: locked or unlocked, outlined while selected.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/rewards/SkinDataBase.h"

namespace airport {

/// Made from the popup's button template, one per offered skin. Locked: the lock overlay shows,
/// the skin's picture is off and the button does nothing; unlocked: the picture shows and a tap
/// puts the skin on.
class SkinButtonElement final : public engine::Component {
  ENGINE_COMPONENT(SkinButtonElement, "SkinButtonElement")

 public:
  SkinButtonElement() = default;
  SkinButtonElement(const SkinButtonElement& other);

  /// Takes the skin and shows it locked, without outline.
  void Initialize(SkinDataBase& skinData);
  /// The lock overlay hides, the picture shows, the button becomes interactable.
  void Unlock();
  /// Puts the skin on: an outfit through SkinManager::ApplyOutfit, a colour through ApplyColor.
  void OnClicked();
  void ToggleOutline(bool isActive);

  [[nodiscard]] bool OutlineShown() const;

  engine::Handle<engine::GameObject> _outlineGO;
  engine::Handle<engine::GameObject> _lockedGO;
  engine::Handle<engine::Image> _unlockedImg;
  engine::Handle<engine::Button> _button;
  engine::Handle<SkinDataBase> SkinData;
  bool IsUnlocked = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection _click;
};

}  // namespace airport
