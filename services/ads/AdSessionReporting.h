// What the ads layer tells the session reporting of the game-management client: ad views, revenue, full-screen ads.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/connectivity/AdFormat.h"

namespace airport {

/// One impression for the session report's aggregation: network `n`, ad unit `f`, views `c`,
/// revenue in US dollars times 10000 `r` (the group `g` is never set).
struct AdSessionImpression {
  std::string AdNetwork;
  std::string AdUnitFormat;
  std::int32_t WatchCount = 1;
  double AdRevenue = 0;

  friend bool operator==(const AdSessionImpression&, const AdSessionImpression&) = default;
};

/// The calls the ads wrapper and the ad controller make into the session reporting. Main thread.
class AdSessionReporting {
 public:
  virtual ~AdSessionReporting() = default;
  /// A full-screen ad (interstitial or rewarded video) opened.
  virtual void AdStarted() = 0;
  /// A full-screen ad ended (also a rewarded request that never showed).
  virtual void AdFinished() = 0;
  /// One view of a format: per interstitial shown, per rewarded video opened, per banner impression.
  virtual void SaveAdWatched(AdFormat adFormat) = 0;
  /// One impression that names its ad unit and network.
  virtual void SaveAdWatched(const AdSessionImpression& impression) = 0;
  /// Adds `revenue` (US dollars times 10000) to the estimate of `adFormat`.
  virtual void UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat) = 0;
};

/// Where the ads layer finds the session reporting: the game-management client binds its
/// reporting while its services exist (tests may bind a recorder first). Null: the calls are
/// dropped (nothing is reported).
namespace QorAdSessionReporting {
[[nodiscard]] AdSessionReporting* Get();
/// Binds `reporting` (not owned; it must outlive its binding). Null unbinds.
void Bind(AdSessionReporting* reporting);
}  // namespace QorAdSessionReporting

}  // namespace airport
