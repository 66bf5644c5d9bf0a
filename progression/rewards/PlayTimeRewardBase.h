// Base of the play-time reward kinds: serves the current reward and grants it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "progression/rewards/PlayTimeRewardSO.h"
#include "progression/rewards/PlayTimeRewardType.h"

namespace airport {

/// A component on the play-time reward manager's object, one per kind (the first of a kind
/// serves).
class PlayTimeRewardBase : public engine::Component {
 public:
  ~PlayTimeRewardBase() override = default;

  [[nodiscard]] PlayTimeRewardType GetPlayTimeRewardType() const { return _playTimeRewardType; }

  /// Hooks of the component's enabling and disabling; they do nothing here.
  virtual void OnRewardEnabled() {}
  virtual void OnRewardDisabled() {}
  /// Grants the reward it serves.
  virtual void MissionCompleted() = 0;
  /// Serves `asset` from now on and answers its state.
  virtual std::shared_ptr<PlayTimeRewardData> SetData(PlayTimeRewardSO& asset) = 0;

  void OnEnable() override { OnRewardEnabled(); }
  void OnDisable() override { OnRewardDisabled(); }

 protected:
  explicit PlayTimeRewardBase(PlayTimeRewardType type) : _playTimeRewardType(type) {}
  PlayTimeRewardBase(const PlayTimeRewardBase& other) = default;

  PlayTimeRewardType _playTimeRewardType;
  std::shared_ptr<PlayTimeRewardData> _playTimeRewardData;
};

}  // namespace airport
