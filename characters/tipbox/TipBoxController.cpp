/*
 * Gathers passengers' tips in a saved count, shows them as a row of models and pays them into the
 * balance when the player claims. The trigger zones at the end turn collider contacts into AddTip,
 * PlayerTriggerEnter and PlayerTriggerExit. Entering starts a fill tween whose completion starts
 * the claim, and leaving kills that tween. _isBusyTipBox gates both new tips and new claims.
 * PlayerData holds the saved count, while _currentActiveTipAmount mirrors it and is the amount
 * paid, so the two have to change together.
 */
#include "characters/tipbox/TipBoxController.h"

#include <string>

#include "characters/passengers/PassengerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

constexpr float kFreeAfterStart = 2.0f;
constexpr float kClaimDuration = 2.0f;
constexpr float kCancelDuration = 0.5f;
constexpr float kTipJumpHeight = 1.0f;
constexpr float kTipJumpDuration = 0.5f;
constexpr double kModelStep = 0.05;
// Subtracted from the target position, so a positive y of 1 means one unit lower.
const engine::Vector3 kBelowLid{0, 1, 0};
const engine::Vector3 kLidOpen{280, 167, 190};

}  // namespace

void TipBoxController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_ticketsCount", _ticketsCount);
  engine::Field(v, "_fillImage", _fillImage);
  engine::Field(v, "_fillCollectImage", _fillCollectImage);
  engine::Field(v, "_lid", _lid);
  engine::Field(v, "_tickets", _tickets);
  engine::Field(v, "_couponImage", _couponImage);
  engine::Field(v, "_adsImage", _adsImage);
}

void TipBoxController::Awake() { _rewardedButtonBehaviour = GetGameObject().GetComponent<RewardedButtonBehaviour>(); }

void TipBoxController::OnEnable() {
  _tokens = PlayerData::RewardedTokenAmountChanged.Add(*this, &TipBoxController::OnTokensChanged);
}

// Assigning an empty connection drops the subscription made in OnEnable, so enabling again does
// not leave two.
void TipBoxController::OnDisable() { _tokens = engine::ScopedConnection(); }

std::int32_t TipBoxController::RewardedCouponAmount() { return RewardedTokenManager::Amount(); }

void TipBoxController::OnTokensChanged(std::int32_t amount) {
  (void)amount;
  // The amount is read again from RewardedTokenManager, the same source StartClaimAction checks,
  // so the picture matches what a claim would use.
  SetCurrentRewardedImage(RewardedCouponAmount());
}

void TipBoxController::SetCurrentRewardedImage(std::int32_t rewardedCouponBudget) {
  if (engine::GameObject* coupon = _couponImage.Get()) coupon->SetActive(rewardedCouponBudget > 0);
  if (engine::GameObject* ads = _adsImage.Get()) ads->SetActive(rewardedCouponBudget <= 0);
}

void TipBoxController::ShowCount(std::int32_t count) {
  if (engine::Text* text = _ticketsCount.Get()) text->SetText(std::to_string(count));
}

void TipBoxController::Start() {
  // Returns with _isBusyTipBox still at its initial true, so a switched-off box refuses tips and
  // claims.
  if (!GameConfig::TipBoxEnabled()) {
    GetGameObject().SetActive(false);
    return;
  }
  SetCurrentRewardedImage(RewardedCouponAmount());
  _currentActiveTipAmount = PlayerData::Instance().TipBoxTicket();
  ShowCount(_currentActiveTipAmount);
  // The resting angles are read before a claim can turn the lid; PlayerTriggerExit turns it back
  // to them.
  if (engine::GameObject* lid = _lid.Get()) _lidDefaultRotateion = lid->GetTransform().LocalEulerAngles();
  _ticketsDefaultPosition.clear();
  for (const auto& t : _tickets) {
    const TicketCollectibleBehaviour* model = t.Get();
    // An empty slot still gets an entry, which keeps the positions at the same indices as
    // _tickets.
    _ticketsDefaultPosition.push_back(model != nullptr ? model->GetTransform().LocalPosition() : engine::Vector3{});
  }
  // The first model's parent stands for the whole row: TicketsActivate puts each model under it.
  const TicketCollectibleBehaviour* first = _tickets.empty() ? nullptr : _tickets.front().Get();
  const engine::Transform* parent = first != nullptr ? first->GetTransform().Parent() : nullptr;
  _ticketsParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  StartCoroutine(TicketsActivate(this, 0));
  engine::Handle<TipBoxController> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kFreeAfterStart, [self] {
    if (TipBoxController* box = self.Get()) box->_isBusyTipBox = false;
  });
}

