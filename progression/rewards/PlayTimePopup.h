// The play-time popup: the current reward's progress, or its claim once ready, or its use once
// collected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/rewards/PlayTimePopupParams.h"
#include "ui/navigation/PopupView.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

class RaycastPreventer;

/// The view of "PlayTimePopup", opened with PlayTimePopupParams (other params: a warning, and the
/// popup shows nothing). While open it follows the count; the player's control is off and the
/// display's touch blocker catches touches, as they were again once it closes. Claiming needs
/// neither a video nor a token.
class PlayTimePopup final : public PopupView {
  ENGINE_COMPONENT(PlayTimePopup, "PlayTimePopup")

 public:
  PlayTimePopup() = default;
  PlayTimePopup(const PlayTimePopup& other);

  /// "{m} min {s} sec / {M} min {S} sec", a part's minutes only when they are not 0.
  [[nodiscard]] static std::string ProgressText(std::int32_t played, std::int32_t required);

  void Open(std::shared_ptr<ContentParams> params) override;
  void OnClosed() override;
  /// The claim buttons (either look): the collected handler runs and the popup closes.
  void Claim();
  /// The collected handler runs again (the skin goes on again) and the use button greys.
  void Use();
  /// Stops following the count, calls the closed handler, gives the player control back and closes.
  void Exit();
  void ToggleButtonInteractable(bool interactable);

  [[nodiscard]] std::int32_t PlayerPlayTime() const { return _playerPlayTime; }
  [[nodiscard]] std::int32_t TimeRequired() const { return _timeRequired; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _sliderFillImage;
  engine::Handle<engine::Text> _timeRequiredText;
  engine::Handle<engine::Button> _exitButton;
  engine::Handle<engine::Image> _iconImage;
  engine::Handle<engine::GameObject> _progressParent;
  engine::Handle<engine::GameObject> _rewardedButton;
  engine::Handle<engine::GameObject> _rewardedTokenButton;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  engine::Handle<engine::Button> _claimButton;
  engine::Handle<engine::Button> _claimTicketButton;
  engine::Handle<engine::Button> _useButton;
  engine::Handle<engine::Text> _outfitNameText;

 private:
  void SetValues();
  void OnTimerUpdated(std::int32_t seconds);
  void StopListening();

  std::int32_t _playerPlayTime = 0;
  std::int32_t _timeRequired = 0;
  std::shared_ptr<PlayTimePopupParams> _playTimePopupParams;
  engine::Handle<RaycastPreventer> _raycastPreventer;
  bool _firstOpen = true;
  bool _backgroundObjectRaycastStatus = false;
  engine::Handle<PlayTimeRewardSO> _playTimeRewardSo;
  bool _rewardedToken = false;
  bool _usedOutFitThisPopup = false;
  std::string _outfitName;
  std::string _description;
  std::string _icon;
  engine::ScopedConnection _timer;
  engine::ScopedConnection _claimClick;
  engine::ScopedConnection _claimTicketClick;
  engine::ScopedConnection _exitClick;
  engine::ScopedConnection _useClick;
};

}  // namespace airport
