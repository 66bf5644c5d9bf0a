/*
 * Formats a number by splitting off its sign, then either grouping the digits or scaling by a
 * unit; both public widths share Format() and differ only in whether "T" is allowed.
 */
#include "foundation/helpers/KiloFormatter.h"

namespace airport::KiloFormatter {
namespace {

std::string Grouped(std::uint64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever a multiple of three digits remains: in 1234 that is before the 2,
    // giving 1.234.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

// `magnitude` >= 10000; `withTera` allows the 64-bit unit.
std::string Short(std::uint64_t magnitude, bool withTera) {
  std::uint64_t divisor = 1000;
  const char* suffix = "K";
  if (magnitude >= 1000000000000ULL && withTera) {
    divisor = 1000000000000ULL;
    suffix = "T";
  } else if (magnitude >= 1000000000ULL) {
    divisor = 1000000000ULL;
    suffix = "B";
  } else if (magnitude >= 1000000ULL) {
    divisor = 1000000ULL;
    suffix = "M";
  }
  // Counting in tenths of the unit keeps this in integers: 12345 / 100 is 123, so 12.3K.
  const std::uint64_t tenths = magnitude / (divisor / 10);  // toward zero: 999999 is 999.9K
  std::string out = std::to_string(tenths / 10);
  // A zero decimal is left out: 10000 gives 100 tenths and reads 10K.
  if (tenths % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
  }
  return out + suffix;
}

// The magnitude is taken unsigned, so the most negative value of each width is formatted too.
std::string Format(std::int64_t num, bool withTera) {
  const bool negative = num < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(num + 1)) + 1 : static_cast<std::uint64_t>(num);
  // The switch falls between 9999, shown as 9.999, and 10000, shown as 10K.
  std::string text = magnitude <= 9999 ? Grouped(magnitude) : Short(magnitude, withTera);
  return negative ? "-" + text : text;
}

}  // namespace

// The largest 32-bit magnitudes reach only 2.1B, so "T" is never needed here.
std::string KiloFormat(std::int32_t num) { return Format(num, false); }
std::string KiloFormat(std::int64_t num) { return Format(num, true); }

}  // namespace airport::KiloFormatter
