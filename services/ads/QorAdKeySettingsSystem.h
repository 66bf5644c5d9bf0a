// The mediation app keys handed to the ads wrapper from the app's configuration instead of the scene.
#pragma once

#include <utility>

#include "engine/core/EngineSystem.h"
#include "services/ads/AdKeySettings.h"

namespace airport {

/// When a world holds it (`world.AddSystem<QorAdKeySettingsSystem>(keys)`, added by the app from
/// its configuration before the ads start), the ads wrapper chooses its app key from these keys
/// and not from its scene data. The keys are never logged.
class QorAdKeySettingsSystem final : public engine::EngineSystem {
 public:
  explicit QorAdKeySettingsSystem(AdUnitKeys keys) : keys_(std::move(keys)) {}
  [[nodiscard]] const AdUnitKeys& Keys() const { return keys_; }

 private:
  AdUnitKeys keys_;
};

}  // namespace airport
