// Which priority a flight's drop-off choice favours.
#pragma once

namespace airport {

enum class InitializePreset : int { AllRandom = 0, HighPriority = 1, LowPriority = 2 };

}  // namespace airport
