/*
 * Runs the mission card as a waiting list and a chain of tweens. AddMissionData queues a mission
 * and raises SetMissionsUpdatedPropagation, whose handler waits until the canvas is off and opens
 * the front entry. CompleteQuest waits for _uiEnabled, fills the bar and leads through
 * ShowClaimedBar to Close, whose final tween removes the mission and so raises the event again for
 * the next one. _uiEnabled, the canvas state and _isClosing gate these steps. The delayed
 * callbacks hold a Handle to the panel and check it, because the panel may be gone when they run.
 */
#include "ui/hud/QuestPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/helpers/KiloFormatter.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/QuestManager.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/MovingCoinAnimator.h"

namespace airport {
namespace {

void SetShown(engine::Button* button, bool shown) {
  if (button != nullptr) button->GetGameObject().SetActive(shown);
}

}  // namespace

// Clears what outlives a single panel: the listeners of both static events and the started flag.
void QuestPanel::ResetStatics() {
  OnQuestButtonClicked.Clear();
  OnClaimButtonClicked.Clear();
  UIInitialized = false;
}

std::string QuestPanel::ValueText(float value, std::int32_t target) {
  // nearbyint rounds half to even in the default rounding mode.
  const auto shown = static_cast<std::int32_t>(std::nearbyint(value));
  return KiloFormatter::KiloFormat(shown) + "/" + KiloFormatter::KiloFormat(target);
}

void QuestPanel::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_questIcon", _questIcon);
  engine::Field(v, "_questDescription", _questDescription);
  engine::Field(v, "_questCurrentValue", _questCurrentValue);
  engine::Field(v, "_questProggress", _questProggress);
  engine::Field(v, "_questButton", _questButton);
  engine::Field(v, "_claimButton", _claimButton);
  engine::Field(v, "_canvas", _canvas);
  engine::Field(v, "_claimedCard", _claimedCard);
  engine::Field(v, "_claimCardDropPosition", _claimCardDropPosition);
  engine::Field(v, "_movingCoinAnimator", _movingCoinAnimator);
  engine::Field(v, "_coinIcon", _coinIcon);
}

void QuestPanel::Awake() {
  engine::Transform& card = GetTransform();
  // The authored scale must be read before the card is shrunk to nothing; EnableUI grows the card
  // back to it and would otherwise open it at size 0.
  _initialScale = card.LocalScale();
  card.SetLocalScale({0, 0, 0});
}

void QuestPanel::OnEnable() {
  // Each connection is kept in a member, so OnDisable can end it by assigning an empty one. The
  // button connections made in Start are not among those and outlast a disable.
  _openQuest = InGamePanel::OpenQuestUIElementPropagation.Add(*this, &QuestPanel::AddMissionData);
  _closeQuest = InGamePanel::CloseQuestUIElementPropagation.Add(*this, &QuestPanel::DisableUI);
  _missionsUpdated = SetMissionsUpdatedPropagation.Add(*this, &QuestPanel::OnMissionDataUpdatedPropagation);
  _progressUpdated = QuestManager::MissionProgressUpdatedHandler.Add(*this, &QuestPanel::UpdatePanelValue);
  _progressCompleted = QuestManager::MissionProgressCompletedHandler.Add(*this, &QuestPanel::CompleteQuest);
}

void QuestPanel::OnDisable() {
  _openQuest = {};
  _closeQuest = {};
  _missionsUpdated = {};
  _progressUpdated = {};
  _progressCompleted = {};
}

void QuestPanel::Start() {
  if (engine::Button* quest = _questButton.Get())
    _questClick = quest->OnClick.Add(*this, &QuestPanel::QuestButtonClicked);
  if (engine::Button* claim = _claimButton.Get())
    _claimClick = claim->OnClick.Add(*this, &QuestPanel::ClaimButtonClicked);
  // The flag below is set even when the mission switch is off, so code that waits for a started
  // panel does not wait for ever.
  if (!GameConfig::MissionSystemEnabled().Value()) GetGameObject().SetActive(false);
  UIInitialized = true;
}

void QuestPanel::Update() {
  if constexpr (!engine::kDevelopmentBuild) {
    // The developer keys exist only in developer builds: the card needs no frame otherwise.
    Component::Update();
    return;
  }
  const engine::EventSystem* input = GetWorld().GetSystem<engine::EventSystem>();
  if (input == nullptr) return;
  // Reopens the mission last shown; before the first card _missionData is null and Open ignores
  // the call.
  if (input->GetKeyDown(engine::Key::KeypadPlus) && !_uiEnabled) Open(_missionData);
  if (input->GetKeyDown(engine::Key::KeypadMinus)) CompleteQuest(true);
}

