// One upgrade track of a staffed building kind: its level and value in the airport's saved record,
// the price of its next level and the step that raises it.
#pragma once

#include <cstdint>

#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"
#include "playerdata/records/AirportUpgradeData.h"

namespace airport {

/// A track keeps its own copy of the loaded airport's `AirportUpgradeData`: it loads it when it
/// starts (1 s of real time later when no record exists yet, so that UpgradeManager has made the
/// records first), every setter writes the whole copy back through UpgradeManager::UpdateUpgradeData,
/// and while enabled it takes every newer copy of the same airport's record that is saved.
///
/// The level is the saved level (a saved level below 1 reads as 1); the value is `initialValue`
/// at level 1 and the saved value above it (a saved value that is not a positive finite number
/// reads as the track's formula value for the level). Prices are whole tickets.
class UpgradeBase : public engine::Component {
 public:
  /// Raised after any track rose a level.
  static inline engine::StaticEvent<> UpgradePropagation;
  static void ResetStatics() { UpgradePropagation.Clear(); }

  /// The price of the next level (at the current level).
  [[nodiscard]] virtual std::int32_t GetCost() const;
  /// The discounted price of the next level.
  [[nodiscard]] virtual std::int32_t GetHalfCost() const;
  [[nodiscard]] virtual std::int32_t GetCost(std::int32_t level) const;
  /// The value consumers use: seconds per passenger (worker speed), seconds of work (stamina).
  [[nodiscard]] virtual float GetUpgradeValue() { return Value(); }
  /// Raises the level by one (saving the record) and returns the value. A concrete track first
  /// stores its new value and then calls this.
  virtual float Upgrade();

  [[nodiscard]] std::int32_t GetUpgradeLevel() const { return Level(); }
  [[nodiscard]] std::int32_t GetMaxUpgradeLevel() const { return maxLevel; }
  [[nodiscard]] UpgradeType GetUpgradeType() const { return _upgradeType; }
  [[nodiscard]] float UpgradePercent() const { return upgradePercent; }
  /// This track's copy of the loaded airport's record.
  [[nodiscard]] const AirportUpgradeData& GetAirportUpgradeData() const { return airportUpgradeData; }

  /// Loads the copy: the first record whose id is the level's airport. An airport without a
  /// record gets a fresh one (logged as "Upgrade data not found!").
  void StoreAirportUpgradeInfo();
  /// A record was saved: the copy becomes it when it is this airport's.
  void OnUpgrade(const AirportUpgradeData& record);

  /// 200 + `GameConfig.UpgradeIncrementValue` x (level - 1); the increment held to 0..100000 and
  /// the price to the integer range.
  [[nodiscard]] static std::int32_t CalculateCost(std::int32_t level, std::int32_t priceModifier = 200);
  /// CalculateCost(level) x `GameConfig.DiscountPercentage` / 100 on integers (truncating); the
  /// percentage held to 0..100.
  [[nodiscard]] static std::int32_t CalculateHalfCost(std::int32_t level, std::int32_t priceModifier = 200);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// Level content: not read by the game logic.
  float upgradePercent = 0;
  /// Highest level of the track.
  std::int32_t maxLevel = 1;
  /// The value at level 1.
  float initialValue = 0;
  UpgradeType _upgradeType = UpgradeType::None;
  /// Base price of the track (not level content).
  std::int32_t priceModifier = 200;

 protected:
  UpgradeBase() = default;
  UpgradeBase(const UpgradeBase& other);

  [[nodiscard]] virtual std::int32_t Level() const = 0;
  virtual void SetLevel(std::int32_t level) = 0;
  [[nodiscard]] virtual float Value() const = 0;
  virtual void SetValue(float value) = 0;

  AirportUpgradeData airportUpgradeData;

 private:
  engine::Tween _loadCall;

  ENGINE_STATIC_RESET(UpgradeBase, ResetStatics);
};

/// A track whose level and value are one pair of fields of the record, and whose value moves by
/// a formula at each purchase.
class UpgradeTrack : public UpgradeBase {
 public:
  using LevelField = std::int32_t AirportUpgradeData::*;
  using ValueField = float AirportUpgradeData::*;

  /// Stores the formula's next value, then raises the level.
  float Upgrade() override;
  /// The value after one purchase from `value`.
  [[nodiscard]] virtual float NextValue(float value) const = 0;
  /// The formula's value at `level` (from `initialValue`; at most `maxLevel` steps).
  [[nodiscard]] float FormulaValue(std::int32_t level) const;

 protected:
  UpgradeTrack(LevelField level, ValueField value) : levelField_(level), valueField_(value) {}

  [[nodiscard]] std::int32_t Level() const override;
  void SetLevel(std::int32_t level) override;
  [[nodiscard]] float Value() const override;
  void SetValue(float value) override;

 private:
  LevelField levelField_;
  ValueField valueField_;
};

/// Worker speed: seconds per passenger (pilots: seconds of a flight); each purchase multiplies it
/// by the track's factor (0.9; pilots 0.95).
class WorkSpeedUpgrade : public UpgradeTrack {
 public:
  [[nodiscard]] float NextValue(float value) const override { return value * factor_; }

 protected:
  WorkSpeedUpgrade(LevelField level, ValueField value, float factor) : UpgradeTrack(level, value), factor_(factor) {}

 private:
  float factor_;
};

/// Stamina: seconds of work; each purchase makes it value x 1.001 + 60. Staff read a fresh draw
/// from its upper half, between (initialValue + value) / 2 and value.
class StaminaUpgrade : public UpgradeTrack {
 public:
  [[nodiscard]] float NextValue(float value) const override { return value * 1.001f + 60.0f; }
  [[nodiscard]] float GetUpgradeValue() override;

 protected:
  StaminaUpgrade(LevelField level, ValueField value) : UpgradeTrack(level, value) {}
};

}  // namespace airport
