// The analytics services the hub can register a connector for.
#pragma once

#include <cstdint>

namespace airport {

enum class SupportedAnalyticsTools : std::int32_t { UmbrinAnalytics = 0 };

}  // namespace airport
