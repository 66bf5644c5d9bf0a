// Reading the attribution SDK's developer key.
#include "services/attribution/AttributionSettings.h"

#include <cstdlib>

namespace airport {

// Loads the developer key exactly as the configuration holds it and leaves judging its shape to a
// separate check, so a missing key is simply empty text and a caller has to ask for the check
// itself.
bool AttributionSettings::HasWellFormedKey() const {
  if (devKey.size() != 22) return false;
  for (char c : devKey) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!ok) return false;
  }
  return true;
}

AttributionSettings LoadAttributionSettings(const std::function<const char*(const char*)>& getEnv) {
  AttributionSettings settings;
  // An empty function object tests false, which selects the process environment.
  const char* value = getEnv ? getEnv(kAttributionDevKeyVariable) : std::getenv(kAttributionDevKeyVariable);
  if (value != nullptr) settings.devKey = value;
  return settings;
}

}  // namespace airport
