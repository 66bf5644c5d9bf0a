// The skin popup: a colour tab and an outfit tab of skin buttons, the random unlock for a price
// that grows with each skin unlocked in the tab, and tickets for a rewarded video or a token.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/rewards/SkinDataColor.h"
#include "progression/rewards/SkinDataOutfit.h"
#include "ui/navigation/PopupView.h"

namespace airport {

class MovingCoinAnimator;
class RewardedButtonBehaviour;
class SkinButtonElement;
class SkinTabElement;

/// The view of "SkinPopup" (in the main scene; the level's SkinManager builds its tabs at each
/// level start). The buttons of the content call the public handlers.
class SkinPopup final : public PopupView {
  ENGINE_COMPONENT(SkinPopup, "SkinPopup")

 public:
  /// The price text of a tab with every skin unlocked.
  static constexpr const char* kMaxText = "MAX";
  static constexpr float kTabButtonScale = 1.4f;
  static constexpr float kTabButtonSeconds = 0.1f;

  SkinPopup() = default;
  SkinPopup(const SkinPopup& other);

  /// The unlock price in a tab with `unlocked` skins unlocked for the initial price `initial`:
  /// initial + (unlocked - 1) x int(initial x 1.5), the product in single precision; a tab with
  /// nothing unlocked counts as one, so the price never falls below the initial price.
  [[nodiscard]] static std::int32_t UnlockPrice(std::int32_t initial, int unlocked);

  /// The view opens; the preview shows; the reward button is interactable unless coins fly; the
  /// HUD ticket counter moves under the popup's parent (above the popup); the reward shows its
  /// video look without tokens and its token look with them.
  void Open(std::shared_ptr<ContentParams> params) override;
  /// The animated close; the preview hides.
  void Close() override;
  /// The preview hides and the HUD ticket counter goes back under its parent, as its first child.
  void OnClosed() override;

  /// Nothing when the tab is current; otherwise a medium haptic, only that tab shown, the previous
  /// tab button scaled back to 1 and the new one to 1.4 (0.1 s each), and the offer updated.
  void OpenTab(SkinTabElement* skinTab, engine::RectTransform* skinTabButtonTransform);
  void OnColorTabButtonClicked();
  void OnOutfitTabButtonClicked();
  /// Each builds its tab anew from the assets in order (private ones skipped), unlocking the
  /// buttons whose ids the saved list of that kind holds.
  void InitializeColorTabButtonElements(const std::vector<engine::Handle<SkinDataColor>>& colors);
  void InitializeOutfitTabButtonElements(const std::vector<engine::Handle<SkinDataOutfit>>& outfits);
  /// The current tab's price, or "MAX" (and a button that does nothing) when nothing is locked.
  void UpdateUnlockRandom();
  /// Below the price the ticket icon shakes and nothing is spent; otherwise the price is spent and
  /// the tab's roulette runs, the button off until it ends.
  void OnUnlockRandomButtonClicked();
  /// With a token: one is spent and the tickets are paid at once; otherwise the rewarded video,
  /// paying when it was watched.
  void OnRewardedTicketButtonClicked();
  void OnRewardedTokenSpent();
  void OnAdResulted(bool success);

  [[nodiscard]] SkinTabElement* ColorSkinTab() const;
  [[nodiscard]] SkinTabElement* OutfitSkinTab() const;
  [[nodiscard]] SkinTabElement* CurrentSkinTab() const;
  [[nodiscard]] static bool HasRewardedTokens();
  [[nodiscard]] std::int32_t UnlockRandomPrice() const { return _unlockRandomPrice; }
  [[nodiscard]] bool IsMovingCoinsAnimating() const { return _isMovingCoinsAnimating; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Handle<SkinButtonElement> _skinButtonElement;
  engine::Handle<engine::RectTransform> _currencyElementRectTransform;
  engine::Handle<engine::RectTransform> _currencyIconRectTransform;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::Text> _rewardedAmountTMP;
  engine::Handle<engine::GameObject> _rewardedIcon;
  engine::Handle<engine::GameObject> _rewardedTokenIcon;
  engine::Handle<SkinTabElement> _colorSkinTab;
  engine::Handle<SkinTabElement> _outfitSkinTab;
  engine::Handle<engine::RectTransform> _colorSkinTabButtonTransform;
  engine::Handle<engine::RectTransform> _outfitSkinTabButtonTransform;
  engine::Handle<MovingCoinAnimator> _movingCoinAnimator;
  engine::Handle<engine::RectTransform> _movingCoinStartPoint;
  engine::Handle<engine::GameObject> _movingCoinTargetPoint;
  engine::Handle<engine::Button> _unlockRandomButton;
  engine::Handle<engine::Text> _unlockRandomPriceTMP;

 private:
  void InitializeTabButtonElements(SkinTabElement* tab, const std::vector<SkinDataBase*>& assets, bool outfits);
  void PayReward();
  void SetRewardedInteractable(bool interactable);

  std::int32_t _unlockRandomPrice = 0;
  bool _isMovingCoinsAnimating = false;
  engine::Handle<engine::GameObject> _initialParent;
  engine::Handle<SkinTabElement> _currentSkinTab;
  engine::Handle<engine::RectTransform> _currentSkinTabButtonTransform;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
