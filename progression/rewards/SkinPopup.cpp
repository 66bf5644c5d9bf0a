/*
 * Runs the skin popup: the two tabs of buttons, the random unlock and the ticket reward.
 * SkinManager's Start fills the tabs; OpenTab sets the current one, which UpdateUnlockRandom
 * prices and the unlock button then draws from. A token and a watched video both end in PayReward,
 * whose coin flight blocks further reward clicks until it lands. The lambdas handed to the
 * roulette, the video and the coins hold a handle to the popup and look it up again, as they may
 * run after it is gone.
 */
#include "progression/rewards/SkinPopup.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/rewards/SkinButtonElement.h"
#include "progression/rewards/SkinManager.h"
#include "progression/rewards/SkinTabElement.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/MovingCoinAnimator.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// The scale punch of the ticket icon when the tickets fall short: a quarter on each axis, over
// half a second.
constexpr float kShortOfTicketsPunch = 0.25f;
constexpr float kShortOfTicketsSeconds = 0.5f;
constexpr int kShortOfTicketsVibrato = 10;

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

// The tab buttons are held as rect transforms because OpenTab scales them; the button that takes
// the click sits on the same object.
engine::Button* ButtonOf(const engine::Handle<engine::RectTransform>& rect) {
  const engine::RectTransform* r = rect.Get();
  return r != nullptr ? r->GetGameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Only the references set in the content are copied. The price, the coin flag, the current tab,
// the counter's old parent and the video connection start empty, and the copy's own Awake opens
// its first tab.
SkinPopup::SkinPopup(const SkinPopup& other)
    : PopupView(other),
      _skinButtonElement(other._skinButtonElement),
      _currencyElementRectTransform(other._currencyElementRectTransform),
      _currencyIconRectTransform(other._currencyIconRectTransform),
      _rewardedButtonBehaviour(other._rewardedButtonBehaviour),
      _rewardedAmountTMP(other._rewardedAmountTMP),
      _rewardedIcon(other._rewardedIcon),
      _rewardedTokenIcon(other._rewardedTokenIcon),
      _colorSkinTab(other._colorSkinTab),
      _outfitSkinTab(other._outfitSkinTab),
      _colorSkinTabButtonTransform(other._colorSkinTabButtonTransform),
      _outfitSkinTabButtonTransform(other._outfitSkinTabButtonTransform),
      _movingCoinAnimator(other._movingCoinAnimator),
      _movingCoinStartPoint(other._movingCoinStartPoint),
      _movingCoinTargetPoint(other._movingCoinTargetPoint),
      _unlockRandomButton(other._unlockRandomButton),
      _unlockRandomPriceTMP(other._unlockRandomPriceTMP) {}

// The run-time state, such as the price and the current tab, is not visited.
void SkinPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_skinButtonElement", _skinButtonElement);
  engine::Field(v, "_currencyElementRectTransform", _currencyElementRectTransform);
  engine::Field(v, "_currencyIconRectTransform", _currencyIconRectTransform);
  engine::Field(v, "_rewardedButtonBehaviour", _rewardedButtonBehaviour);
  engine::Field(v, "_rewardedAmountTMP", _rewardedAmountTMP);
  engine::Field(v, "_rewardedIcon", _rewardedIcon);
  engine::Field(v, "_rewardedTokenIcon", _rewardedTokenIcon);
  engine::Field(v, "_colorSkinTab", _colorSkinTab);
  engine::Field(v, "_outfitSkinTab", _outfitSkinTab);
  engine::Field(v, "_colorSkinTabButtonTransform", _colorSkinTabButtonTransform);
  engine::Field(v, "_outfitSkinTabButtonTransform", _outfitSkinTabButtonTransform);
  engine::Field(v, "_movingCoinAnimator", _movingCoinAnimator);
  engine::Field(v, "_movingCoinStartPoint", _movingCoinStartPoint);
  engine::Field(v, "_movingCoinTargetPoint", _movingCoinTargetPoint);
  engine::Field(v, "_unlockRandomButton", _unlockRandomButton);
  engine::Field(v, "_unlockRandomPriceTMP", _unlockRandomPriceTMP);
}

