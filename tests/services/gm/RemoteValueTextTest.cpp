// Text forms and parses of remote values: one culture, strict integers, finite floats, word booleans.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/gm/RemoteValueText.h"

namespace airport {
namespace {

using namespace RemoteValueText;

// Reads numbers by their text, the mode the 1e5 case below depends on. The result is dereferenced
// without a check, so a case must be valid JSON.
engine::JsonValue Parse(std::string_view text) {
  return *engine::ParseJson(text, engine::JsonParseDef{engine::JsonNumbers::ByText});
}

// Keeps an empty text apart from no text: "" gives an empty string, while null gives nullopt.
// Arrays and objects come back as compact JSON.
TEST(RemoteValueText, TextOfEachJsonKind) {
  struct Case {
    const char* json;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"12", "12"},
      {"-7", "-7"},
      {"2.5", "2.5"},
      {"3.0", "3"},
      {"0.1", "0.1"},
      {"1e5", "0"},  // the reader takes a number without '.' as an integer: 1e5 is none
      {"1.5e20", "1.5E+20"},
      {"0.00001", "1E-05"},
      {"true", "True"},
      {"false", "False"},
      {"\"true\"", "true"},
      {"\"\"", ""},
      {"null", std::nullopt},
      {"[1,2]", "[1,2]"},
      {"{\"a\":1}", "{\"a\":1}"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(Parse(c.json)), c.text) << c.json;
}

// The limits are tested on both sides: 2147483647 is accepted and 2147483648, one more, is not.
// The last case is too large even for 64 bits, so a wider intermediate type must not wrap it into
// range.
TEST(RemoteValueText, ParseIntAcceptsOnlyPlainDecimalsInRange) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Outer spaces and a leading plus are allowed; group commas, fractions, hex prefixes and
  // trailing letters make the whole text no number.
  const Case cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"+5", 5},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"2147483648", {}},
      {"2.5", {}},
      {"1,000", {}},
      {"", {}},
      {"-", {}},
      {"0x10", {}},
      {"12a", {}},
      {"True", {}},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(RemoteValueText, ParseFloatIsCultureFreeAndFinite) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Commas are skipped wherever they stand, so "1,000.5" is 1000.5 and "2,5" is 25, not 2.5. Too
  // small and too large differ: 1e-50 underflows to 0, while 1e50 exceeds the float range and
  // gives no value.
  const Case cases[] = {
      {"3", 3.0f},     {"2.5", 2.5f},   {" -1.25 ", -1.25f}, {".5", 0.5f}, {"5.", 5.0f},     {"1,000.5", 1000.5f},
      {"1E+07", 1e7f}, {"1e-50", 0.0f}, {"1e50", {}},        {"NaN", {}},  {"Infinity", {}}, {"2,5", 25.0f},
      {"", {}},        {"abc", {}},     {"1e", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
}

TEST(RemoteValueText, ParseBoolTakesOnlyTheTwoWords) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  // Case and outer spaces do not matter, but digits are refused, which is why a remote boolean
  // delivered as 1 reads as false.
  const Case cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {" false ", false}, {"False", false},
                        {"1", {}},      {"0", {}},      {"yes", {}},    {"", {}},           {"truex", {}}};
  for (const Case& c : cases) EXPECT_EQ(ParseBool(c.text), c.value) << c.text;
}

// Compares exactly, without a tolerance, so the text has to carry enough digits to restore the
// same float, including the largest one and the smallest normal one.
TEST(RemoteValueText, FloatTextReadsBackToTheSameValue) {
  const float values[] = {0.0f,
                          1.0f,
                          3.0f,
                          1.5f,
                          0.1f,
                          123456.7f,
                          1e7f,
                          1e-6f,
                          -2.75f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min()};
  for (float v : values) {
    const std::string text = FormatFloat(v);
    // ParseFloat skips commas, so a decimal comma would change the value unnoticed: 1.4 written as
    // "1,4" would read back as 14.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    ASSERT_TRUE(ParseFloat(text).has_value()) << text;
    EXPECT_EQ(*ParseFloat(text), v) << text;
  }
  EXPECT_EQ(FormatFloat(3.0f), "3");
  EXPECT_EQ(FormatFloat(1.4f), "1.4");
  // Large values switch to exponent form, which ParseFloat accepts, as its own table shows.
  EXPECT_EQ(FormatFloat(1e7f), "1E+07");
  EXPECT_EQ(FormatDouble(1.2), "1.2");
}

}  // namespace
}  // namespace airport
