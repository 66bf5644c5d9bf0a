/*
 * Reads a remote variable and returns a number the caller can compute with, logging a warning
 * whenever the value had to be replaced. Both functions pass a value inside the range through
 * untouched and expect lo <= hi. The float version first swaps a non-finite value for a finite
 * one, then applies the same range check.
 */
#include "economy/records/RemoteTunables.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/RemoteValueText.h"

namespace airport::RemoteTunables {

std::int32_t SaneInt(const RemoteInt& variable, std::int32_t lo, std::int32_t hi) {
  const std::int32_t value = variable.Value();
  if (value >= lo && value <= hi) return value;
  // The value already failed the range test, so one that is not below lo must be above hi.
  const std::int32_t clamped = value < lo ? lo : hi;
  engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() + "\" = " + std::to_string(value) +
                            " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                            std::to_string(clamped));
  return clamped;
}

float SaneFloat(const RemoteFloat& variable, float lo, float hi) {
  float value = variable.Value();
  if (!std::isfinite(value)) {
    // The server's text as it came ("1e308" reads as no number): what a developer looks for.
    const std::string sent = QorGm::RemoteSettings().GetString(variable.RemoteKey(), variable.ToString());
    // The default may itself be NaN or infinite, in which case lo stands in, so the value is
    // finite from here on.
    value = std::isfinite(variable.Default()) ? variable.Default() : lo;
    engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() + "\" = \"" + sent +
                              "\" is not a finite number; using its default " + RemoteValueText::FormatFloat(value));
  }
  // A substituted default is checked here as well; one outside the range is clamped and logs a
  // second warning.
  if (value >= lo && value <= hi) return value;
  const float clamped = value < lo ? lo : hi;
  engine::Debug::LogWarning("Remote tunable \"" + variable.RemoteKey() + "\" = " + RemoteValueText::FormatFloat(value) +
                            " is outside " + RemoteValueText::FormatFloat(lo) + ".." +
                            RemoteValueText::FormatFloat(hi) + "; using " + RemoteValueText::FormatFloat(clamped));
  return clamped;
}

}  // namespace airport::RemoteTunables
