/*
 * Drives one skin's button: Initialize stores the asset and gives the button its locked look,
 * Unlock reverses that look, and a click hands the asset to the SkinManager. Initialize has to
 * come before Unlock because it resets everything to locked. The widgets are reached through
 * handles checked at each use, so a template lacking a part works without it.
 */
#include "progression/rewards/SkinButtonElement.h"

#include "progression/rewards/SkinDataColor.h"
#include "progression/rewards/SkinDataOutfit.h"
#include "progression/rewards/SkinManager.h"

namespace airport {

// `_click` is left out: that connection serves the source's handler, and the copy makes its own in
// OnEnable.
SkinButtonElement::SkinButtonElement(const SkinButtonElement& other)
    : engine::Component(other),
      _outlineGO(other._outlineGO),
      _lockedGO(other._lockedGO),
      _unlockedImg(other._unlockedImg),
      _button(other._button),
      SkinData(other.SkinData),
      IsUnlocked(other.IsUnlocked) {}

// SkinData and IsUnlocked are not visited, as Initialize and Unlock set them at run time.
void SkinButtonElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_outlineGO", _outlineGO);
  engine::Field(v, "_lockedGO", _lockedGO);
  engine::Field(v, "_unlockedImg", _unlockedImg);
  engine::Field(v, "_button", _button);
}

void SkinButtonElement::OnEnable() {
  if (engine::Button* button = _button.Get()) _click = button->OnClick.Add(*this, &SkinButtonElement::OnClicked);
}

// Assigning an empty connection drops the click handler until the next OnEnable.
void SkinButtonElement::OnDisable() { _click = engine::ScopedConnection(); }

void SkinButtonElement::Initialize(SkinDataBase& skinData) {
  SkinData = &skinData;
  IsUnlocked = false;
  if (engine::Image* image = _unlockedImg.Get()) {
    image->SetSprite(skinData.UnlockedSprite);
    image->SetEnabled(false);
  }
  if (engine::GameObject* lock = _lockedGO.Get()) lock->SetActive(true);
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
  ToggleOutline(false);
}

void SkinButtonElement::Unlock() {
  IsUnlocked = true;
  if (engine::GameObject* lock = _lockedGO.Get()) lock->SetActive(false);
  if (engine::Image* image = _unlockedImg.Get()) image->SetEnabled(true);
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
}

void SkinButtonElement::OnClicked() {
  SkinManager* skins = SkinManager::Instance();
  SkinDataBase* data = SkinData.Get();
  if (skins == nullptr || data == nullptr) return;
  // The asset's concrete type picks the call. The outline is not touched here: the manager has the
  // tab select the button.
  if (auto* outfit = dynamic_cast<SkinDataOutfit*>(data))
    skins->ApplyOutfit(*outfit);
  else if (auto* color = dynamic_cast<SkinDataColor*>(data))
    skins->ApplyColor(*color);
}

void SkinButtonElement::ToggleOutline(bool isActive) {
  if (engine::GameObject* outline = _outlineGO.Get()) outline->SetActive(isActive);
}

bool SkinButtonElement::OutlineShown() const {
  const engine::GameObject* outline = _outlineGO.Get();
  return outline != nullptr && outline->ActiveSelf();
}

}  // namespace airport