// With an initial price of 100 the step is 150: 0 or 1 unlocked gives 100, 2 gives 250, 3 gives
// 400. The step loses its fraction before it is multiplied, so an initial 25 has a step of 37 and
// costs 62 at 2 unlocked. The sum is made in 64 bits and then clamped, so a huge price stops at
// the 32-bit limit instead of wrapping round.
std::int32_t SkinPopup::UnlockPrice(std::int32_t initial, int unlocked) {
  const auto step = static_cast<std::int64_t>(static_cast<float>(initial) * 1.5f);
  const std::int64_t price = initial + static_cast<std::int64_t>(std::max(unlocked, 1) - 1) * step;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void SkinPopup::Awake() {
  PopupView::Awake();
  // Connected here and not in Open, so reopening the popup does not add a second handler to a
  // button.
  if (engine::Button* b = ButtonOf(_colorSkinTabButtonTransform))
    b->OnClick.Add(*this, &SkinPopup::OnColorTabButtonClicked);
  if (engine::Button* b = ButtonOf(_outfitSkinTabButtonTransform))
    b->OnClick.Add(*this, &SkinPopup::OnOutfitTabButtonClicked);
  if (engine::Button* b = _unlockRandomButton.Get()) b->OnClick.Add(*this, &SkinPopup::OnUnlockRandomButtonClicked);
  if (RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get())
    if (engine::Button* b = flow->RewardedButton()) b->OnClick.Add(*this, &SkinPopup::OnRewardedTicketButtonClicked);

  // No tab is current yet, so this call passes OpenTab's check, and it also sets the first offer.
  OpenTab(_colorSkinTab.Get(), _colorSkinTabButtonTransform.Get());
  if (engine::Text* label = _rewardedAmountTMP.Get())
    label->SetText(std::to_string(GameConfig::SkinRewardedTicketAmount()));
  // Has to be read before the first Open moves the counter; afterwards the popup's own parent
  // would be recorded, and OnClosed could not put the counter back.
  if (const engine::RectTransform* counter = _currencyElementRectTransform.Get())
    if (engine::Transform* parent = counter->GetTransform().Parent()) _initialParent = &parent->GetGameObject();
  if (MovingCoinAnimator* coins = _movingCoinAnimator.Get()) {
    coins->SetInitialTransform(_movingCoinStartPoint.Get());
    coins->SetTargetPosition(_movingCoinTargetPoint.Get());
    // Makes the coins a sibling of the popup instead of a child, so that deactivating the popup's
    // object does not take coins in flight with it.
    coins->GetTransform().SetParent(GetTransform().Parent());
  }
}

void SkinPopup::Open(std::shared_ptr<ContentParams> params) {
  PopupView::Open(std::move(params));
  if (SkinManager* skins = SkinManager::Instance()) skins->ToggleContent(true);
  // The flag outlives a close: when the popup reopens during a flight the button stays off until
  // the coins land.
  SetRewardedInteractable(!_isMovingCoinsAnimating);
  if (engine::RectTransform* counter = _currencyElementRectTransform.Get())
    counter->GetTransform().SetParent(GetTransform().Parent());
  const bool tokens = HasRewardedTokens();
  SetActive(_rewardedIcon, !tokens);
  SetActive(_rewardedTokenIcon, tokens);
}

void SkinPopup::Close() {
  PopupView::Close();
  if (SkinManager* skins = SkinManager::BoundInstance()) skins->ToggleContent(false);
}

void SkinPopup::OnClosed() {
  // Repeats the call in Close, which changes nothing the second time, and so also covers a popup
  // that reaches this point without Close.
  if (SkinManager* skins = SkinManager::BoundInstance()) skins->ToggleContent(false);
  engine::RectTransform* counter = _currencyElementRectTransform.Get();
  // Both objects are needed; if either is gone the counter stays where it is.
  if (engine::GameObject* parent = _initialParent.Get(); counter != nullptr && parent != nullptr) {
    counter->GetTransform().SetParent(&parent->GetTransform());
    counter->GetTransform().SetAsFirstSibling();
  }
  PopupView::OnClosed();
}

SkinTabElement* SkinPopup::ColorSkinTab() const { return _colorSkinTab.Get(); }
SkinTabElement* SkinPopup::OutfitSkinTab() const { return _outfitSkinTab.Get(); }
SkinTabElement* SkinPopup::CurrentSkinTab() const { return _currentSkinTab.Get(); }

bool SkinPopup::HasRewardedTokens() { return RewardedTokenManager::Amount() > 0; }

void SkinPopup::OpenTab(SkinTabElement* skinTab, engine::RectTransform* skinTabButtonTransform) {
  if (skinTab == nullptr || skinTab == _currentSkinTab.Get()) return;
  HapticController::StartMediumHaptic();
  // Both tabs go off before the chosen one goes on, so the first call, which knows no previous
  // tab, also leaves just one shown.
  for (SkinTabElement* tab : {ColorSkinTab(), OutfitSkinTab()})
    if (tab != nullptr) tab->GetGameObject().SetActive(false);
  skinTab->GetGameObject().SetActive(true);
  // Empty on the first call, when there is no button to scale back.
  if (engine::RectTransform* previous = _currentSkinTabButtonTransform.Get())
    engine::TweenScale(previous->GetTransform(), 1.0f, kTabButtonSeconds);
  if (skinTabButtonTransform != nullptr)
    engine::TweenScale(skinTabButtonTransform->GetTransform(), kTabButtonScale, kTabButtonSeconds);
  // Stored after the previous button has been scaled back and before the offer is updated;
  // updating first would price the tab being left.
  _currentSkinTab = skinTab;
  _currentSkinTabButtonTransform = skinTabButtonTransform;
  UpdateUnlockRandom();
}

void SkinPopup::OnColorTabButtonClicked() { OpenTab(ColorSkinTab(), _colorSkinTabButtonTransform.Get()); }
void SkinPopup::OnOutfitTabButtonClicked() { OpenTab(OutfitSkinTab(), _outfitSkinTabButtonTransform.Get()); }

// The assets are passed on as base pointers so that both kinds share one builder. An empty handle
// becomes a null entry, which the builder skips.
void SkinPopup::InitializeColorTabButtonElements(const std::vector<engine::Handle<SkinDataColor>>& colors) {
  std::vector<SkinDataBase*> assets;
  for (const auto& color : colors) assets.push_back(color.Get());
  InitializeTabButtonElements(ColorSkinTab(), assets, false);
}

void SkinPopup::InitializeOutfitTabButtonElements(const std::vector<engine::Handle<SkinDataOutfit>>& outfits) {
  std::vector<SkinDataBase*> assets;
  for (const auto& outfit : outfits) assets.push_back(outfit.Get());
  InitializeTabButtonElements(OutfitSkinTab(), assets, true);
}

// `outfits` picks the saved list and has to match the tab and the assets: ids count within their
// kind, so colour 2 and outfit 2 are different skins.
void SkinPopup::InitializeTabButtonElements(SkinTabElement* tab, const std::vector<SkinDataBase*>& assets,
                                            bool outfits) {
  if (tab == nullptr) return;
  engine::World& world = GetWorld();
  // Each level start builds the tabs again: the buttons of the last level's go first.
  for (const auto& old : tab->SkinButtonElements)
    if (SkinButtonElement* button = old.Get()) world.Destroy(button->GetGameObject());
  // Cleared before the template is checked, so that even a tab left empty holds no handles to
  // destroyed buttons.
  tab->SkinButtonElements.clear();
  const SkinButtonElement* prototype = _skinButtonElement.Get();
  if (prototype == nullptr) {
    world.GetLog().Warning("SkinPopup: no skin button template; the tab stays empty");
    return;
  }
  const PlayerData& data = PlayerData::Instance();
  const auto& saved = outfits ? data.UnlockedOutfits() : data.UnlockedColors();
  for (SkinDataBase* asset : assets) {
    // A skipped asset gets no entry in the tab's list, so it does not count towards the unlock
    // price.
    if (asset == nullptr || asset->isPrivateSkin) continue;
    engine::GameObject& copy = world.Instantiate(prototype->GetGameObject(), &tab->GetTransform());
    auto* button = copy.GetComponent<SkinButtonElement>();
    button->Initialize(*asset);
    tab->SkinButtonElements.emplace_back(button);
    if (saved->Contains(asset->ID)) button->Unlock();
  }
}

void SkinPopup::UpdateUnlockRandom() {
  const SkinTabElement* tab = CurrentSkinTab();
  engine::Button* button = _unlockRandomButton.Get();
  engine::Text* text = _unlockRandomPriceTMP.Get();
  if (tab == nullptr) return;
  const int locked = tab->LockedCount();
  // With 8 buttons and 5 locked, 3 count as unlocked, which at an initial price of 100 makes the
  // next unlock 400.
  const int unlocked = static_cast<int>(tab->SkinButtonElements.size()) - locked;
  // The stored price keeps its old value here; the click handler returns on the same count before
  // using it.
  if (locked == 0) {
    if (button != nullptr) button->SetInteractable(false);
    if (text != nullptr) text->SetText(kMaxText);
    return;
  }
  _unlockRandomPrice = UnlockPrice(GameConfig::SkinUnlockInitialPrice(), unlocked);
  if (text != nullptr) text->SetText(KiloFormatter::KiloFormat(_unlockRandomPrice));
  if (button != nullptr) button->SetInteractable(true);
}

void SkinPopup::OnUnlockRandomButtonClicked() {
  SkinTabElement* tab = CurrentSkinTab();
  // Checked here as well as through the button's state, so a click during a roll cannot pay a
  // second time.
  if (tab == nullptr || tab->IsRolling() || tab->LockedCount() == 0) return;
  if (AutoSaveManager::CollectedTicketAmount() < _unlockRandomPrice) {
    if (engine::RectTransform* icon = _currencyIconRectTransform.Get()) {
      engine::Transform& t = icon->GetTransform();
      // Finishes a punch still running, so that quick repeated clicks start from the icon's
      // resting scale and do not let it drift.
      engine::TweenSystem::Of(GetWorld()).Complete(t);
      engine::TweenPunchScale(t, engine::Vector3{kShortOfTicketsPunch, kShortOfTicketsPunch, kShortOfTicketsPunch},
                              kShortOfTicketsSeconds, kShortOfTicketsVibrato, 1.0f);
    }
    return;
  }
  // The price is paid before the roulette starts. When the spend is refused nothing rolls and the
  // button stays as it was.
  if (!AutoSaveManager::SpendAndSave(_unlockRandomPrice)) return;
  if (engine::Button* button = _unlockRandomButton.Get()) button->SetInteractable(false);
  engine::Handle<SkinPopup> self(this);
  tab->UnlockRandomButton([self] {
    SkinPopup* popup = self.Get();
    if (popup == nullptr) return;
    HapticController::StartMediumHaptic();
    if (engine::Button* button = popup->_unlockRandomButton.Get()) button->SetInteractable(true);
    // Comes after the button is switched on because it may have to switch it off again, when the
    // skin just unlocked was the tab's last. Otherwise it shows the next price, such as 400 after
    // 250.
    popup->UpdateUnlockRandom();
  });
}

void SkinPopup::OnRewardedTicketButtonClicked() {
  // One reward at a time: neither a token nor a video is used while coins from the last one fly.
  if (_isMovingCoinsAnimating) return;
  if (HasRewardedTokens()) {
    RewardedTokenManager::SpendTicket(1);
    OnRewardedTokenSpent();
    return;
  }
  RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get();
  if (flow == nullptr) return;
  engine::Handle<SkinPopup> self(this);
  flow->StartRewarded(
      [self, flow](bool started) {
        SkinPopup* popup = self.Get();
        // The result is listened for only once the video has started, so a start that fails leaves
        // no handler behind.
        if (popup != nullptr && started) popup->_adResult = flow->AdResulted.Add(*popup, &SkinPopup::OnAdResulted);
      },
      "");
}

void SkinPopup::OnRewardedTokenSpent() { PayReward(); }

void SkinPopup::OnAdResulted(bool success) {
  // Disconnected before paying, so one video pays at most once; the next one connects afresh.
  _adResult.Disconnect();
  if (success) PayReward();
}

// The tickets are credited and saved before the coins move, so the flight is only for show and
// closing the popup during it loses nothing. The flag and the button go off first, which holds
// back further clicks in the meantime.
void SkinPopup::PayReward() {
  _isMovingCoinsAnimating = true;
  SetRewardedInteractable(false);
  AutoSaveManager::GainAndSave(GameConfig::SkinRewardedTicketAmount());
  engine::Handle<SkinPopup> self(this);
  auto landed = [self] {
    if (SkinPopup* popup = self.Get()) {
      popup->_isMovingCoinsAnimating = false;
      popup->SetRewardedInteractable(true);
    }
  };
  // Without an animator `landed` runs at once; otherwise the flag would stay set and the reward
  // button would remain off.
  if (MovingCoinAnimator* coins = _movingCoinAnimator.Get())
    coins->Move({}, landed);
  else
    landed();
}

void SkinPopup::SetRewardedInteractable(bool interactable) {
  if (RewardedButtonBehaviour* flow = _rewardedButtonBehaviour.Get()) flow->ToggleRewardedButton(interactable);
}

}  // namespace airport