bool QuestPanel::IsCardShown() const {
  const engine::Canvas* canvas = _canvas.Get();
  return canvas != nullptr && canvas->IsEnabled();
}

void QuestPanel::SetCanvas(bool enabled) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(enabled);
}

void QuestPanel::AddMissionData(std::shared_ptr<MissionData> missionData) {
  if (missionData == nullptr) return;
  // The mission stays in the list while its card shows and leaves it only when Close has finished,
  // so WaitingCount includes the shown one.
  _setMissions.push_back(std::move(missionData));
  SetMissionsUpdatedPropagation.Raise();
}

void QuestPanel::RemoveMissionData(const std::shared_ptr<MissionData>& missionData) {
  const auto at = std::find(_setMissions.begin(), _setMissions.end(), missionData);
  if (at != _setMissions.end()) _setMissions.erase(at);
  // Raised even when nothing was removed. After a claim this is the signal that brings up the next
  // waiting mission.
  SetMissionsUpdatedPropagation.Raise();
}

void QuestPanel::OnMissionDataUpdatedPropagation() {
  if (_setMissions.empty()) return;
  engine::Handle<QuestPanel> self(this);
  CoroutineController::DoAfterCondition(
      [self] {
        // A panel that is gone also ends the wait; otherwise the condition would stay false for
        // good.
        const QuestPanel* panel = self.Get();
        return panel == nullptr || !panel->IsCardShown();
      },
      [self] {
        QuestPanel* panel = self.Get();
        // The front entry is read when the wait ends, not when it began, since the list may have
        // changed in between.
        if (panel != nullptr && !panel->_setMissions.empty()) panel->Open(panel->_setMissions.front());
      });
}

void QuestPanel::Open(std::shared_ptr<MissionData> missionData) {
  // Every change of the waiting list starts a wait; several may end on the same frame, and a card
  // that opens is still scaling in, so both count as open.
  if (missionData == nullptr || _uiEnabled || IsCardShown()) return;
  // Enabling the canvas here makes IsCardShown true, so a second wait that ends during the opening
  // is turned away by the test above.
  EnableUI();
  // Must be set before SetQuestValues, because ShowValue takes the target from _missionData first.
  _missionData = std::move(missionData);
  if (MovingCoinAnimator* coins = _movingCoinAnimator.Get()) {
    const engine::Image* icon = _coinIcon.Get();
    coins->SetInitialTransform(icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr);
  }
  SetQuestValues(*_missionData);
  // Undoes the locks that CompleteQuest, Close and ClaimButtonClicked put on the buttons for the
  // previous card.
  SetButtons(true, true);
  ShowQuestButtonOnly();
  // The card is still scaling in at this point; CompleteQuest does its own waiting until the
  // opening has ended.
  if (_missionData->isMissionSuccessful) CompleteQuest(true);
}

void QuestPanel::EnableUI() {
  SetCanvas(true);
  engine::Transform& card = GetTransform();
  // A closing or opening tween still running on the card would fight the new one over the scale.
  engine::TweenSystem::Of(GetWorld()).Kill(card);
  card.SetLocalScale({0, 0, 0});
  // Only x of the authored scale is used, so the card opens uniformly scaled.
  const float scale = _initialScale.x;
  engine::Handle<QuestPanel> self(this);
  _scaleTween = engine::TweenScale(card, engine::Vector3{scale, scale, scale}, kOpenSeconds)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([self] {
                      QuestPanel* panel = self.Get();
                      if (panel == nullptr) return;
                      // Set at the end of the tween, not at its start: this is the moment a
                      // waiting CompleteQuest goes on.
                      panel->_uiEnabled = true;
                      // Done at full scale, since the quest button's world position shifts while
                      // its parent card grows if it sits off the card's pivot.
                      panel->PlaceClaimedCardOnQuestButton();
                    });
}

void QuestPanel::SetQuestValues(const MissionData& missionData) {
  _shownDescription = missionData.description;
  if (engine::Text* text = _questDescription.Get()) text->SetText(_shownDescription);
  if (engine::Image* icon = _questIcon.Get()) icon->SetSprite(missionData.icon);
  // Saved progress may stand above the target (a restart before the claim): shown capped, as
  // progress reports are.
  _currentValue = std::min(missionData.initVal, missionData.targetVal);
  _targetValue = missionData.targetVal;
  ShowValue(static_cast<float>(_currentValue));
}

