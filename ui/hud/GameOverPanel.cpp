/*
 * Runs the level-end panel from opening to payout. Open stores the params, builds the layout once,
 * refreshes the texts and drops the top area; then the shrunk elements grow and input is unlocked.
 * While the gauge runs, Update keeps writing the multiplied reward to _resultEarnedAmount. A claim
 * or a reject fixes that amount, CountEarnedTextDown plays it down to zero, and Exit sends the
 * coins, pays once and schedules OnCompleted. Delayed callbacks reach the panel through a handle,
 * since it may be gone when they fire.
 */
#include "ui/hud/GameOverPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/PlayerData.h"
#include "progression/league/LeaderboardTableElement.h"
#include "ui/hud/MovingCoinAnimator.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/navigation/ContentParams.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

constexpr float kRejectWait = 2.0f;
constexpr float kRejectGrowth = 0.25f;
constexpr float kCountDown = 1.0f;
constexpr float kEmojiTurn = 5.0f;
// The raised place OnClosed puts the top area back to, so that the next opening can drop it to y 0
// again.
constexpr engine::Vector2 kTopAreaUp{0, 225};

// This overload and the two below ignore an empty handle, so callers can pass optional parts
// unchecked.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
  if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

void SetActive(const engine::Handle<engine::Button>& b, bool active) {
  if (engine::Button* button = b.Get()) button->GetGameObject().SetActive(active);
}

void SetActive(const engine::Handle<engine::RectTransform>& r, bool active) {
  if (engine::RectTransform* rect = r.Get()) rect->GetGameObject().SetActive(active);
}

}  // namespace

void MultiplierField::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "Field", Field);
  engine::Field(v, "FieldText", FieldText);
  engine::Field(v, "MultiplierValue", MultiplierValue);
}

void AdGroup::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "MultiplierArea", MultiplierArea);
  engine::Field(v, "EarnedAmountArea", EarnedAmountArea);
  engine::Field(v, "GroupMainObject", GroupMainObject);
  engine::Field(v, "EarnedAmountText", EarnedAmountText);
  engine::Field(v, "ClaimButton", ClaimButton);
  engine::Field(v, "MultiplierGauge", MultiplierGauge);
  engine::Field(v, "InitialCoinTransform", InitialCoinTransform);
}

void NonAdGroup::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "EarnedAmountArea", EarnedAmountArea);
  engine::Field(v, "GroupMainObject", GroupMainObject);
  engine::Field(v, "ClaimButton", ClaimButton);
  engine::Field(v, "EarnedAmountText", EarnedAmountText);
  engine::Field(v, "InitialCoinTransform", InitialCoinTransform);
}

// Copies the layout references and the two mode flags. Params, click connections, the shrink list
// and _isFirstOpen keep their defaults, so a copy builds its own layout and subscribes its own
// clicks at its first Open.
GameOverPanel::GameOverPanel(const GameOverPanel& other)
    : PanelView(other),
      _rewardedButton(other._rewardedButton),
      _victoryEmoji(other._victoryEmoji),
      _defeatEmoji(other._defeatEmoji),
      _multiplierFields(other._multiplierFields),
      _topArea(other._topArea),
      _currencyElement(other._currencyElement),
      _emojiArea(other._emojiArea),
      _levelCompleteMessage(other._levelCompleteMessage),
      _emojiBackground(other._emojiBackground),
      _emojiImage(other._emojiImage),
      _movingCoin(other._movingCoin),
      _rejectButton(other._rejectButton),
      _multipliedAmountText(other._multipliedAmountText),
      _uiGroupWithAd(other._uiGroupWithAd),
      _uiGroupWithNoAd(other._uiGroupWithNoAd),
      _leaderboardTableElement(other._leaderboardTableElement),
      _isLeaderboardActive(other._isLeaderboardActive),
      _adsAvailable(other._adsAvailable) {}

