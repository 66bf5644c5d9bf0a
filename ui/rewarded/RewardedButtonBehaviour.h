// The one flow through which an offer starts a rewarded video and learns whether it was watched.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/AdResults.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

/// Placed beside an offer's button. The offer calls StartRewarded and, when the connection check
/// passes, listens to AdResulted once. One attempt at a time: the button is disabled while a ready
/// video starts, and a StartRewarded while an attempt runs (a press during the facade's wait for a
/// fill) is ignored, so one watched video pays once. Without a connection the "NoInternetOverlay"
/// opens; a video that fails to play opens "AdsNotReadyOverlay". Events come from the ads facade
/// (QorAdController) on the main thread.
///
/// The start time-out is tied to its attempt: once the attempt has ended, an expiring time-out
/// does nothing (no second result).
class RewardedButtonBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RewardedButtonBehaviour, "RewardedButtonBehaviour")

 public:
  RewardedButtonBehaviour();
  RewardedButtonBehaviour(const RewardedButtonBehaviour& other);

  /// The outcome of one attempt: true when the video was watched to its reward.
  engine::Event<bool> AdResulted;

  /// Starts one attempt. `connectionCheckCallback` (may be empty) hears at once whether a
  /// connection exists; without one no attempt starts and AdResulted is not raised. An empty
  /// `reason` is replaced by `_reason`. While an attempt runs it does nothing (the callback is not
  /// called: the caller subscribed for the running attempt already).
  void StartRewarded(std::function<void(bool)> connectionCheckCallback, std::string reason);
  /// The button's interactable state (nothing without a button).
  void ToggleRewardedButton(bool toggle);

  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] const std::string& Reason() const { return _reason; }
  [[nodiscard]] engine::Button* RewardedButton() const { return _rewardedButton.Get(); }
  /// An attempt is under way (from the start with a connection to its outcome).
  [[nodiscard]] bool IsAttemptRunning() const { return _attempt != 0; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;

  engine::Handle<engine::Button> _rewardedButton;
  std::string _reason;
  bool _isReusable = false;

 private:
  void OnAdStarted(AdFormat format);
  void OnPauseStateChanged(bool paused);
  void OnAdRequestResult(AdFormat format, AdNetworkResult result);
  void OnAdFinished(AdFormat format, AdUserResult result);
  void OnStartTimedOut(unsigned attempt);
  void StopWaitingForStart();
  void Finish(AdUserResult result);
  void OpenOverlay(const char* contentType);

  // Remote variables are neither copyable nor movable: each copy of the component makes its own.
  std::unique_ptr<RemoteFloat> _rewardedStartTimeout;
  QorLog _log{"RewardedButtonBehaviour", DebugLevels::Debug};
  bool _rewardedAdStarted = false;
  bool _interstitiallLandSystemEnabled = false;
  unsigned _attempt = 0;
  unsigned _attemptCount = 0;
  engine::ScopedConnection _adStarted;
  engine::ScopedConnection _pause;
  engine::ScopedConnection _requestResult;
  engine::ScopedConnection _adFinished;
};

}  // namespace airport
