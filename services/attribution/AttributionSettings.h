// The attribution SDK's developer key, read from configuration rather than written into code.
#pragma once

#include <functional>
#include <string>

#include "engine/core/EngineSystem.h"

namespace airport {

/// What the attribution connector starts the SDK with.
struct AttributionSettings {
  /// The SDK's developer key: 22 letters and digits. Never logged or shown.
  std::string devKey;

  /// True for 22 ASCII letters and digits.
  [[nodiscard]] bool HasWellFormedKey() const;
};

/// The environment variable that holds the developer key.
inline constexpr const char* kAttributionDevKeyVariable = "AIRPORT_ATTRIBUTION_DEV_KEY";

/// Reads the settings from the environment (`getEnv` null: the process environment).
[[nodiscard]] AttributionSettings LoadAttributionSettings(const std::function<const char*(const char*)>& getEnv = {});

/// Hands the settings to the attribution connector of a world (`world.AddSystem<AttributionSettingsSystem>(s)`);
/// without it the connector reads the environment when it starts.
class AttributionSettingsSystem final : public engine::EngineSystem {
 public:
  explicit AttributionSettingsSystem(AttributionSettings settings) : settings_(std::move(settings)) {}
  [[nodiscard]] const AttributionSettings& Settings() const { return settings_; }

 private:
  AttributionSettings settings_;
};

}  // namespace airport