void GameOverPanel::VisitFields(engine::FieldVisitor& v) {
  PanelView::VisitFields(v);
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_victoryEmoji", _victoryEmoji);
  engine::Field(v, "_defeatEmoji", _defeatEmoji);
  engine::Field(v, "_multiplierFields", _multiplierFields);
  engine::Field(v, "_topArea", _topArea);
  engine::Field(v, "_currencyElement", _currencyElement);
  engine::Field(v, "_emojiArea", _emojiArea);
  engine::Field(v, "_levelCompleteMessage", _levelCompleteMessage);
  engine::Field(v, "_emojiBackground", _emojiBackground);
  engine::Field(v, "_emojiImage", _emojiImage);
  engine::Field(v, "_movingCoin", _movingCoin);
  engine::Field(v, "_rejectButton", _rejectButton);
  engine::Field(v, "_multipliedAmountText", _multipliedAmountText);
  engine::Field(v, "_uiGroupWithAd", _uiGroupWithAd);
  engine::Field(v, "_uiGroupWithNoAd", _uiGroupWithNoAd);
  engine::Field(v, "_leaderboardTableElement", _leaderboardTableElement);
  engine::Field(v, "_isLeaderboardActive", _isLeaderboardActive);
  engine::Field(v, "_adsAvailable", _adsAvailable);
}

LeaderboardTableElement* GameOverPanel::GetLeaderboardTableElement() const { return _leaderboardTableElement.Get(); }

// Gives 0 until an Open with the right params has succeeded.
std::int32_t GameOverPanel::EarnedCoin() const { return _params != nullptr ? _params->EarnedCoin : 0; }

void GameOverPanel::WriteAmount(std::int32_t amount) {
  if (engine::Text* t = _multipliedAmountText.Get()) t->SetText(KiloFormatter::KiloFormat(amount));
}

// Keeps the text and the amount in step; Exit later pays what is stored here, so the last call
// before it decides the payment.
void GameOverPanel::SetResultEarnedAmount(std::int32_t amount) {
  _resultEarnedAmount = amount;
  WriteAmount(amount);
}

void GameOverPanel::Open(std::shared_ptr<ContentParams> params) {
  // Null params and params of another type both give null here, and the call ends before any state
  // has changed.
  auto given = std::dynamic_pointer_cast<GameOverPanelParams>(params);
  if (given == nullptr) {
    _log.Debug("Panel params required for opening the GameOverPanel.");
    return;
  }
  // The upper bound is exclusive: 100 * 10 = 1000 up to 199 * 10 = 1990. The result is written
  // into the shared params object, so its other holders see the drawn amount too.
  if (given->EarnedCoin == -1) given->EarnedCoin = GetWorld().Rng().Range(100, 200) * 10;
  _params = given;
  // Building twice would subscribe the clicks again and list the same elements twice for
  // shrinking.
  if (_isFirstOpen) {
    _isFirstOpen = false;
    InitializePanel();
  }
  UpdatePanel();
  // Moving is fine here because `given` and _params already share the object.
  PanelView::Open(std::move(params));
  // The drop and the growth start once the panel shows.
  if (engine::RectTransform* top = _topArea.Get()) {
    engine::Handle<GameOverPanel> self(this);
    engine::Handle<engine::RectTransform> rect(top);
    engine::TweenSystem::Of(GetWorld())
        .To<float>(
            *top, [rect] { return rect.Get() != nullptr ? rect->AnchoredPosition().y : 0.0f; },
            [rect](float y) {
              // Only y is animated; x is read again at each step, so the horizontal place is left
              // as it is.
              if (engine::RectTransform* r = rect.Get())
                r->SetAnchoredPosition(engine::Vector2{r->AnchoredPosition().x, y});
            },
            0.0f, TopPanelDropTime)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([self] {
          GameOverPanel* panel = self.Get();
          if (panel == nullptr) return;
          LeaderboardTableElement* table = panel->_leaderboardTableElement.Get();
          // With a league table the reject button waits for the table's animation to end. Without
          // one, InitializePanel has already scheduled it. The other elements grow right away in
          // both cases.
          if (panel->_isLeaderboardActive && table != nullptr) {
            table->PlayUpdateAnimation([self] {
              if (GameOverPanel* p = self.Get()) p->ShowRejectButtonLater();
            });
          }
          panel->GrowShrunkElements();
        });
  } else {
    GrowShrunkElements();
  }
}

