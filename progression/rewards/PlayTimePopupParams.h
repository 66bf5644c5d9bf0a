// The open parameters of the play-time popup.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "progression/rewards/PlayTimeRewardSO.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"

namespace airport {

struct PlayTimePopupParams : PopupParams {
  PlayTimePopupParams() : PopupParams(GameContentTypes::PlayTimePopup, ::airport::NavigationType::Queue, false, true) {}

  engine::Handle<PlayTimeRewardSO> playTimeRewardSo;
  /// The reward was collected (the popup offers to put it on again).
  bool waitTimeExpired = false;
  /// (true) When the popup closes.
  std::function<void(bool)> ClosedHandler;
  /// When the player claims or puts the reward on.
  std::function<void()> CollectedHandler;
  /// The counted seconds so far (the target once the reward is ready) and the target, seconds.
  std::int32_t playerPlayTime = 0;
  std::int32_t timeRequired = 0;
};

}  // namespace airport
