// The upgrade tracks of a staffed building kind.
#pragma once

#include <cstdint>

namespace airport {

enum class UpgradeType : std::int32_t { WorkerSpeed = 0, Stamina = 1, None = 2 };

}  // namespace airport
