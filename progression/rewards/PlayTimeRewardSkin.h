// The skin kind of play-time reward: puts the reward's colour and outfit on the player.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "progression/rewards/PlayTimeRewardBase.h"

namespace airport {

class PlayTimeRewardSkin final : public PlayTimeRewardBase {
  ENGINE_COMPONENT(PlayTimeRewardSkin, "PlayTimeRewardSkin")

 public:
  PlayTimeRewardSkin() : PlayTimeRewardBase(PlayTimeRewardType::Skin) {}
  PlayTimeRewardSkin(const PlayTimeRewardSkin& other) = default;

  /// Applies the colour, then the outfit, of the asset it serves (whichever it has).
  void MissionCompleted() override;
  /// Keeps the asset; its picture becomes its skin's and its state's isRewardUsing tells whether
  /// that skin is the one worn (an outfit's over a colour's when it has both).
  std::shared_ptr<PlayTimeRewardData> SetData(PlayTimeRewardSO& asset) override;

 private:
  engine::Handle<PlayTimeRewardSO> _asset;
};

}  // namespace airport
