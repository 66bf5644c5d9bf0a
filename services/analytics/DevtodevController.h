// The second game-analytics SDK's scene component: holds its subscriptions, starts nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace airport {

/// While enabled it listens to the statistics store's start, the ad impressions and the rewarded
/// finishes, and does nothing with them; disabling removes the three subscriptions. Its two
/// start-up steps (the SDK with the player's level, then the player's ids) are kept for the day
/// the game starts the SDK: nothing calls them. The staff-hiring code sends its payments to the
/// SDK directly.
class DevtodevController final : public engine::Component {
  ENGINE_COMPONENT(DevtodevController, "Qorvane.Analytics.DevtodevController")

 public:
  DevtodevController() = default;
  DevtodevController(const DevtodevController& other)
      : engine::Component(other), _androidAppKey(other._androidAppKey), _iOSAppKey(other._iOSAppKey) {}

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  /// The SDK's application key for Android (level content; never logged).
  std::string _androidAppKey;
  /// The key for the other mobile platform; no code reads it.
  std::string _iOSAppKey;

  /// How many of the three subscriptions are held now.
  [[nodiscard]] std::size_t SubscriptionCount() const;

 private:
  // Empty handlers: the SDK is not started by this build.
  void OnPlayerStatsInitialized() {}
  void SendAdRevenue() {}
  void RewardedVideoFinished() {}
  // Kept for a build that starts the SDK.
  void Initialize();
  void InitializeIDs();

  engine::Connection statsInitialized_;
  engine::Connection impression_;
  engine::Connection rewarded_;
};

}  // namespace airport