void TipBoxController::AddTip(PassengerTrigger& passenger) {
  if (_isBusyTipBox) return;
  // The cap is the airport's reference price; without a price nothing is taken.
  AirportCostCalculator* prices = AirportCostCalculator::Instance();
  // A missing calculator gives a cap of 0, which the next check refuses even for an empty box.
  const std::int32_t cap = prices != nullptr ? prices->GetCalculatedAirportUpdateCost() : 0;
  if (_currentActiveTipAmount >= cap) return;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::GameObject* model =
      pool != nullptr ? pool->SpawnObject(ObjectName::TicketModel, &passenger.GetTransform()) : nullptr;
  if (model == nullptr) return;
  // Spawned as the passenger's child, so local zero starts the jump at the passenger.
  model->GetTransform().SetLocalPosition({});
  const engine::GameObject* lid = _lid.Get();
  const engine::Vector3 target =
      (lid != nullptr ? lid->GetTransform().Position() : GetTransform().Position()) - kBelowLid;
  // The box or the ticket may be destroyed during the flight. The tip counts on landing, not on
  // launch, so a box that is gone by then records nothing.
  engine::Handle<TipBoxController> self(this);
  engine::Handle<engine::GameObject> flying(model);
  engine::TweenJump(model->GetTransform(), target, kTipJumpHeight, 1, kTipJumpDuration).OnComplete([self, flying] {
    if (TipBoxController* box = self.Get()) box->OnTipLanded(flying.Get());
  });
}

// Counts the tip even when its model is gone, since the model matters only for the return to the
// pool. Busy is not checked here: a ticket already in the air when the player arrives still lands
// and joins the amount to be claimed.
void TipBoxController::OnTipLanded(engine::GameObject* model) {
  PlayerData& data = PlayerData::Instance();
  data.SetTipBoxTicket(data.TipBoxTicket() + 1);
  ++_currentActiveTipAmount;
  ShowCount(data.TipBoxTicket());
  StartCoroutine(TicketsActivate(this, 1));
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (model != nullptr && pool != nullptr) pool->ReturnToPool(model);
}

void TipBoxController::KillBars() {
  // Relies on Kill(false) stopping a tween without running its OnComplete. The fill tween's
  // completion is the claim, so otherwise leaving early would start one.
  _fillTween.Kill(false);
  _fillCollectTween.Kill(false);
  _lidTween.Kill(false);
}

engine::Tween TipBoxController::FillTo(const engine::Handle<engine::Image>& image, float to, float duration) {
  engine::Image* fill = image.Get();
  // Without an image an empty delay of the same length stands in, so a completion attached by the
  // caller still comes on time and the claim works without its bar.
  if (fill == nullptr)
    return engine::TweenSystem::Of(GetWorld())
        .DelayedCall(
            duration, [] {}, engine::TweenClock::Scaled);
  engine::Handle<engine::Image> h(fill);
  // Starts from the current fill, so a bar stopped at 0.4 drains from 0.4 instead of jumping to
  // full first.
  return engine::TweenFloat(
      *fill, [h] { return h.Get() != nullptr ? h.Get()->FillAmount() : 0.0f; },
      [h](float f) {
        if (engine::Image* i = h.Get()) i->SetFillAmount(f);
      },
      to, duration);
}

void TipBoxController::PlayerTriggerEnter() {
  // An empty box does not become busy, so tips can still drop in while the player stands there.
  // Claiming those takes a new entry into the zone.
  if (PlayerData::Instance().TipBoxTicket() <= 0 || _isBusyTipBox) return;
  _isBusyTipBox = true;
  KillBars();
  engine::Handle<TipBoxController> self(this);
  // Only this tween carries the claim; the second bar and the lid run beside it for show.
  _fillTween = FillTo(_fillImage, 1.0f, kClaimDuration).OnComplete([self] {
    if (TipBoxController* box = self.Get()) box->StartClaimAction();
  });
  _fillCollectTween = FillTo(_fillCollectImage, 1.0f, kClaimDuration);
  if (engine::GameObject* lid = _lid.Get())
    _lidTween = engine::TweenLocalRotate(lid->GetTransform(), kLidOpen, kClaimDuration);
}

void TipBoxController::PlayerTriggerExit() {
  _isBusyTipBox = false;
  KillBars();
  _fillTween = FillTo(_fillImage, 0.0f, kCancelDuration);
  _fillCollectTween = FillTo(_fillCollectImage, 0.0f, kCancelDuration);
  if (engine::GameObject* lid = _lid.Get())
    _lidTween = engine::TweenLocalRotate(lid->GetTransform(), _lidDefaultRotateion, kCancelDuration);
}

void TipBoxController::StartClaimAction() {
  if (RewardedCouponAmount() >= 1) {
    // The token is spent before the payout, whose last step redraws the picture: with one token
    // held it then reads 0 and shows the video picture.
    RewardedTokenManager::SpendTicket(1);
    CollectTicketInTipBox();
    return;
  }
  RewardedButtonBehaviour* button = _rewardedButtonBehaviour.Get();
  // Without a token or a button nothing is paid, and the box keeps its tips.
  if (button == nullptr) return;
  engine::Handle<TipBoxController> self(this);
  engine::Handle<RewardedButtonBehaviour> flow(button);
  // Listening only after a passed connection check: a failed check never reports a result, and
  // a handler left behind would pay for some later attempt's video.
  button->StartRewarded(
      [self, flow](bool connected) {
        TipBoxController* box = self.Get();
        RewardedButtonBehaviour* b = flow.Get();
        if (!connected || box == nullptr || b == nullptr) return;
        // Assigning replaces an earlier connection, so at most one listener of this box waits for
        // a video result.
        box->_adResult = b->AdResulted.Add(*box, [self](bool success) {
          if (TipBoxController* t = self.Get()) t->CollectTicketInTipBox(success);
        });
      },
      {});
}

