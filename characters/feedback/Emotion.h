// The emotions a character shows, how an emoji may move, and the emoji templates' own kinds.
#pragma once

#include <cstdint>

namespace airport {

enum class Emotion : std::int32_t { Angry = 0, Happy = 1, Sleepy = 2, Bored = 3 };
enum class EmotionAnimationType : std::int32_t { MoveUpDown = 0, None = 1 };
enum class EmojiType : std::int32_t { Angry = 0, Bored = 1, Happy = 2, Sleepy = 3 };

}  // namespace airport
