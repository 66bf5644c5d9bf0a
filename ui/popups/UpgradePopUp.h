// The hire and upgrade popups of the upgrade zones: the calls the staff popup's buttons make, which
// a scripted player makes the same way.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/upgrades/UpgradeType.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace airport {

class UpgradeBase;

namespace UpgradePopUp {

/// The upgrade popup showing now; null when another popup or none shows.
[[nodiscard]] std::shared_ptr<UpgradePopUpParams> Active();
/// The price of the next hire of the popup's role (pilots: by the airport's pilot capacity).
[[nodiscard]] std::int32_t HirePrice(const UpgradePopUpParams& params);
/// The hire button is on: a building (or, for pilots, an opened gate) takes one and the balance
/// covers the price.
[[nodiscard]] bool CanHire(const UpgradePopUpParams& params);
/// Hires one member of the role at the popup's price (the discounted one with `usedDiscount`).
bool Hire(const UpgradePopUpParams& params, bool usedDiscount = false, bool isRewarded = false);
/// Buys the next level of the track of `type`; on success reports "Upgrade" with "UpgradeType".
UpgradeBase* Upgrade(const UpgradePopUpParams& params, UpgradeType type, bool usedDiscount = false,
                     bool isRewarded = false);

}  // namespace UpgradePopUp

}  // namespace airport
