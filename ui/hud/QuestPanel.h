// The mission card of the heads-up display: the current mission's icon, text and progress, and
// its own claim when the mission is done.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace airport {

class MovingCoinAnimator;
class MissionData;

/// Shows the missions the chain sets, one after the other: a mission set while a card shows waits
/// until that card has hidden. A card opens in 0.2 s (ease OutBack), follows the chain's progress
/// (0.2 s per change, capped at the target) and, once its mission is complete, fills its bar,
/// slides the claimed card out (0.5 s), flies the reward coins, waits 2 s, slides the claimed card
/// back (0.5 s), raises OnClaimButtonClicked (the chain pays and sets the next mission) and hides
/// in 0.4 s. Game time. With the mission switch off the card's object deactivates at start. The
/// missions shown are the chain's records, read live while they wait and show.
class QuestPanel final : public engine::Component {
  ENGINE_COMPONENT(QuestPanel, "QuestPanel")

 public:
  static constexpr float kOpenSeconds = 0.2f;
  static constexpr float kProgressSeconds = 0.2f;
  static constexpr float kClaimedCardSeconds = 0.5f;
  static constexpr float kClaimedCardPause = 2.0f;
  static constexpr float kCloseDelay = 0.2f;
  static constexpr float kCloseSeconds = 0.2f;

  /// The quest button was pressed: the chain points the camera at the mission's place.
  static inline engine::StaticEvent<> OnQuestButtonClicked;
  /// A card finished its claim: the chain pays the reward and sets the next mission.
  static inline engine::StaticEvent<> OnClaimButtonClicked;
  /// True once a panel has started (the chain waits for it before its first mission).
  static inline bool UIInitialized = false;
  static void ResetStatics();

  /// The text of a progress of `value` toward `target`: both amounts short-formatted, the value
  /// rounded half to even ("2/10" for 2.5).
  [[nodiscard]] static std::string ValueText(float value, std::int32_t target);

  /// Puts a mission (the chain's record) at the end of the waiting list, or takes it off.
  void AddMissionData(std::shared_ptr<MissionData> missionData);
  void RemoveMissionData(const std::shared_ptr<MissionData>& missionData);
  /// Opens the card on the mission; ignored while a card opens or shows. A mission already
  /// complete goes straight on to its claim.
  void Open(std::shared_ptr<MissionData> missionData);
  void EnableUI();
  void SetQuestValues(const MissionData& missionData);
  /// The chain's progress: tweens the shown value to min(target, newValue). Ignored before any
  /// card was shown and while the card claims.
  void UpdatePanelValue(std::int32_t newValue);
  /// As UpdatePanelValue, then plays the claimed card when the bar is full and runs `callback`.
  void UpdatePanelValueWithCallback(std::int32_t newValue, std::function<void()> callback);
  /// The mission is complete: once the card is open, fills the bar and plays the claimed card.
  /// Ignored while the card closes; the flag is not used.
  void CompleteQuest(bool flag);
  /// The claimed card's slide, coins and pause; then Close. At most once per card.
  void ShowClaimedBar();
  /// Raises OnClaimButtonClicked and hides the card; the next waiting mission opens after.
  void Close();
  /// Hides the card without a claim.
  void DisableUI();
  void QuestButtonClicked();
  /// The claim button's press: flies the coins and closes at the last one's arrival.
  void ClaimButtonClicked();

  /// The mission shown, or waiting to be shown first; null when none.
  [[nodiscard]] const MissionData* ShownMission() const { return _missionData.get(); }
  [[nodiscard]] std::size_t WaitingCount() const { return _setMissions.size(); }
  /// True while the card's canvas is enabled (also while it opens and closes).
  [[nodiscard]] bool IsCardShown() const;
  [[nodiscard]] bool UiEnabled() const { return _uiEnabled; }
  [[nodiscard]] bool IsClosing() const { return _isClosing; }
  [[nodiscard]] const std::string& ShownValueText() const { return _shownValueText; }
  [[nodiscard]] const std::string& ShownDescription() const { return _shownDescription; }
  [[nodiscard]] float BarValue() const { return _barValue; }
  [[nodiscard]] std::int32_t CurrentValue() const { return _currentValue; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  engine::Handle<engine::Image> _questIcon;
  engine::Handle<engine::Text> _questDescription;
  engine::Handle<engine::Text> _questCurrentValue;
  engine::Handle<engine::Slider> _questProggress;
  engine::Handle<engine::Button> _questButton;
  engine::Handle<engine::Button> _claimButton;
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::Image> _claimedCard;
  engine::Handle<engine::GameObject> _claimCardDropPosition;
  engine::Handle<MovingCoinAnimator> _movingCoinAnimator;
  engine::Handle<engine::Image> _coinIcon;

  /// Raised when the waiting list changes.
  engine::Event<> SetMissionsUpdatedPropagation;

 private:
  void OnMissionDataUpdatedPropagation();
  void TweenValue(std::int32_t to, std::function<void()> onEnd);
  void ShowValue(float value);
  void SetCanvas(bool enabled);
  void SetButtons(bool questInteractable, bool claimInteractable);
  void ShowQuestButtonOnly();
  void PlaceClaimedCardOnQuestButton();
  [[nodiscard]] engine::Vector3 QuestButtonPosition() const;

  engine::Tween _updateTween;
  engine::Sequence _claimedSequence;
  engine::Tween _scaleTween;
  engine::Vector3 _initialScale{1, 1, 1};
  bool _uiEnabled = false;
  std::shared_ptr<MissionData> _missionData;
  std::int32_t _currentValue = 0;
  std::int32_t _targetValue = 0;
  std::vector<std::shared_ptr<MissionData>> _setMissions;
  bool _isClosing = false;
  bool _claimedBarPlaying = false;
  float _barValue = 0;
  std::string _shownValueText;
  std::string _shownDescription;
  engine::ScopedConnection _openQuest;
  engine::ScopedConnection _closeQuest;
  engine::ScopedConnection _missionsUpdated;
  engine::ScopedConnection _progressUpdated;
  engine::ScopedConnection _progressCompleted;
  engine::ScopedConnection _questClick;
  engine::ScopedConnection _claimClick;

  ENGINE_STATIC_RESET(QuestPanel, ResetStatics);
};

}  // namespace airport
