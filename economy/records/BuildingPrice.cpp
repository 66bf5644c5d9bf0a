/*
 * Turns remote tunables into a building's ticket price. RemotePriceRule picks a kind's base,
 * increment and growth formula, EconomyModifierOf gives the airport's multiplier, and
 * ComputeBuildingCost combines both with the building's order number. Tunables are clamped as they
 * are read, yet the result is clamped again because a power can still overflow.
 */
#include "economy/records/BuildingPrice.h"

#include <cmath>

#include "airport/game/AirportZone.h"
#include "economy/records/RemoteTunables.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/GameConfig.h"

namespace airport {
namespace {

PriceRule Rule(const RemoteInt& base, const RemoteFloat& increment, PriceFormula formula) {
  PriceRule rule;
  // A float holds whole numbers exactly up to 16,777,216; a larger base may shift slightly, as
  // 16,777,217 becomes 16,777,216.
  rule.base = static_cast<float>(RemoteTunables::SaneInt(base, 0, kMaxBaseCost));
  rule.increment = RemoteTunables::SaneFloat(increment, 0.0f, kMaxIncrement);
  rule.formula = formula;
  return rule;
}

}  // namespace

std::optional<PriceRule> RemotePriceRule(BuildingType type) {
  using F = PriceFormula;
  switch (type) {
    case BuildingType::CheckInBuilding:
      return Rule(GameConfig::CheckinBaseCost(), GameConfig::CheckinIncrement(), F::PowIncrement);
    case BuildingType::SecurityBuilding:
      return Rule(GameConfig::SecurityBaseCost(), GameConfig::SecurityIncrement(), F::PowIncrement);
    case BuildingType::LandingGateBuilding:
      return Rule(GameConfig::GateBaseCost(), GameConfig::GateIncrement(), F::StandardIncrement);
    case BuildingType::WaitingAreaBuilding:
      return Rule(GameConfig::WaitingAreaBaseCost(), GameConfig::WaitingAreaIncrement(), F::StandardIncrement);
    case BuildingType::Table:
      return Rule(GameConfig::TableBaseCost(), GameConfig::TableIncrement(), F::MultiplyBaseIncrement);
    case BuildingType::Shuttle:
      return Rule(GameConfig::ShuttleBaseCost(), GameConfig::ShuttleIncrement(), F::MultiplyBaseIncrement);
    case BuildingType::FreeShop:
      return Rule(GameConfig::FreeShopBaseCost(), GameConfig::FreeShopIncrement(), F::MultiplyBaseIncrement);
    case BuildingType::ClothingStore:
      return Rule(GameConfig::ClothingStoreBaseCost(), GameConfig::ClothingStoreIncrement(), F::MultiplyBaseIncrement);
    default: return std::nullopt;
  }
}

float EconomyModifierOf(std::int32_t lastOccupiedAirport) {
  const std::optional<AirportZone> zone = ZoneOfLastOccupiedAirport(lastOccupiedAirport);
  if (!zone) return 1.0f;
  const RemoteFloat* modifier = nullptr;
  switch (*zone) {
    case AirportZone::Zone1: modifier = &GameConfig::FirstAirportEconomyModifier(); break;
    case AirportZone::Zone2: modifier = &GameConfig::SecondAirportEconomyModifier(); break;
    case AirportZone::Zone3: modifier = &GameConfig::ThirdAirportEconomyModifier(); break;
    case AirportZone::Zone4: modifier = &GameConfig::FourthAirportEconomyModifier(); break;
  }
  // A zone value matching no case leaves the pointer null and gets the same neutral modifier as an
  // unknown airport number.
  if (modifier == nullptr) return 1.0f;
  return RemoteTunables::SaneFloat(*modifier, kMinEconomyModifier, kMaxEconomyModifier);
}

std::int32_t ComputeBuildingCost(const PriceRule& rule, float m, std::int32_t n) {
  const float b = rule.base;
  const float i = rule.increment;
  // The first building (n = 1) has zero steps, so it costs m × B, or plain B under
  // StandardIncrement.
  const float steps = static_cast<float>(n - 1);
  float cost = 0;
  switch (rule.formula) {
    // With B = 100, m = 2 and n = 3: I = 1.5 gives 2 × (100 × 2.25) = 450 here, I = 50 gives 100 +
    // 2 × 100 = 300 in the next case, and I = 0.5 gives 2 × (100 + 100) = 400 in the last.
    case PriceFormula::PowIncrement: cost = m * (b * ::powf(i, steps)); break;
    case PriceFormula::StandardIncrement: cost = b + m * (i * steps); break;
    case PriceFormula::MultiplyBaseIncrement: cost = m * (b + b * i * steps); break;
  }
  const double rounded = MathHelper::RoundHalfToEven(static_cast<double>(cost));
  // NaN needs its own test because comparisons with it are false. Base 0 with increment 1,000,000
  // at n = 8 makes it: the power overflows to infinity, and 0 × infinity is NaN, so the price is
  // 1.
  if (std::isnan(rounded) || rounded <= static_cast<double>(kMinBuildingCost)) return kMinBuildingCost;
  // Infinity stops here too; casting a value beyond the int32 range would be undefined.
  if (rounded >= static_cast<double>(kMaxBuildingCost)) return kMaxBuildingCost;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace airport
