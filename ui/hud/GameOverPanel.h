// The level-end panel: the outcome, the tickets earned with the gauge that multiplies them for a
// rewarded video (or a plain collect), the league table or an emoji, the coins to the balance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/log/QorLog.h"
#include "ui/navigation/PanelView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace airport {

class LeaderboardTableElement;
class MovingCoinAnimator;
class MultiplyElement;
class RewardedButtonBehaviour;
struct GameOverPanelParams;

/// One field of the gauge's bar, left to right.
struct MultiplierField {
  engine::Handle<engine::RectTransform> Field;
  engine::Handle<engine::Text> FieldText;
  std::int32_t MultiplierValue = 1;

  void VisitFields(engine::FieldVisitor& v);
};

/// The parts shown in ad mode. The arrow is the reward multiplier gauge's (`MultiplyElement`):
/// its arrow is `MultiplierGauge`, moving between its two markers.
struct AdGroup {
  engine::Handle<engine::RectTransform> MultiplierArea;
  engine::Handle<engine::RectTransform> EarnedAmountArea;
  engine::Handle<engine::GameObject> GroupMainObject;
  engine::Handle<engine::Text> EarnedAmountText;
  engine::Handle<engine::Button> ClaimButton;
  engine::Handle<MultiplyElement> MultiplierGauge;
  engine::Handle<engine::RectTransform> InitialCoinTransform;

  void VisitFields(engine::FieldVisitor& v);
};

/// The parts shown without ads.
struct NonAdGroup {
  engine::Handle<engine::RectTransform> EarnedAmountArea;
  engine::Handle<engine::GameObject> GroupMainObject;
  engine::Handle<engine::Button> ClaimButton;
  engine::Handle<engine::Text> EarnedAmountText;
  engine::Handle<engine::RectTransform> InitialCoinTransform;

  void VisitFields(engine::FieldVisitor& v);
};

/// "GameOverPanel", opened with GameOverPanelParams (other params: a debug line, and it stays
/// closed). An earned amount of -1 becomes a multiple of 10 from 1000 to 1990. In ad mode the
/// claim button plays a rewarded video and pays the earned amount times the multiplier of the field
/// under the arrow when it was pressed (the arrow is held from the press); the reject button pays
/// the earned amount. Without ads the claim button pays the earned amount. Offline, or for a video
/// not watched, nothing is paid and the arrow starts again. The payment lands with the first coin
/// (saved at once); the params' OnCompleted runs 1 s of game time after the last coin. The layout
/// is built at the first opening; every opening shrinks and grows its elements again.
class GameOverPanel final : public PanelView {
  ENGINE_COMPONENT(GameOverPanel, "GameOverPanel")

 public:
  GameOverPanel() = default;
  GameOverPanel(const GameOverPanel& other);

  static constexpr float TopPanelDropTime = 0.35f;
  static constexpr float ShrinkElementsExpansionTime = 0.2f;
  /// Game seconds from the last coin's arrival to OnCompleted.
  static constexpr float CompletionDelay = 1.0f;

  void Open(std::shared_ptr<ContentParams> params) override;
  void OnClosed() override;

  void RequestRewardedVideo();
  void OnClaimButtonClicked();
  void OnRejectButtonClicked();

  /// The multiplier of the field the arrow is left of (the first in order), or the last field's.
  [[nodiscard]] std::int32_t MultiplierUnderGauge() const;
  [[nodiscard]] std::int32_t ResultEarnedAmount() const { return _resultEarnedAmount; }
  void SetResultEarnedAmount(std::int32_t amount);
  [[nodiscard]] std::int32_t EarnedCoin() const;
  [[nodiscard]] bool IsInteractionOn() const { return _interactionOn; }
  [[nodiscard]] LeaderboardTableElement* GetLeaderboardTableElement() const;
  [[nodiscard]] bool AdsAvailable() const { return _adsAvailable; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Handle<RewardedButtonBehaviour> _rewardedButton;
  engine::Handle<engine::GameObject> _victoryEmoji;
  engine::Handle<engine::GameObject> _defeatEmoji;
  std::vector<MultiplierField> _multiplierFields;
  engine::Handle<engine::RectTransform> _topArea;
  engine::Handle<engine::RectTransform> _currencyElement;
  engine::Handle<engine::RectTransform> _emojiArea;
  engine::Handle<engine::Text> _levelCompleteMessage;
  engine::Handle<engine::GameObject> _emojiBackground;
  engine::Handle<engine::Image> _emojiImage;
  engine::Handle<MovingCoinAnimator> _movingCoin;
  engine::Handle<engine::Button> _rejectButton;
  engine::Handle<engine::Text> _multipliedAmountText;
  AdGroup _uiGroupWithAd;
  NonAdGroup _uiGroupWithNoAd;
  engine::Handle<LeaderboardTableElement> _leaderboardTableElement;
  bool _isLeaderboardActive = false;
  bool _adsAvailable = true;

 private:
  void InitializePanel();
  void UpdatePanel();
  void AddToShrinkList(engine::GameObject* element);
  void TogglePlayerInteraction(bool on);
  void StartGauge();
  void StopGauge();
  void ShowEmoji();
  void CountEarnedTextDown();
  void Exit();
  void GrowShrunkElements();
  void ShowRejectButtonLater();
  void OnAdResulted(bool watched);
  void WriteAmount(std::int32_t amount);

  QorLog _log{"GameOverPanel", DebugLevels::Debug};
  std::vector<engine::Handle<engine::GameObject>> _shrinkedElements;
  std::shared_ptr<GameOverPanelParams> _params;
  engine::Handle<engine::Text> _earnedAmountText;
  engine::Handle<engine::Button> _claimButton;
  engine::Tween _emojiBackgroundTweener;
  bool _isFirstOpen = true;
  bool _interactionOn = false;
  bool _gaugeRunning = false;
  std::int32_t _resultEarnedAmount = 0;
  engine::ScopedConnection _claimClick;
  engine::ScopedConnection _rejectClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
