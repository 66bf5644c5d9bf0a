// Offline income: every airport with an opened building earns one period's amount, collected in
// the welcome-back popup once per period.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/AirportPassiveRewardData.h"

namespace airport {

/// One airport's row of the welcome-back popup, refreshed from the saved records.
struct AirportIncomeRow {
  std::string airportId;
  bool isActive = false;     ///< some stage of the airport has an opened building
  bool isCollected = false;  ///< this period's amount was taken
  /// One period's income in whole tickets (rounded half to even): what a collect pays.
  std::int32_t amount = 0;
  /// What a collect after a watched video pays: amount + amount × 50 / 100.
  std::int32_t rewardedAmount = 0;
  /// Seconds until a collected row can be taken again; 0 otherwise.
  double secondsLeft = 0;
  /// Opened share of the airport's buildings (0 when not active).
  float completion = 0;
};

/// A scene singleton of the main scene (it must exist when the game starts). The whole feature is
/// on only with `GameConfig.NewAirportsEnabled`. Times come from the world's injectable wall
/// clock (local time): the period runs from the last collection, and a clock set back pays
/// nothing and locks nothing (a collection dated in the future counts as made now). Remote inputs
/// are held to sane ranges: idle 0..3600 s, modifier 0..10000 %, period 60 s..30 days.
class PassiveRevenueController final : public SingletonBehaviour<PassiveRevenueController> {
  ENGINE_COMPONENT(PassiveRevenueController, "PassiveRevenueController")

 public:
  /// The content id of the welcome-back popup.
  static constexpr const char* WelcomeBackPopUp = "WelcomeBackPopUp";

  /// One period's income of the airport: -1 for an empty id, 0 without building records.
  [[nodiscard]] static float CalculatePassiveRevenue(const std::string& pAirportId);
  /// Seconds from the saved exit date to now; 0 before the first exit or when the clock was set
  /// back (a negative time away counts as none).
  [[nodiscard]] static double CalculateTimeDifference();
  /// At each game start (with the switch on then): queues the welcome-back popup when the player
  /// has been away and some airport has an opened building; the popup showing is closed at once
  /// first.
  void OpenWelcomeBackPopUp();

  /// The rows of every airport in table order, with the saved records brought up to date first
  /// (an airport becomes active once it has an opened building; a collected row whose period is
  /// over can be taken again). Empty while the feature is off.
  [[nodiscard]] static std::vector<AirportIncomeRow> WelcomeBackData();
  /// One airport's row, its saved record brought up to date first (made when it has none); a
  /// locked row for an empty id or while the feature is off.
  [[nodiscard]] static AirportIncomeRow AirportRow(const std::string& airportId);
  /// Pays the airport's amount when its row is active and not collected, and marks it collected
  /// now; `rewarded` (after a watched video) pays the rewarded amount. The mark and the payment are
  /// saved in one pass. Returns what was paid (the whole amount: none of it is lost to the ticket
  /// value).
  static std::int32_t CollectAirportMoney(const std::string& airportId, bool rewarded = false);
  /// The period in seconds (clamped).
  [[nodiscard]] static std::int32_t IncomeAirportTimer();

  void Start() override;

 protected:
  void OnAwake() override {}

 private:
  static AirportIncomeRow RefreshRow(const std::string& airportId);
  engine::ScopedConnection _gameStarted;
};

}  // namespace airport