// Updates the text and bar together from a fractional value: 2.5 of 10 shows "2/10" and a bar of
// 0.25. The slider is set without notifying its listeners.
void QuestPanel::ShowValue(float value) {
  const std::int32_t target = _missionData != nullptr ? _missionData->targetVal : _targetValue;
  _shownValueText = ValueText(value, target);
  if (engine::Text* text = _questCurrentValue.Get()) text->SetText(_shownValueText);
  // A target of 0 is a mission done at once: its bar shows full.
  _barValue = target != 0 ? value / static_cast<float>(target) : 1.0f;
  if (engine::Slider* bar = _questProggress.Get()) bar->SetValueWithoutNotify(_barValue);
}

// Animates the shown value from _currentValue to `to`, replacing a value tween still running.
// `onEnd` may be empty.
void QuestPanel::TweenValue(std::int32_t to, std::function<void()> onEnd) {
  _updateTween.Kill();
  engine::Handle<QuestPanel> self(this);
  auto get = [self] {
    const QuestPanel* panel = self.Get();
    return panel != nullptr ? static_cast<float>(panel->_currentValue) : 0.0f;
  };
  auto set = [self](float x) {
    QuestPanel* panel = self.Get();
    if (panel == nullptr) return;
    // The stored value is cut to a whole number while the display gets the fraction: at 4.6 it
    // holds 4 and the text rounds to 5. A tween that replaces this one therefore starts from 4.
    panel->_currentValue = static_cast<std::int32_t>(x);
    panel->ShowValue(x);
  };
  _updateTween = engine::TweenSystem::Of(GetWorld())
                     .To<float>(*this, get, set, static_cast<float>(to), kProgressSeconds)
                     .SetStartValue(static_cast<float>(_currentValue));
  if (onEnd) _updateTween.OnComplete(std::move(onEnd));
}

void QuestPanel::UpdatePanelValue(std::int32_t newValue) {
  // While the card claims its mission is complete: a progress signal then is the next mission's,
  // which its own card shows, and would stop the bar's fill before it plays the claimed card.
  if (_missionData == nullptr || _isClosing) return;
  // A report of 12 against a target of 10 runs to 10.
  TweenValue(std::min(_targetValue, newValue), {});
}

void QuestPanel::UpdatePanelValueWithCallback(std::int32_t newValue, std::function<void()> callback) {
  if (_missionData == nullptr) return;
  const std::int32_t to = std::min(_targetValue, newValue);
  engine::Handle<QuestPanel> self(this);
  TweenValue(to, [self, to, callback = std::move(callback)] {
    QuestPanel* panel = self.Get();
    if (panel == nullptr) return;
    // Pins the exact end value, so it does not depend on the cut of the tween's last step.
    panel->_currentValue = to;
    // The claimed card starts before the callback runs. When CompleteQuest is the caller, its
    // callback asks for the claimed card again and _claimedBarPlaying makes that second request do
    // nothing.
    if (panel->_barValue >= 1.0f) panel->ShowClaimedBar();
    if (callback) callback();
  });
}

// Safe to call before the card has opened: the work is put off until _uiEnabled is true.
// _isClosing is tested both now and after the wait.
void QuestPanel::CompleteQuest(bool flag) {
  (void)flag;
  if (_isClosing) return;
  engine::Handle<QuestPanel> self(this);
  CoroutineController::DoAfterCondition(
      [self] {
        const QuestPanel* panel = self.Get();
        return panel == nullptr || panel->_uiEnabled;
      },
      [self] {
        QuestPanel* panel = self.Get();
        // Two completions may wait for the same opening: the first one claims.
        if (panel == nullptr || panel->_missionData == nullptr || panel->_isClosing) return;
        // From here until the card has hidden, UpdatePanelValue and further completions are
        // ignored.
        panel->_isClosing = true;
        if (engine::Button* quest = panel->_questButton.Get()) quest->SetInteractable(false);
        // A bar short of full is first run to the target; a full one, such as a mission opened
        // already complete, goes on at once.
        if (panel->_barValue < 1.0f) {
          panel->UpdatePanelValueWithCallback(panel->_missionData->targetVal, [self] {
            if (QuestPanel* p = self.Get()) p->ShowClaimedBar();
          });
        } else {
          panel->ShowClaimedBar();
        }
      });
}

// Falls back to the card's own position when no quest button is set.
engine::Vector3 QuestPanel::QuestButtonPosition() const {
  const engine::Button* quest = _questButton.Get();
  return quest != nullptr ? quest->GetTransform().Position() : GetTransform().Position();
}

void QuestPanel::PlaceClaimedCardOnQuestButton() {
  if (engine::Image* card = _claimedCard.Get()) card->GetTransform().SetPosition(QuestButtonPosition());
}

