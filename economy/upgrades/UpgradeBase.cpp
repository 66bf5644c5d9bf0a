/*
 * Prices an upgrade track, keeps its copy of the airport's record in step with the saved one, and
 * raises its level. Start loads the copy, the setters save it as a whole through UpgradeManager,
 * and saved records come back through OnUpgrade. A purchase on an UpgradeTrack stores the value
 * first and the level second, then raises the static event.
 */
#include "economy/upgrades/UpgradeBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "airport/game/EnvironmentController.h"
#include "economy/records/RemoteTunables.h"
#include "economy/upgrades/UpgradeManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/BoundRandomizer.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {
namespace {

constexpr std::int32_t kMaxIncrement = 100000;
constexpr float kLoadDelay = 1.0f;
/// A saved level beyond this is treated as the top: no track has more levels.
constexpr std::int32_t kMaxFormulaSteps = 10000;

// Saturates at 0 and at the largest 32-bit integer, so a huge price cannot wrap round to a
// negative one.
std::int32_t ToPrice(std::int64_t price) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The pending load call is not copied; a copy schedules its own in Start if it needs one.
UpgradeBase::UpgradeBase(const UpgradeBase& other)
    : engine::Component(other),
      upgradePercent(other.upgradePercent),
      maxLevel(other.maxLevel),
      initialValue(other.initialValue),
      _upgradeType(other._upgradeType),
      priceModifier(other.priceModifier),
      airportUpgradeData(other.airportUpgradeData) {}

std::int32_t UpgradeBase::CalculateCost(std::int32_t level, std::int32_t modifier) {
  const std::int64_t increment = RemoteTunables::SaneInt(GameConfig::UpgradeIncrementValue(), 0, kMaxIncrement);
  // Level 1 and anything below add nothing. With a modifier of 200 and an increment of 50, level 4
  // costs 200 + 50 x 3 = 350, worked out in 64 bits before the clamp.
  const std::int64_t steps = std::max<std::int64_t>(0, static_cast<std::int64_t>(level) - 1);
  return ToPrice(static_cast<std::int64_t>(modifier) + increment * steps);
}

std::int32_t UpgradeBase::CalculateHalfCost(std::int32_t level, std::int32_t modifier) {
  const std::int64_t percent = RemoteTunables::SaneInt(GameConfig::DiscountPercentage(), 0, 100);
  // Multiplying before dividing loses only the last fraction: 350 at 33 percent is 11550 / 100 =
  // 115. The result is half the cost only when the percentage is 50.
  const std::int32_t half = ToPrice(static_cast<std::int64_t>(CalculateCost(level, modifier)) * percent / 100);
  engine::Debug::Log("half cost - " + std::to_string(half));
  return half;
}

std::int32_t UpgradeBase::GetCost() const { return CalculateCost(Level(), priceModifier); }
std::int32_t UpgradeBase::GetHalfCost() const { return CalculateHalfCost(Level(), priceModifier); }
std::int32_t UpgradeBase::GetCost(std::int32_t level) const { return CalculateCost(level, priceModifier); }

float UpgradeBase::Upgrade() {
  // Comes before the event, so subscribers already read the new level.
  SetLevel(Level() + 1);
  engine::Debug::Log("Upgrade value is =" + std::to_string(Value()));
  UpgradePropagation.Raise();
  return Value();
}

void UpgradeBase::StoreAirportUpgradeInfo() {
  const EnvironmentController* environment = EnvironmentController::Instance();
  const std::string airportId = environment != nullptr ? environment->ID() : std::string();
  if (airportId.empty()) {
    engine::Debug::LogError("Upgrade data not found!");
    airportUpgradeData = AirportUpgradeData::InitAirportData({});
    return;
  }
  // A hit has filled the copy through the second argument; a miss falls through to creating the
  // record.
  if (UpgradeManager::FindAirportRecord(airportId, airportUpgradeData)) return;
  engine::Debug::LogError("Upgrade data not found!");
  airportUpgradeData = UpgradeManager::EnsureAirportRecord(airportId);
}

void UpgradeBase::OnUpgrade(const AirportUpgradeData& record) {
  // Only this airport's record: another airport's levels never leak into this level's tracks.
  if (record.airportId == airportUpgradeData.airportId) airportUpgradeData = record;
}

void UpgradeBase::Start() {
  // A record of any airport is enough to load at once; if only this airport's is missing, the load
  // creates it.
  if (PlayerData::Instance().AirportUpgradeData()->Count() > 0) {
    StoreAirportUpgradeInfo();
    return;
  }
  engine::Handle<UpgradeBase> self(this);
  _loadCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kLoadDelay, [self] {
    if (UpgradeBase* track = self.Get()) track->StoreAirportUpgradeInfo();
  });
}

void UpgradeBase::OnEnable() { UpgradeManager::UpgradePropagation.Add(*this, &UpgradeBase::OnUpgrade); }

void UpgradeBase::OnDisable() { UpgradeManager::UpgradePropagation.Remove(*this, &UpgradeBase::OnUpgrade); }

// Drops a delayed load that is still pending when the track goes.
void UpgradeBase::OnDestroy() { _loadCall.Kill(false); }

void UpgradeBase::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "upgradePercent", upgradePercent);
  engine::Field(v, "maxLevel", maxLevel);
  engine::Field(v, "initialValue", initialValue);
  engine::Field(v, "_upgradeType", _upgradeType);
}

float UpgradeTrack::Upgrade() {
  // Must precede the level step: at level 1 Value() reads initialValue, but above it the saved
  // field, which would not be set yet. With initialValue 10 and a factor of 0.9, 9 is stored, then
  // level 2 reads that 9.
  SetValue(NextValue(Value()));
  return UpgradeBase::Upgrade();
}

float UpgradeTrack::FormulaValue(std::int32_t level) const {
  float value = initialValue;
  // The level may exceed the track's top: level 5 with maxLevel 3 takes min(4, 2, 10000) = 2
  // steps. Level 1 takes none and yields initialValue.
  const std::int32_t steps = std::min({level - 1, std::max(maxLevel - 1, 0), kMaxFormulaSteps});
  for (std::int32_t i = 0; i < steps; ++i) value = NextValue(value);
  return value;
}

std::int32_t UpgradeTrack::Level() const { return std::max(airportUpgradeData.*levelField_, 1); }

void UpgradeTrack::SetLevel(std::int32_t level) {
  // The save covers the whole record, including other tracks' fields, so the copy has to be
  // current; a stale one would write old levels back.
  airportUpgradeData.*levelField_ = level;
  UpgradeManager::UpdateUpgradeData(airportUpgradeData);
}

float UpgradeTrack::Value() const {
  const std::int32_t level = Level();
  if (level <= 1) return initialValue;
  const float saved = airportUpgradeData.*valueField_;
  // NaN, infinity, zero and negative values fall through to the formula; the recomputed value is
  // returned but not saved here.
  if (std::isfinite(saved) && saved > 0) return saved;
  return FormulaValue(level);
}

void UpgradeTrack::SetValue(float value) {
  airportUpgradeData.*valueField_ = value;
  UpgradeManager::UpdateUpgradeData(airportUpgradeData);
}

float StaminaUpgrade::GetUpgradeValue() {
  const float value = Value();
  // At level 1 both bounds would be initialValue, so there is nothing to draw. Above it, two calls
  // can return different values.
  if (Level() <= 1) return initialValue;
  return BoundRandomizer::GetUpperBoundRandom(initialValue, value);
}

}  // namespace airport
