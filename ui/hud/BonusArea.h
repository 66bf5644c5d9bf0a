// One bonus area of the reward multiplier gauge: its span, its kind and the multiplier it gives.
#pragma once

#include <cstdint>

namespace airport {

enum class BonusType : std::int32_t { PointsBonus = 0, BallReward = 1 };

/// A span of the gauge's bar. Start and End are the bar's angle marks, Start the larger one.
struct BonusArea {
  float BonusAreaStart = 0;
  float BonusAreaEnd = 0;
  ::airport::BonusType BonusType = ::airport::BonusType::PointsBonus;
  /// The multiplier the area gives.
  float RewardAmount = 1.0f;

  /// End <= angle <= Start. The gauge itself picks its area by the arrow's place among the
  /// borders, not by angle.
  [[nodiscard]] bool IsArrowInArea(float currentAngle) const {
    return BonusAreaEnd <= currentAngle && currentAngle <= BonusAreaStart;
  }
};

}  // namespace airport
