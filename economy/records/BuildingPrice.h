// Prices of the buyable building kinds from the remote tunables and the airport's economy modifier.
#pragma once

#include <cstdint>
#include <optional>

#include "airport/buildings/BuildingType.h"

namespace airport {

/// How a kind's price grows with its order n among buildings of the kind (all in single precision).
enum class PriceFormula {
  PowIncrement,           ///< m × (B × I^(n−1))
  StandardIncrement,      ///< B + m × (I × (n−1)): the modifier scales only the increment
  MultiplyBaseIncrement,  ///< m × (B + B × I × (n−1))
};

/// A kind's base cost B, increment I and formula, as the remote tunables give them now.
struct PriceRule {
  float base = 0;
  float increment = 0;
  PriceFormula formula = PriceFormula::PowIncrement;
};

/// Sane ranges of the price tunables; a remote value outside is clamped, NaN and infinities give
/// the default.
inline constexpr std::int32_t kMaxBaseCost = 100'000'000;
inline constexpr float kMaxIncrement = 1'000'000.0f;
inline constexpr float kMinEconomyModifier = 0.01f;
inline constexpr float kMaxEconomyModifier = 1000.0f;
/// A computed price is held to 1..kMaxBuildingCost (an overflow gives the most, NaN the least):
/// no remote value makes a priced building free.
inline constexpr std::int32_t kMinBuildingCost = 1;
inline constexpr std::int32_t kMaxBuildingCost = 1'000'000'000;

/// The rule of the eight priced kinds (check-in, security, gate, waiting area, table, shuttle,
/// free shop, clothing store); none for a kind that keeps its level-content price.
[[nodiscard]] std::optional<PriceRule> RemotePriceRule(BuildingType type);
/// The economy modifier of the airport `PlayerData.LastOccupiedAirport` names: 0 counts as the
/// first airport; a number naming no airport gives 1.
[[nodiscard]] float EconomyModifierOf(std::int32_t lastOccupiedAirport);
/// The rule applied to order `n` with modifier `m`, computed in single precision, then widened
/// and rounded half to even; held to kMinBuildingCost..kMaxBuildingCost.
[[nodiscard]] std::int32_t ComputeBuildingCost(const PriceRule& rule, float m, std::int32_t n);

}  // namespace airport