// Hides an element by scale, not by switching it off, and remembers it for GrowShrunkElements and
// OnClosed. The list holds handles, so an element destroyed later is skipped.
void GameOverPanel::AddToShrinkList(engine::GameObject* element) {
  if (element == nullptr) return;
  element->GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
  _shrinkedElements.emplace_back(element);
}

// Picks the ad or the no-ad parts once and stores the chosen claim button and amount text, so
// later steps can use them without asking for the mode. It depends on _adsAvailable and
// _isLeaderboardActive being set before the first Open.
void GameOverPanel::InitializePanel() {
  _claimButton = _adsAvailable ? _uiGroupWithAd.ClaimButton : _uiGroupWithNoAd.ClaimButton;
  if (engine::Button* claim = _claimButton.Get()) {
    // In ad mode a click has to go through the video first, and OnAdResulted then calls the claim;
    // otherwise the click claims directly.
    _claimClick = claim->OnClick.Add(
        *this, _adsAvailable ? &GameOverPanel::RequestRewardedVideo : &GameOverPanel::OnClaimButtonClicked);
    AddToShrinkList(&claim->GetGameObject());
  }
  if (engine::Button* reject = _rejectButton.Get()) {
    reject->GetGameObject().SetActive(_adsAvailable);
    if (_adsAvailable) {
      _rejectClick = reject->OnClick.Add(*this, &GameOverPanel::OnRejectButtonClicked);
      // Shrunk here but kept out of the shrink list, because it appears later than the rest,
      // through ShowRejectButtonLater.
      reject->GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
      if (!_isLeaderboardActive) ShowRejectButtonLater();
    }
  }
  if (_adsAvailable) {
    if (engine::RectTransform* r = _uiGroupWithAd.MultiplierArea.Get()) AddToShrinkList(&r->GetGameObject());
    if (engine::RectTransform* r = _uiGroupWithAd.EarnedAmountArea.Get()) AddToShrinkList(&r->GetGameObject());
    SetActive(_uiGroupWithAd.GroupMainObject, true);
    SetActive(_uiGroupWithNoAd.GroupMainObject, false);
  } else {
    if (engine::RectTransform* r = _uiGroupWithNoAd.EarnedAmountArea.Get()) AddToShrinkList(&r->GetGameObject());
    SetActive(_uiGroupWithNoAd.GroupMainObject, true);
    SetActive(_uiGroupWithAd.GroupMainObject, false);
  }
  if (engine::RectTransform* r = _currencyElement.Get()) AddToShrinkList(&r->GetGameObject());
  _earnedAmountText = _adsAvailable ? _uiGroupWithAd.EarnedAmountText : _uiGroupWithNoAd.EarnedAmountText;
  // A field with the value 3 reads "x3".
  if (_adsAvailable)
    for (const MultiplierField& field : _multiplierFields)
      if (engine::Text* t = field.FieldText.Get()) t->SetText("x" + std::to_string(field.MultiplierValue));
  if (engine::Text* t = _levelCompleteMessage.Get()) AddToShrinkList(&t->GetGameObject());
  // The table takes the emoji's place. An active league without a table object falls through to
  // the emoji. Both sit higher in ad mode.
  if (LeaderboardTableElement* table = _leaderboardTableElement.Get(); _isLeaderboardActive && table != nullptr) {
    if (auto* rect = table->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(_adsAvailable ? engine::Vector2{0, 165} : engine::Vector2{0, 50});
    table->GetGameObject().SetActive(true);
    table->Initialize();
  } else if (engine::RectTransform* emoji = _emojiArea.Get()) {
    emoji->SetAnchoredPosition(_adsAvailable ? engine::Vector2{0, 150} : engine::Vector2{0, 50});
    emoji->GetGameObject().SetActive(true);
    AddToShrinkList(&emoji->GetGameObject());
  }
  if (MovingCoinAnimator* coins = _movingCoin.Get())
    coins->SetInitialTransform(_adsAvailable ? _uiGroupWithAd.InitialCoinTransform.Get()
                                             : _uiGroupWithNoAd.InitialCoinTransform.Get());
  // Opened once here and halted at once; StartGauge sets the arrow moving at each opening.
  if (MultiplyElement* gauge = _uiGroupWithAd.MultiplierGauge.Get(); _adsAvailable && gauge != nullptr) {
    gauge->Open(ScientificFloat(0));
    gauge->Stop();
  }
}

// Refreshes what depends on the current params, so _params must be set. Input is locked first and
// stays so until the elements have grown.
void GameOverPanel::UpdatePanel() {
  TogglePlayerInteraction(false);
  const std::int32_t earned = EarnedCoin();
  if (engine::Text* t = _earnedAmountText.Get()) t->SetText("+" + std::to_string(earned));
  // The starting value for the payout. Without ads no gauge changes it, so 1500 earned stays 1500
  // paid.
  SetResultEarnedAmount(earned);
  if (engine::Text* t = _levelCompleteMessage.Get())
    t->SetText(_params->IsSuccess ? "LEVEL " + std::to_string(PlayerData::Instance().PlayerLevel()) + "\nCOMPLETED!"
                                  : std::string("TRY\nAGAIN"));
  // Has to follow the lock above, which stops the gauge in ad mode. The arrow therefore moves
  // already while the buttons are still locked.
  if (_adsAvailable) StartGauge();
  if (LeaderboardTableElement* table = _leaderboardTableElement.Get(); _isLeaderboardActive && table != nullptr) {
    table->UpdateLeaderboard();
  } else {
    ShowEmoji();
  }
  // Exit switched these off at the end of the last round, so they are switched on again here.
  SetActive(_uiGroupWithAd.MultiplierArea, true);
  SetActive(_claimButton, true);
  if (_adsAvailable) SetActive(_rejectButton, true);
}

void GameOverPanel::ShowEmoji() {
  const bool success = _params->IsSuccess;
  SetActive(_emojiBackground, success);
  SetActive(_victoryEmoji, success);
  SetActive(_defeatEmoji, !success);
  // The spin loops without end, so the one from an earlier opening is killed before a new one
  // starts or a failed level leaves it out.
  _emojiBackgroundTweener.Kill();
  engine::GameObject* background = _emojiBackground.Get();
  if (!success || background == nullptr) return;
  engine::Transform& t = background->GetTransform();
  // Starting from zero makes each 5 s loop one full turn, with no jump where it restarts.
  t.SetLocalRotation(engine::Quaternion{});
  // 360 degrees is the same orientation as 0, so a shortest-way rotation would not move at all;
  // FastBeyond360 makes it a full turn.
  _emojiBackgroundTweener =
      engine::TweenLocalRotate(t, engine::Vector3{0, 0, 360}, kEmojiTurn, engine::RotateMode::FastBeyond360)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Restart);
}

