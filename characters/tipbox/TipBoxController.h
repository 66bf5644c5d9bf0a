// The tip box: passengers walking past with their patience intact drop one ticket each into it, up
// to the airport's reference price; the player claims the content with a token or a video.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {

class PassengerTrigger;
class RewardedButtonBehaviour;
class TicketCollectibleBehaviour;

/// Shown only with `GameConfig.TipBoxEnabled`. The tips are saved (`PlayerData.TipBoxTicket`).
/// Busy, taking no tip and starting no claim, until 2 s of real time after its first frame and
/// from the player's arrival at a box holding tips until the player leaves: one stay claims once.
/// Standing 2 s in the claim zone claims: a token when the player holds one, else a watched
/// rewarded video; the tips go to the balance at once.
class TipBoxController final : public engine::Component {
  ENGINE_COMPONENT(TipBoxController, "TipBoxController")

 public:
  /// One tip from a passenger in the tip zone (its patience intact).
  void AddTip(PassengerTrigger& passenger);
  void PlayerTriggerEnter();
  void PlayerTriggerExit();
  /// Claims with a token, else with a rewarded video.
  void StartClaimAction();
  /// Pays the box out and empties it.
  void CollectTicketInTipBox();
  /// The video's result: pays out only when it was watched.
  void CollectTicketInTipBox(bool success);
  /// The token picture with tokens held, else the video picture.
  void SetCurrentRewardedImage(std::int32_t rewardedCouponBudget);
  [[nodiscard]] static std::int32_t RewardedCouponAmount();

  [[nodiscard]] bool IsBusy() const { return _isBusyTipBox; }
  [[nodiscard]] std::int32_t CurrentActiveTipAmount() const { return _currentActiveTipAmount; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  engine::Handle<engine::Text> _ticketsCount;
  engine::Handle<engine::Image> _fillImage;
  engine::Handle<engine::Image> _fillCollectImage;
  engine::Handle<engine::GameObject> _lid;
  std::vector<engine::Handle<TicketCollectibleBehaviour>> _tickets;
  engine::Handle<engine::GameObject> _couponImage;
  engine::Handle<engine::GameObject> _adsImage;

 private:
  static engine::Routine TicketsActivate(engine::Handle<TipBoxController> self, std::size_t count);
  static engine::Routine TicketsDeActivate(engine::Handle<TipBoxController> self);
  void ShowCount(std::int32_t count);
  void OnTipLanded(engine::GameObject* model);
  void OnTokensChanged(std::int32_t amount);
  void KillBars();
  engine::Tween FillTo(const engine::Handle<engine::Image>& image, float to, float duration);

  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  std::vector<engine::Vector3> _ticketsDefaultPosition;
  std::int32_t _currentActiveTipAmount = 0;
  engine::Vector3 _lidDefaultRotateion{};
  bool _isBusyTipBox = true;
  engine::Handle<engine::GameObject> _ticketsParent;
  engine::Tween _fillTween;
  engine::Tween _fillCollectTween;
  engine::Tween _lidTween;
  engine::ScopedConnection _tokens;
  engine::ScopedConnection _adResult;
};

/// A zone collider under the tip box: the player's claim zone (`_isPlayerTrigger`) or the
/// passengers' tip zone.
class TipTriggerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(TipTriggerBehaviour, "TipTriggerBehaviour")

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool _isPlayerTrigger = false;

 private:
  engine::Handle<TipBoxController> _tipBoxController;
};

}  // namespace airport
