#include "economy/records/RemoteTunables.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace airport::RemoteTunables {

std::int32_t SaneInt(const RemoteInt& variable, std::int32_t lo, std::int32_t hi) {
  const std::int32_t value = variable.Value();
  if (value >= lo && value <= hi) return value;
  const std::int32_t clamped = value < lo ? lo : hi;
  engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() + "\" = " + std::to_string(value) +
                            " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                            std::to_string(clamped));
  return clamped;
}

float SaneFloat(const RemoteFloat& variable, float lo, float hi) {
  float value = variable.Value();
  if (!std::isfinite(value)) {
    engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() +
                              "\" is not a finite number; using its default");
    value = std::isfinite(variable.Default()) ? variable.Default() : lo;
  }
  if (value >= lo && value <= hi) return value;
  const float clamped = value < lo ? lo : hi;
  engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() + "\" = " + std::to_string(value) +
                            " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                            std::to_string(clamped));
  return clamped;
}

}  // namespace airport::RemoteTunables
