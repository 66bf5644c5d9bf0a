// The short number format, for both widths, on its edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/helpers/KiloFormatter.h"

namespace airport {
namespace {

using KiloFormatter::KiloFormat;

// Rows of numbers and expected short texts are run through KiloFormat in both integer widths. A
// row stores its number as 64 bits so one row type serves both tables. The rows sit where the text
// changes form: 950 stays plain, 9999 becomes 9.999 with a point after the thousands, and from
// 10000 on a suffix follows one decimal that is cut, not rounded.
struct KiloCase {
  std::int64_t num;
  const char* text;
};

TEST(KiloFormatterTest, ThirtyTwoBitTable) {
  const std::vector<KiloCase> cases = {
      {0, "0"},
      {950, "950"},
      {1234, "1.234"},
      {-1234, "-1.234"},
      {-9999, "-9.999"},
      {9999, "9.999"},
      {10000, "10K"},
      {-10000, "-10K"},
      {-12345, "-12.3K"},
      {12345, "12.3K"},
      {999999, "999.9K"},  // cut, never rounded up
      {1000000, "1M"},
      {1234567, "1.2M"},
      {1999999, "1.9M"},
      {999999999, "999.9M"},
      {1000000000, "1B"},
      {std::numeric_limits<std::int32_t>::max(), "2.1B"},
      {std::numeric_limits<std::int32_t>::min(), "-2.1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    // The cast selects the 32-bit argument type, so rows of this table must fit it. The lowest
    // value has no positive counterpart in 32 bits and still has to give -2.1B.
    EXPECT_EQ(KiloFormat(static_cast<std::int32_t>(c.num)), c.text);
  }
}

// T is the largest unit, so bigger numbers grow in front of it: ten to the fifteenth is 1000T.
TEST(KiloFormatterTest, SixtyFourBitTable) {
  const std::vector<KiloCase> cases = {
      {9999, "9.999"},
      {10000, "10K"},
      {999999, "999.9K"},
      {2147483647, "2.1B"},
      {999999999999, "999.9B"},
      {1000000000000, "1T"},
      {1250000000000, "1.2T"},
      {-1000000000000, "-1T"},
      {1000000000000000, "1000T"},
      {std::numeric_limits<std::int64_t>::max(), "9223372T"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(KiloFormat(c.num), c.text);
  }
}

TEST(KiloFormatterTest, ThirtyTwoBitHasNoTeraButSixtyFourBitKeepsBillionsBelowIt) {
  EXPECT_EQ(KiloFormat(std::int64_t{1000000000}), "1B");
  EXPECT_EQ(KiloFormat(std::int32_t{1000000000}), "1B");
}

}  // namespace
}  // namespace airport
