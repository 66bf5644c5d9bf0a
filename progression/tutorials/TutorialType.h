// The kinds of hand animation the hand tutorials play.
#pragma once

#include <cstdint>

namespace airport {

enum class TutorialType : std::int32_t { Tap = 0, Drag = 1, Hold = 2, Claim = 3 };

}  // namespace airport