// Builds the whole claim timeline in one go: 0.5 s out, coins, 2 s pause, 0.5 s back, then Close
// at 3 s. Both slide targets are read now, while building, and not when their step begins.
void QuestPanel::ShowClaimedBar() {
  if (_claimedBarPlaying) return;
  _claimedBarPlaying = true;
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  engine::Handle<QuestPanel> self(this);
  auto flyCoins = [self] {
    QuestPanel* panel = self.Get();
    if (panel == nullptr) return;
    if (MovingCoinAnimator* coins = panel->_movingCoinAnimator.Get()) coins->Move();
  };
  _claimedSequence = tweens.NewSequence().SetTarget(*this);
  engine::Image* card = _claimedCard.Get();
  const engine::GameObject* drop = _claimCardDropPosition.Get();
  if (card != nullptr && drop != nullptr) {
    engine::Transform& t = card->GetTransform();
    _claimedSequence.Append(engine::TweenMove(t, drop->GetTransform().Position(), kClaimedCardSeconds));
    _claimedSequence.AppendCallback(flyCoins);
    _claimedSequence.AppendInterval(kClaimedCardPause);
    _claimedSequence.Append(engine::TweenMove(t, QuestButtonPosition(), kClaimedCardSeconds));
  } else {
    // Without its claimed card the card keeps the same timeline.
    _claimedSequence.AppendInterval(kClaimedCardSeconds);
    _claimedSequence.AppendCallback(flyCoins);
    // 2 + 0.5 s stand in for the pause and the way back, which keeps Close at 3 s.
    _claimedSequence.AppendInterval(kClaimedCardPause + kClaimedCardSeconds);
  }
  _claimedSequence.AppendCallback([self] {
    if (QuestPanel* panel = self.Get()) panel->Close();
  });
}

void QuestPanel::Close() {
  if (engine::Button* quest = _questButton.Get()) quest->SetInteractable(false);
  _claimedBarPlaying = false;
  // Raised while the card is still visible: a mission added by a listener joins the list and waits
  // until the canvas is off.
  OnClaimButtonClicked.Raise();
  _updateTween.Kill();
  engine::Transform& card = GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(card);
  engine::Handle<QuestPanel> self(this);
  // The delay of 0.2 s plus the 0.2 s tween gives the 0.4 s until the card is hidden.
  _scaleTween = engine::TweenScale(card, 0.0f, kCloseSeconds).SetDelay(kCloseDelay).OnComplete([self] {
    QuestPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->SetCanvas(false);
    panel->ShowQuestButtonOnly();
    panel->_claimedSequence.Kill();
    // The canvas and this flag must both be off before RemoveMissionData raises its event, because
    // Open refuses a mission while either is on.
    panel->_uiEnabled = false;
    // The local copy keeps the removed mission apart from _missionData, which the next Open
    // replaces.
    const std::shared_ptr<MissionData> shown = panel->_missionData;
    panel->RemoveMissionData(shown);
    panel->_isClosing = false;
  });
}

// Unlike Close it starts shrinking without a delay, raises no claim and leaves the mission in the
// waiting list, so a later change of the list can show it again.
void QuestPanel::DisableUI() {
  _uiEnabled = false;
  _updateTween.Kill();
  _claimedSequence.Kill();
  engine::Transform& card = GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(card);
  engine::Handle<QuestPanel> self(this);
  _scaleTween = engine::TweenScale(card, 0.0f, kCloseSeconds).OnComplete([self] {
    QuestPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->SetCanvas(false);
    panel->ShowQuestButtonOnly();
  });
}

void QuestPanel::SetButtons(bool questInteractable, bool claimInteractable) {
  if (engine::Button* quest = _questButton.Get()) quest->SetInteractable(questInteractable);
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(claimInteractable);
}

void QuestPanel::ShowQuestButtonOnly() {
  SetShown(_questButton.Get(), true);
  SetShown(_claimButton.Get(), false);
}

void QuestPanel::QuestButtonClicked() { OnQuestButtonClicked.Raise(); }

void QuestPanel::ClaimButtonClicked() {
  // Blocks a second press while the coins fly; the next Open makes the button interactable again.
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(false);
  MovingCoinAnimator* coins = _movingCoinAnimator.Get();
  // Without a coin animator there is no arrival to wait for, so the card closes at once.
  if (coins == nullptr) {
    Close();
    return;
  }
  engine::Handle<QuestPanel> self(this);
  coins->Move({}, [self] {
    if (QuestPanel* panel = self.Get()) panel->Close();
  });
}

}  // namespace airport
