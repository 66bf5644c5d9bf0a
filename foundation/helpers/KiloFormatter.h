// The one short number format of money and counts: 1.234, 12.3K, 1M, 2.1B, 1T.
#pragma once

#include <cstdint>
#include <string>

namespace airport::KiloFormatter {

/// From -9999 to 9999 the full number with "." grouping thousands (1.234, -1.234, 950); from 10000
/// up cut toward zero to one decimal with "K", "M" or "B" (12.3K, 999.9K, 1M, 2.1B); at -10000 and
/// below "-" and the text of the magnitude. The same text on every device; never fails.
[[nodiscard]] std::string KiloFormat(std::int32_t num);
/// As the 32-bit form, with "B" up to 999999999999 and "T" from 10^12 (1T, 1000T).
[[nodiscard]] std::string KiloFormat(std::int64_t num);

}  // namespace airport::KiloFormatter
