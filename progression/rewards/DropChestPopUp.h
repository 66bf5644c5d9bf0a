// The ticket bag's offer: its tickets for a rewarded video or one rewarded token.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace airport {

class ChestBehaviour;
class RewardedButtonBehaviour;

/// The view of "DropChestPopUp". While it shows it reads "{amount} TICKET!" (the short format),
/// greys the display's top-left buttons and offers the token look when the player holds a token,
/// the video look otherwise. A watched video or a spent token pays the bag once and closes the
/// popup; a failed video leaves it open. Closing it in any way takes the bag away.
class DropChestPopUp final : public PopupView {
  ENGINE_COMPONENT(DropChestPopUp, "DropChestPopUp")

 public:
  /// After the view hides, the top-left buttons come back this much later (game time).
  static constexpr float kTopLeftBackSeconds = 0.5f;
  /// A tap on the video button is taken once in this long (real time).
  static constexpr float kTapGuardSeconds = 1.0f;

  DropChestPopUp() = default;
  DropChestPopUp(const DropChestPopUp& other);

  /// The video look's button; in token mode it acts as the token button.
  void OnRewardedButtonClicked();
  void OnRewardedTokenButtonClicked();
  /// Asks the popup manager to close this popup.
  void ClosePopUp();
  /// The animated close, then the bag is taken away.
  void Close() override;

  [[nodiscard]] bool IsTokenMode() const { return _rewardedTokenButtonActive; }
  [[nodiscard]] ChestBehaviour* Chest() const { return _chestBehaviour.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::Button> _rewardedButton;
  engine::Handle<engine::Button> _rewardedTokenButton;
  /// Kept in the content; nothing writes it.
  engine::Handle<engine::Text> _rewardedTokenButtonCostText;
  engine::Handle<engine::Text> _chestMoneyText;

 private:
  void OnAdResulted(bool success);
  /// Pays the bag at most once an opening.
  void Pay();

  engine::Handle<ChestBehaviour> _chestBehaviour;
  bool _rewardedTokenButtonActive = false;
  bool _onRewarded = false;
  bool _paid = false;
  engine::Tween _tapGuard;
  engine::ScopedConnection _videoClick;
  engine::ScopedConnection _tokenClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