// All growth tweens have the same length, and each one unlocks input when it finishes.
void GameOverPanel::GrowShrunkElements() {
  engine::Handle<GameOverPanel> self(this);
  for (const engine::Handle<engine::GameObject>& element : _shrinkedElements) {
    engine::GameObject* go = element.Get();
    if (go == nullptr) continue;
    engine::TweenScale(go->GetTransform(), 1.0f, ShrinkElementsExpansionTime)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([self] {
          if (GameOverPanel* panel = self.Get()) panel->TogglePlayerInteraction(true);
        });
  }
  // With nothing to grow no tween would finish, and the buttons would stay locked.
  if (_shrinkedElements.empty()) TogglePlayerInteraction(true);
}

// Full size is reached 2 + 0.25 = 2.25 s after the call. The real clock keeps this going when game
// time is slowed or paused.
void GameOverPanel::ShowRejectButtonLater() {
  engine::Button* reject = _rejectButton.Get();
  if (reject == nullptr) return;
  engine::TweenScale(reject->GetTransform(), 1.0f, kRejectGrowth)
      .SetDelay(kRejectWait)
      .SetClock(engine::TweenClock::Real);
}

void GameOverPanel::StartGauge() {
  MultiplyElement* gauge = _uiGroupWithAd.MultiplierGauge.Get();
  if (gauge == nullptr) return;
  gauge->ArrowMovement();
  // Set only when a gauge exists; without one Update does nothing and the plain earned amount
  // stands.
  _gaugeRunning = true;
}

