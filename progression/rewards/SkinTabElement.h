// One tab of the skin popup (colours or outfits): its skin buttons, the selection and the roulette
// that unlocks a random locked skin.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/rewards/SkinButtonElement.h"

namespace airport {

/// The buttons are the popup's to make (in the order of the skin assets); the tab selects and
/// unlocks among them.
class SkinTabElement final : public engine::Component {
  ENGINE_COMPONENT(SkinTabElement, "SkinTabElement")

 public:
  /// Roulette hops when two or more skins are locked; the last punches the winner.
  static constexpr int kHops = 5;
  static constexpr float kPunch = 0.15f;
  static constexpr float kPunchSeconds = 0.2f;

  SkinTabElement() = default;
  SkinTabElement(const SkinTabElement& other);

  /// Outlines the button of the skin with that id (the previous one's outline hides); an id
  /// without a button selects nothing.
  void SelectButton(std::int32_t id);
  void SelectButton(SkinButtonElement& button);
  /// The roulette over the locked buttons: the winner is drawn and its id saved at once (leaving
  /// the game during the hops keeps the skin); then hops, each selecting a drawn button with a
  /// medium haptic and a punch of its scale (the last one's punch is the winner's). With two or
  /// more locked there are kHops hops, with one a single hop; then the winner unlocks, its skin
  /// goes on and `onComplete` runs. With none locked `onComplete` runs at once.
  void UnlockRandomButton(std::function<void()> onComplete);
  /// A random integer in min .. max - 1 other than `excludedInt` (min when no other exists).
  [[nodiscard]] std::int32_t GetRandomRangeWithExclude(std::int32_t min, std::int32_t max, std::int32_t excludedInt);

  [[nodiscard]] int LockedCount() const;
  [[nodiscard]] SkinButtonElement* CurrentSelected() const { return _currentSelectedSkinButton.Get(); }
  /// A roulette is under way.
  [[nodiscard]] bool IsRolling() const { return _rolling; }

  std::vector<engine::Handle<SkinButtonElement>> SkinButtonElements;

 private:
  struct Roulette {
    std::vector<engine::Handle<SkinButtonElement>> lockedSkinButtons;
    std::int32_t randomIndex = 0;
    std::int32_t lastAnimatedIndex = -1;
    int iteration = 0;
    std::function<void()> onComplete;
  };
  void Hop();
  void OnPunchEnded();

  engine::Handle<SkinButtonElement> _currentSelectedSkinButton;
  Roulette _roulette;
  bool _rolling = false;
};

}  // namespace airport
