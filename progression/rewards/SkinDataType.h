// The two kinds of skin: a colour of the body, or an outfit.
#pragma once

namespace airport {

enum class SkinDataType : int { Color = 0, Outfit = 1 };

}  // namespace airport