// Clearing the flag also freezes _resultEarnedAmount, since Update then returns early.
void GameOverPanel::StopGauge() {
  if (MultiplyElement* gauge = _uiGroupWithAd.MultiplierGauge.Get()) gauge->Stop();
  _gaugeRunning = false;
}

// Ties input and gauge together: in ad mode locking holds the arrow and unlocking restarts it. The
// click handlers for the video and the reject button check _interactionOn as well.
void GameOverPanel::TogglePlayerInteraction(bool on) {
  _interactionOn = on;
  if (_adsAvailable) {
    StopGauge();
    if (on) StartGauge();
  }
  if (engine::Button* b = _claimButton.Get()) b->SetInteractable(on);
  if (engine::Button* b = _rejectButton.Get()) b->SetInteractable(on);
}

// Compares world x positions, so the fields must be listed left to right. With fields at 100, 200
// and 300 worth 2, 3 and 5, an arrow at 150 gives 3 and one at 350 gives the last value, 5.
// Without an arrow the last value counts too, and without fields the result is 1.
std::int32_t GameOverPanel::MultiplierUnderGauge() const {
  if (_multiplierFields.empty()) return 1;
  const MultiplyElement* gauge = _uiGroupWithAd.MultiplierGauge.Get();
  const engine::RectTransform* arrow = gauge != nullptr ? gauge->_gauge.Get() : nullptr;
  if (arrow == nullptr) return _multiplierFields.back().MultiplierValue;
  const float x = arrow->GetTransform().Position().x;
  for (const MultiplierField& field : _multiplierFields) {
    const engine::RectTransform* rect = field.Field.Get();
    if (rect != nullptr && x < rect->GetTransform().Position().x) return field.MultiplierValue;
  }
  return _multiplierFields.back().MultiplierValue;
}

void GameOverPanel::Update() {
  if (!_gaugeRunning || _params == nullptr) return;
  // Multiplied in 64 bits because the product can pass the 32-bit range: 3 times 2,000,000,000 is
  // 6,000,000,000, which is clamped to 2,147,483,647. An ordinary 3 times 1500 gives 4500.
  const std::int64_t amount = static_cast<std::int64_t>(MultiplierUnderGauge()) * EarnedCoin();
  SetResultEarnedAmount(static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX)));
}

void GameOverPanel::RequestRewardedVideo() {
  if (!_interactionOn) return;
  // Locking before the video starts holds the arrow, so the amount shown at the press is the one
  // paid later.
  TogglePlayerInteraction(false);
  RewardedButtonBehaviour* flow = _rewardedButton.Get();
  if (flow == nullptr) {
    TogglePlayerInteraction(true);
    return;
  }
  engine::Handle<GameOverPanel> self(this);
  flow->StartRewarded(
      [self, flow](bool connected) {
        GameOverPanel* panel = self.Get();
        if (panel == nullptr) return;
        // No connection means no video: input is unlocked and the arrow runs again.
        if (!connected) {
          panel->TogglePlayerInteraction(true);
          return;
        }
        panel->_adResult = flow->AdResulted.Add(*panel, &GameOverPanel::OnAdResulted);
      },
      std::string());
}

void GameOverPanel::OnAdResulted(bool watched) {
  // One request takes one result; a later result from the same flow must not pay again.
  _adResult.Disconnect();
  if (watched) {
    OnClaimButtonClicked();
  } else {
    TogglePlayerInteraction(true);
  }
}

