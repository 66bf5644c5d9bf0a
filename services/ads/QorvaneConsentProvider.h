// The consent gate's helper over the consent-management SDK, with the ad consent saved on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/log/QorLog.h"
#include "services/ads/ConsentTask.h"

namespace airport {

/// The saved ad consent.
enum class ConsentStatus : std::int32_t { Unknown = 0, Consented = 1, Rejected = -1 };

/// "Unknown", "Consented", "Rejected".
[[nodiscard]] std::string_view ConsentStatusName(ConsentStatus status);

/// Static, main thread only.
class QorvaneConsentProvider {
 public:
  QorvaneConsentProvider() = delete;

  /// The device-local preference holding the saved consent (an integer; only 1 and -1 are written,
  /// and nothing deletes it).
  static constexpr std::string_view ConsentStatusPrefsKey = "qorAd_userConsent";

  /// The saved consent. An absent key reads Unknown; a stored number that is neither 1 nor -1 is
  /// logged and reads Unknown, so the user is asked again.
  [[nodiscard]] static ConsentStatus Status();
  /// Saves Consented or Rejected; Unknown is not written.
  static void SetStatus(ConsentStatus status);

  /// True while the consent SDK's status is unknown or required (neither obtained nor not
  /// required); logs the status. With no consent SDK the status counts as unknown.
  [[nodiscard]] static bool IsConsentRequired();

  /// Runs the consent flow: the SDK updates its consent information (under-age tag false), then
  /// loads and shows its form if required. The task completes with true when the SDK's status is
  /// then obtained or not required, false otherwise; it fails with a ConsentException when the SDK
  /// reports an error in either step, and with a plain failure when no SDK is there.
  [[nodiscard]] static std::shared_ptr<ConsentTask> RequestConsent();

  /// "QorvaneConsentProvider", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
};

}  // namespace airport
