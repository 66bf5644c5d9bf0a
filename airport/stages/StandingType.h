// Whether a stand seats its passenger or lets it stand.
#pragma once

#include <cstdint>

namespace airport {

enum class StandingType : std::int32_t { Sitting = 0, Standing = 1 };

}  // namespace airport