// Reached from the click without ads and from a watched video with them. It does not test
// _interactionOn, because after a video input is already locked and such a test would drop the
// reward.
void GameOverPanel::OnClaimButtonClicked() {
  TogglePlayerInteraction(false);
  CountEarnedTextDown();
}

void GameOverPanel::OnRejectButtonClicked() {
  if (!_interactionOn) return;
  // The gauge has to stop before the amount is reset, or the next Update would write the
  // multiplied value back: 4500 instead of 1500.
  TogglePlayerInteraction(false);
  SetResultEarnedAmount(EarnedCoin());
  CountEarnedTextDown();
}

// Changes the text alone; _resultEarnedAmount keeps its value for Exit. The running number lives
// in a shared float, because the tween's callbacks outlast this call and both need the same one.
void GameOverPanel::CountEarnedTextDown() {
  engine::Handle<GameOverPanel> self(this);
  auto shown = std::make_shared<float>(static_cast<float>(_resultEarnedAmount));
  engine::TweenSystem::Of(GetWorld())
      .To<float>(
          *this, [shown] { return *shown; },
          [self, shown](float value) {
            *shown = value;
            GameOverPanel* panel = self.Get();
            // Rounded to the nearest whole ticket, so 0.6 still shows as 1.
            if (engine::Text* t = panel != nullptr ? panel->_earnedAmountText.Get() : nullptr)
              t->SetText(KiloFormatter::KiloFormat(static_cast<std::int32_t>(std::lround(value))));
          },
          0.0f, kCountDown)
      .SetEase(engine::Ease::OutCubic)
      .SetClock(engine::TweenClock::Real)
      .OnComplete([self] {
        if (GameOverPanel* panel = self.Get()) panel->Exit();
      });
}

void GameOverPanel::Exit() {
  SetActive(_uiGroupWithAd.MultiplierArea, false);
  SetActive(_claimButton, false);
  SetActive(_rejectButton, false);
  // Amount and params are copied, so the callbacks do not depend on the panel's later state: a new
  // opening may replace both while coins are flying.
  const std::int32_t pay = _resultEarnedAmount;
  const std::shared_ptr<GameOverPanelParams> params = _params;
  engine::Handle<GameOverPanel> self(this);
  // Both callbacks given to Move can pay, so they share one flag, and whichever runs first makes
  // the payment.
  auto paid = std::make_shared<bool>(false);
  auto payOnce = [paid, pay] {
    if (*paid) return;
    *paid = true;
    AutoSaveManager::GainAndSave(pay);
  };
  auto complete = [self, params, payOnce] {
    // Covers the case where no first-coin callback has run, such as a panel without a coin
    // animator.
    payOnce();
    GameOverPanel* panel = self.Get();
    // The payment above does not need the panel, but the delayed call does, as it gets the world
    // from it. With the panel gone OnCompleted is not scheduled.
    if (panel == nullptr) return;
    engine::TweenSystem::Of(panel->GetWorld())
        .DelayedCall(
            CompletionDelay,
            [params] {
              if (params != nullptr && params->OnCompleted) params->OnCompleted();
            },
            engine::TweenClock::Scaled);
  };
  MovingCoinAnimator* coins = _movingCoin.Get();
  if (coins == nullptr) {
    complete();
    return;
  }
  coins->Move(payOnce, complete);
}

// Puts the panel back into its pre-opening state: elements at zero scale, top area raised, input
// locked. InitializePanel does not run again, so the next Open relies on this reset.
void GameOverPanel::OnClosed() {
  if (LeaderboardTableElement* table = _leaderboardTableElement.Get(); _isLeaderboardActive && table != nullptr)
    table->Reset();
  for (const engine::Handle<engine::GameObject>& element : _shrinkedElements)
    if (engine::GameObject* go = element.Get()) go->GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
  if (engine::RectTransform* top = _topArea.Get()) top->SetAnchoredPosition(kTopAreaUp);
  TogglePlayerInteraction(false);
  // A video result that arrives after closing must not start a payout on a closed panel.
  _adResult.Disconnect();
  PanelView::OnClosed();
}

}  // namespace airport
