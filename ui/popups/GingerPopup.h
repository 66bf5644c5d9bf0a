// The popup that offers a rewarded video and closes once it was watched.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
}

namespace airport {

class RewardedButtonBehaviour;

/// Reached only from the level content (it has no content id). Claim starts the video through its
/// rewarded flow; a watched video closes the popup and grants nothing else; a video not watched,
/// or no connection (the flow shows its overlay), leaves it open. No thanks closes it.
class GingerPopup final : public PopupView {
  ENGINE_COMPONENT(GingerPopup, "GingerPopup")

 public:
  GingerPopup() = default;
  GingerPopup(const GingerPopup& other)
      : PopupView(other),
        _rewardedButtonBehaviour(other._rewardedButtonBehaviour),
        _noThanksButton(other._noThanksButton) {}

  void Awake() override;
  void ClaimButtonClicked();
  void NoThanksButtonClicked();
  void OnAdResulted(bool watched);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::Button> _noThanksButton;

 private:
  void ClosePopupView();

  engine::ScopedConnection _claimClick;
  engine::ScopedConnection _noThanksClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
