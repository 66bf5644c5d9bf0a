// The game's page of the developer options panel: build, identity, balances, tests of the services.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/connectivity/AdFormat.h"
#include "services/ads/AdResults.h"

namespace airport {

/// On the interface root of the main scene. In a developer build it fills the page "DeveloperOptions"
/// of the engine's developer options when it wakes (the page goes with it); in a release build it
/// does nothing, and the engine's panel has no page at all. Values are read and written at the
/// moment the panel asks. Nothing on the page shows a secret: the server's address is shown
/// without any user name or password it carries.
class DeveloperOptions final : public engine::Component {
  ENGINE_COMPONENT(DeveloperOptions, "DeveloperOptions")

 public:
  static constexpr const char* kPage = "DeveloperOptions";
  static constexpr const char* kRewardedTestReason = "developer_options_test";

  DeveloperOptions() = default;
  DeveloperOptions(const DeveloperOptions& other) : engine::Component(other) {}

  void Awake() override;

  /// The build parameters one to a line.
  [[nodiscard]] static std::string BuildParametersText();
  /// The player id in decimal, or "Not Initialized yet." while it is 0.
  [[nodiscard]] static std::string PlayerIdText();
  /// "GM : " + the tracker address, without credentials.
  [[nodiscard]] static std::string ConnectedServerText();
  /// The leagues of the level-end panel's league table, one block each; empty without the panel.
  [[nodiscard]] static std::string LeagueDataText();

 private:
  void AddPage();
  void StartRewarded();
  void OnAdFinished(AdFormat format, AdUserResult result);
  void SendAbTest(int id, int group);
  void ClearPreferencesAndQuit();

  engine::ScopedConnection _rewardedFinished;
};

}  // namespace airport
