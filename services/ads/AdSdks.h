// The outside ads and consent SDKs as the ads layer reaches them through the running world.
#pragma once

namespace engine {
class AdsMediationSdk;
class ConsentSdk;
}  // namespace engine

namespace airport::AdSdks {

/// The running world's ads mediation SDK (its simulated SDKs, added when the world has none);
/// null when no world runs.
[[nodiscard]] engine::AdsMediationSdk* Mediation();
/// The running world's consent-management SDK, found the same way.
[[nodiscard]] engine::ConsentSdk* Consent();

}  // namespace airport::AdSdks
