// What a play-time reward gives.
#pragma once

namespace airport {

enum class PlayTimeRewardType : int { None = 0, Skin = 1 };

}  // namespace airport