void TipBoxController::CollectTicketInTipBox(bool success) {
  // Dropped for a failed video as well, so one result is used per attempt and a later video cannot
  // pay through this listener.
  _adResult = engine::ScopedConnection();
  if (success) CollectTicketInTipBox();
}

void TipBoxController::CollectTicketInTipBox() {
  // Has to come before the amount is set to 0 below, or nothing would be paid. The models leave
  // afterwards as pure show.
  AutoSaveManager::GainAndSave(_currentActiveTipAmount);
  PlayerData::Instance().SetTipBoxTicket(0);
  _currentActiveTipAmount = 0;
  StartCoroutine(TicketsDeActivate(this));
  ShowCount(0);
  SetCurrentRewardedImage(RewardedCouponAmount());
}

// Goes through the models from index `count`, one per step, showing those below the saved count
// and hiding the rest: with 3 tips and 10 models, a run from 0 shows 0 to 2 and hides 3 to 9. Box
// and count are read again after each wait, so a destroyed box ends the run and a changed count
// takes effect midway.
engine::Routine TipBoxController::TicketsActivate(engine::Handle<TipBoxController> self, std::size_t count) {
  for (std::size_t j = count;; ++j) {
    TipBoxController* box = self.Get();
    if (box == nullptr || j >= box->_tickets.size()) co_return;
    if (TicketCollectibleBehaviour* model = box->_tickets[j].Get()) {
      engine::GameObject& go = model->GetGameObject();
      if (static_cast<std::int64_t>(j) < PlayerData::Instance().TipBoxTicket()) {
        engine::GameObject* parent = box->_ticketsParent.Get();
        // Parent and resting position are both set again, so a model moved away since Start
        // returns to its place in the row.
        go.GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, false);
        if (j < box->_ticketsDefaultPosition.size())
          go.GetTransform().SetLocalPosition(box->_ticketsDefaultPosition[j]);
        go.SetActive(true);
      } else {
        go.SetActive(false);
      }
    }
    co_yield engine::WaitForSeconds(kModelStep);
  }
}

// Empties the row from the last model to the first. Hidden models are skipped without a wait, so 3
// shown out of 10 take about 0.15 s.
engine::Routine TipBoxController::TicketsDeActivate(engine::Handle<TipBoxController> self) {
  TipBoxController* box = self.Get();
  if (box == nullptr) co_return;
  for (std::size_t i = box->_tickets.size(); i-- > 0;) {
    // The previous pass may have waited, so the box is looked up again before its list is used.
    box = self.Get();
    if (box == nullptr) co_return;
    TicketCollectibleBehaviour* model = box->_tickets[i].Get();
    if (model == nullptr || !model->GetGameObject().ActiveSelf()) continue;
    engine::Handle<TicketCollectibleBehaviour> shown(model);
    co_yield engine::WaitForSeconds(kModelStep);
    // The model may have been destroyed during the wait. It passes false because
    // CollectTicketInTipBox has already added the whole amount to the balance.
    if (TicketCollectibleBehaviour* m = shown.Get()) m->InvokeCollected(false);
  }
}

// ---- zones ----

void TipTriggerBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_isPlayerTrigger", _isPlayerTrigger);
}

// The box is looked up once among the parents; when none is found, both trigger handlers do
// nothing.
void TipTriggerBehaviour::Start() { _tipBoxController = GetGameObject().GetComponentInParent<TipBoxController>(true); }

void TipTriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
  TipBoxController* box = _tipBoxController.Get();
  if (box == nullptr) return;
  engine::GameObject& who = other.GetGameObject();
  // A player zone returns here for everyone, so a passenger walking through it leaves no tip.
  if (_isPlayerTrigger) {
    if (who.GetComponent<PlayerTrigger>() != nullptr) box->PlayerTriggerEnter();
    return;
  }
  PassengerTrigger* passenger = who.GetComponent<PassengerTrigger>();
  if (passenger == nullptr) return;
  const PassengerController* controller = passenger->GetPassengerController();
  // A passenger without a controller still tips; only one known to have run out of patience is
  // turned away.
  if (controller != nullptr && controller->IsPatienceRunOut()) return;
  box->AddTip(*passenger);
}

void TipTriggerBehaviour::OnTriggerExit(engine::Collider& other) {
  TipBoxController* box = _tipBoxController.Get();
  // Only the player's leaving matters, as it cancels a claim in progress. A tip is launched on
  // entry, so a passenger's exit has nothing to undo.
  if (box != nullptr && _isPlayerTrigger && other.GetGameObject().GetComponent<PlayerTrigger>() != nullptr)
    box->PlayerTriggerExit();
}

}  // namespace airport
