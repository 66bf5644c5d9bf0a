/*
 * Keeps one skin button outlined at a time and unlocks a random locked one through a short
 * roulette. UnlockRandomButton gathers the locked buttons, draws and saves the winner, then Hop
 * and OnPunchEnded call each other, linked by the end of a scale tween, until the hops are used
 * up. What the roulette needs between frames sits in _roulette, which is filled before the first
 * Hop and emptied before the winner is unlocked.
 */
#include "progression/rewards/SkinTabElement.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/SkinManager.h"
#include "ui/feedback/HapticController.h"

namespace airport {

// Copies the button list but not the selection or the roulette, so a copy made in the middle of a
// roulette is not rolling.
SkinTabElement::SkinTabElement(const SkinTabElement& other)
    : engine::Component(other), SkinButtonElements(other.SkinButtonElements) {}

void SkinTabElement::SelectButton(std::int32_t id) {
  for (const auto& handle : SkinButtonElements) {
    SkinButtonElement* button = handle.Get();
    const SkinDataBase* data = button != nullptr ? button->SkinData.Get() : nullptr;
    if (data != nullptr && data->ID == id) {
      SelectButton(*button);
      return;
    }
  }
}

void SkinTabElement::SelectButton(SkinButtonElement& button) {
  if (SkinButtonElement* previous = _currentSelectedSkinButton.Get()) previous->ToggleOutline(false);
  _currentSelectedSkinButton = &button;
  button.ToggleOutline(true);
}

int SkinTabElement::LockedCount() const {
  int locked = 0;
  for (const auto& handle : SkinButtonElements)
    if (const SkinButtonElement* button = handle.Get(); button != nullptr && !button->IsUnlocked) ++locked;
  return locked;
}

std::int32_t SkinTabElement::GetRandomRangeWithExclude(std::int32_t min, std::int32_t max, std::int32_t excludedInt) {
  // Keeps the loop below from running forever: with min 0, max 1 and 0 excluded, 0 is the only
  // candidate, so it is returned although excluded.
  if (max - min < 1 || (max - min == 1 && min == excludedInt)) return min;
  engine::Random& random = GetWorld().Rng();
  std::int32_t drawn = random.Range(min, max);
  while (drawn == excludedInt) drawn = random.Range(min, max);
  return drawn;
}

void SkinTabElement::UnlockRandomButton(std::function<void()> onComplete) {
  Roulette roulette;
  for (const auto& handle : SkinButtonElements)
    if (const SkinButtonElement* button = handle.Get(); button != nullptr && !button->IsUnlocked)
      roulette.lockedSkinButtons.push_back(handle);
  if (roulette.lockedSkinButtons.empty()) {
    if (onComplete) onComplete();
    return;
  }
  roulette.randomIndex = GetWorld().Rng().Range(0, static_cast<int>(roulette.lockedSkinButtons.size()));
  roulette.onComplete = std::move(onComplete);
  const SkinDataBase* winner =
      roulette.lockedSkinButtons[static_cast<std::size_t>(roulette.randomIndex)]->SkinData.Get();
  // A winner without skin data saves no id, but the roulette still runs to its end.
  if (winner != nullptr) {
    PlayerData& data = PlayerData::Instance();
    (winner->GetSkinDataType() == SkinDataType::Outfit ? data.UnlockedOutfits() : data.UnlockedColors())
        ->Add(winner->ID);
  }
  _roulette = std::move(roulette);
  _rolling = true;
  Hop();
}

void SkinTabElement::Hop() {
  const auto count = static_cast<std::int32_t>(_roulette.lockedSkinButtons.size());
  // lastAnimatedIndex starts at -1, so the first hop may land on any locked button; with three
  // locked and winner 1, later hops draw from 0 and 2.
  const std::int32_t drawn = GetRandomRangeWithExclude(0, count, _roulette.lastAnimatedIndex);
  // From the second hop on, the draws avoid the winner.
  _roulette.lastAnimatedIndex = _roulette.randomIndex;
  SkinButtonElement* hopped = _roulette.lockedSkinButtons[static_cast<std::size_t>(drawn)].Get();
  if (hopped != nullptr) SelectButton(*hopped);
  HapticController::StartMediumHaptic();
  // iteration counts from 0, so above 3 means the fifth hop; this limit has to move along with
  // kHops.
  SkinButtonElement* punched = _roulette.iteration > 3
                                   ? _roulette.lockedSkinButtons[static_cast<std::size_t>(_roulette.randomIndex)].Get()
                                   : hopped;
  // Without a tween there is no completion callback, so the hop is ended here, or the roulette
  // would stay rolling.
  if (punched == nullptr) {
    OnPunchEnded();
    return;
  }
  engine::Handle<SkinTabElement> self(this);
  engine::TweenPunchScale(punched->GetTransform(), engine::Vector3{kPunch, kPunch, kPunch}, kPunchSeconds, 1, 1.0f)
      .OnComplete([self] {
        if (SkinTabElement* tab = self.Get()) tab->OnPunchEnded();
      });
}

void SkinTabElement::OnPunchEnded() {
  ++_roulette.iteration;
  if (_roulette.iteration < kHops && _roulette.lockedSkinButtons.size() > 1) {
    Hop();
    return;
  }
  _rolling = false;
  // Winner and callback are taken out before the reset clears them, and the reset precedes the
  // callback so that a roulette started from it is not wiped.
  SkinButtonElement* winner = _roulette.lockedSkinButtons[static_cast<std::size_t>(_roulette.randomIndex)].Get();
  std::function<void()> onComplete = std::move(_roulette.onComplete);
  _roulette = Roulette{};
  if (winner != nullptr) {
    winner->Unlock();
    winner->OnClicked();
  }
  if (onComplete) onComplete();
}

}  // namespace airport
