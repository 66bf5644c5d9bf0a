// One ad impression as the ads layer hands it to analytics and revenue tracking.
#pragma once

#include <string>
#include <utility>

namespace airport {

/// A value record; every field is set by the one constructor, in declared order.
struct QorImpressionData {
  QorImpressionData(std::string adUnit, std::string adNetwork, double revenue, std::string currency,
                    std::string adFormat, std::string country, std::string placement, std::string ecpmPayload)
      : AdUnit(std::move(adUnit)),
        AdNetwork(std::move(adNetwork)),
        Revenue(revenue),
        Currency(std::move(currency)),
        AdFormat(std::move(adFormat)),
        Country(std::move(country)),
        Placement(std::move(placement)),
        EcpmPayload(std::move(ecpmPayload)) {}

  /// The mediation SDK's ad-unit name ("banner", "interstitial", "rewarded_video", ...).
  std::string AdUnit;
  /// The network that served the impression.
  std::string AdNetwork;
  /// Revenue in US dollars; 0 when the SDK gave none.
  double Revenue = 0;
  /// Always "USD".
  std::string Currency;
  /// The SDK's instance name of the serving line item (not an AdFormat value).
  std::string AdFormat;
  std::string Country;
  std::string Placement;
  /// The SDK's encrypted CPM.
  std::string EcpmPayload;

  friend bool operator==(const QorImpressionData&, const QorImpressionData&) = default;
};

}  // namespace airport
