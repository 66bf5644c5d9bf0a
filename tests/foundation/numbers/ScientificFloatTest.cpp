// Big-number value: normalisation, arithmetic, comparison, parsing, rounding and the display text.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/numbers/ScientificFloat.h"

namespace airport {
namespace {

using SF = ScientificFloat;
namespace X = Extensions;

// A number is held as a float prefix and an int power of ten, and the tests here check that pair
// after construction, arithmetic, parsing, conversion and rounding. Construction brings the prefix
// to one digit before the point, and later steps such as comparison and display text rely on that
// form. Prefixes are compared with a small float tolerance and powers exactly. Changes to an
// existing value also raise an event, which the last tests count.
void ExpectValue(const SF& v, float prefix, int power) {
  EXPECT_FLOAT_EQ(v.Prefix(), prefix);
  EXPECT_EQ(v.Power(), power);
}

TEST(ScientificFloatTest, NormalisationTable) {
  struct Case {
    float prefix;
    int power;
    float wantPrefix;
    int wantPower;
  };
  // Moving the point changes the power to match: 12.5e3 becomes 1.25e4 and -0.01e5 becomes -1e3.
  // Zero drops its power, so 0e7 is stored as 0e0.
  const std::vector<Case> cases = {
      {12.5f, 3, 1.25f, 4}, {-0.01f, 5, -1, 3}, {0.1f, 0, 1, -1},         {0.01f, 0, 1, -2},
      {0, 7, 0, 0},         {5, 0, 5, 0},       {123456, 0, 1.23456f, 5}, {-9.5f, -3, -9.5f, -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.prefix) + "e" + std::to_string(c.power));
    ExpectValue(SF(c.prefix, c.power), c.wantPrefix, c.wantPower);
  }
}

TEST(ScientificFloatTest, PrefixBelowOneThatDoesNotNormaliseIsAnArgumentError) {
  // These prefixes are refused although 0.1 and 0.01 are accepted in the table above. A caller
  // with a plain fraction should convert it as a number: SF(0.25) gives 2.5e-1, while SF(0.25f, 0)
  // throws.
  for (float p : {0.5f, 0.25f, 0.05f, -0.5f}) {
    SCOPED_TRACE(p);
    try {
      // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well.
      SF v(p, 0);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Prefix of a scientific expression should be higher than 1!");
    }
  }
  EXPECT_THROW(SF(std::numeric_limits<float>::quiet_NaN(), 0), std::invalid_argument);
}

TEST(ScientificFloatTest, ArithmeticTable) {
  struct Case {
    const char* name;
    SF result;
    float prefix;
    int power;
  };
  // Operands more than 30 powers apart are not added: the larger one is the result, with its sign
  // turned in 1 - 1e40. Closer ones are brought to one power, so 1e3 + 5e0 is 1 + 0.005 at power
  // 3. Products and quotients work on prefix and power apart and are then normalised: 2e3 x 5e4 is
  // 10e7, stored as 1e8.
  const std::vector<Case> cases = {
      {"1e40 + 1 keeps the first", SF(1, 40) + SF(1, 0), 1, 40},
      {"1e40 - 1 keeps the first", SF(1, 40) - SF(1, 0), 1, 40},
      {"1 - 1e40", SF(1, 0) - SF(1, 40), -1, 40},
      {"5 + -5 is zero", SF(5, 0) + SF(-5, 0), 0, 0},
      {"1.5e3 + 2.5e3", SF(1.5f, 3) + SF(2.5f, 3), 4, 3},
      {"9 + 2 carries", SF(9, 0) + SF(2, 0), 1.1f, 1},
      {"1e3 + 5e0 within 30 powers", SF(1, 3) + SF(5, 0), 1.005f, 3},
      {"3 - 5 goes negative", SF(3, 0) - SF(5, 0), -2, 0},
      {"2e3 x 5e4", SF(2, 3) * SF(5, 4), 1, 8},
      {"3 x 4", SF(3, 0) * SF(4, 0), 1.2f, 1},
      {"x zero", SF(3, 9) * SF(), 0, 0},
      {"1e3 / 2", SF(1, 3) / SF(2, 0), 5, 2},
      {"zero / 2", SF() / SF(2, 0), 0, 0},
      {"7 % 3", SF(7, 0) % SF(3, 0), 1, 0},
      {"1.5e1 % 4", SF(1.5f, 1) % SF(4, 0), 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectValue(c.result, c.prefix, c.power);
  }
  // Division by zero throws, as this type has no form for infinity.
  EXPECT_THROW((void)(SF(1, 0) / SF()), std::domain_error);
}

TEST(ScientificFloatTest, ComparisonLooksAtThePowerFirstWithoutSign) {
  // Power 3 beats power 1 before the prefixes are looked at, so -5000 counts as greater than 20.
  EXPECT_TRUE(SF(-5, 3) > SF(2, 1));
  // Zero has power 0, so 0.1 with its power of -1 counts as less than zero. Code that needs the
  // numeric order of such values cannot rely on these operators.
  EXPECT_TRUE(SF(1, -1) < SF());
  EXPECT_TRUE(SF(2, 3) > SF(1.5f, 3));
  EXPECT_TRUE(SF(2, 3) == SF(2, 3));
  // Both sides are stored as 0e0, since zero loses its power when it is built.
  EXPECT_TRUE(SF() == SF(0, 9));
  EXPECT_TRUE(SF(2, 3) != SF(2, 4));
  EXPECT_TRUE(SF(2, 3) >= SF(2, 3));
  EXPECT_TRUE(SF(2, 3) <= SF(2, 4));
  ExpectValue(SF::Max(SF(1, 2), SF(1, 3)), 1, 3);
  ExpectValue(SF::Min(SF(1, 2), SF(1, 3)), 1, 2);
}

TEST(ScientificFloatTest, BeautifyTable) {
  struct Case {
    SF value;
    int decimals;
    const char* text;
  };
  // Below 1000 the fraction is cut whatever the decimals argument says, so 123.4 gives 123. Above
  // that, each three powers take the next suffix: k, m, b, t, then letter pairs from aa at power
  // 15. Power 93 is 26 steps after aa, so the second letter has run through the alphabet and the
  // pair is ba. Decimals are rounded here and trailing zeros left out.
  const std::vector<Case> cases = {
      {SF(9.99f, 2), 2, "999"},        {SF(1.234f, 2), 2, "123"},  {SF(5, 0), 2, "5"},    {SF(1, 3), 2, "1k"},
      {SF(1.23456f, 4), 2, "12.35k"},  {SF(1.5f, 6), 2, "1.5m"},   {SF(1, 9), 2, "1b"},   {SF(2.5f, 12), 2, "2.5t"},
      {SF(5, 15), 2, "5aa"},           {SF(1, 18), 2, "1ab"},      {SF(1, 93), 2, "1ba"}, {SF(1.23456f, 4), 0, "12k"},
      {SF(1.23456f, 4), 3, "12.346k"}, {SF(-1.5f, 6), 2, "-1.5m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(X::Beautify(c.value, c.decimals), c.text);
  }
}

TEST(ScientificFloatTest, ToStringWritesTheSignOfThePower) {
  EXPECT_EQ(SF(1.5f, 3).ToString(), "1.5E+3");
  EXPECT_EQ(SF(2, -4).ToString(), "2E-4");
  EXPECT_EQ(SF().ToString(), "0E+0");
}

TEST(ScientificFloatTest, ParsingTable) {
  struct Case {
    const char* text;
    float prefix;
    int power;
  };
  // The plain parser keeps six digits and cuts the rest, so 1234567 gives 1.23456 and not 1.23457.
  // Empty text and text without digits give zero with no error.
  const std::vector<Case> plain = {
      {"1234567", 1.23456f, 6}, {"5", 5, 0}, {"12", 1.2f, 1}, {"0", 0, 0}, {"", 0, 0}, {"abc", 0, 0},
  };
  for (const auto& c : plain) {
    SCOPED_TRACE(c.text);
    ExpectValue(X::ParseScientificFloat(c.text), c.prefix, c.power);
  }
  const std::vector<Case> scientific = {
      {"1.5e3", 1.5f, 3}, {"2E-4", 2, -4}, {"1.5E+3", 1.5f, 3}, {"0e0", 0, 0}, {"15e1", 1.5f, 2}};
  for (const auto& c : scientific) {
    SCOPED_TRACE(c.text);
    ExpectValue(X::ParseScientificFloatString(c.text), c.prefix, c.power);
  }
  // This parser needs an exponent, so text that the plain one would accept is an error here, as is
  // a prefix that is not a number.
  EXPECT_THROW((void)X::ParseScientificFloatString("15"), std::invalid_argument);
  EXPECT_THROW((void)X::ParseScientificFloatString("xe3"), std::invalid_argument);
}

TEST(ScientificFloatTest, ConversionsGoThroughTheScientificText) {
  ExpectValue(X::Scientify(1234.5), 1.2345f, 3);
  ExpectValue(X::Scientify(0.0), 0, 0);
  // The smallest positive float is too small to be kept and becomes zero.
  ExpectValue(X::Scientify(std::numeric_limits<float>::denorm_min()), 0, 0);
  ExpectValue(SF(1000), 1, 3);
  ExpectValue(SF(std::uint64_t{25000000000}), 2.5f, 10);
  ExpectValue(SF(0.25), 2.5f, -1);
  EXPECT_DOUBLE_EQ(static_cast<double>(SF(2.5f, 3)), 2500);
  EXPECT_EQ(static_cast<std::uint64_t>(SF(2.5f, 3)), 2500u);
  // Values outside the target range stop at its ends, 0 and the maximum. A bare cast from floating
  // point would be undefined for them in C++.
  EXPECT_EQ(static_cast<std::uint64_t>(SF(-2.5f, 3)), 0u);
  EXPECT_EQ(static_cast<std::uint64_t>(SF(1, 40)), std::numeric_limits<std::uint64_t>::max());
}

// Decimals are read in decimal: seven significant digits, halves away from zero, with no binary
// rounding first (the double nearest 1.2345635 lies below the half and gives 1.234563).
TEST(ScientificFloatTest, DecimalConversionsRoundInDecimal) {
  namespace dec = std::decimal;
  struct Case {
    dec::decimal128 value;
    float prefix;
    int power;
  };
  // The first row is 1234.5675: its eighth digit is a 5, so the seventh goes up and the prefix is
  // 1.234568. The largest 96-bit value is built as a sum because its 29 digits do not fit a long
  // long. Powers 6144 and -6176 are the ends of what decimal128 can hold, so the power must not
  // pass through a double on the way.
  const Case cases[] = {
      {dec::make_decimal128(12345675LL, -4), 1.234568f, 3},
      {dec::make_decimal128(12345635LL, -7), 1.234564f, 0},
      {dec::make_decimal128(-12345LL, -8), -1.2345f, -4},
      {dec::make_decimal128(99999995LL, -1), 1, 7},  // rounds up into the next power
      {dec::make_decimal128(99999994LL, -1), 9.999999f, 6},
      {dec::make_decimal128(150LL, 1), 1.5f, 3},
      {dec::make_decimal128(1LL, 0), 1, 0},
      // The largest value of the platform's 96-bit decimal, 79228162514264337593543950335.
      {dec::make_decimal128(7922816251426433759LL, 10) + dec::make_decimal128(3543950335LL, 0), 7.922816f, 28},
      {dec::make_decimal128(1LL, 6144), 1, 6144},
      {dec::make_decimal128(1LL, -6176), 1, -6176},
      {dec::decimal128(0), 0, 0},
      {dec::make_decimal128(0LL, 40), 0, 0},
  };
  for (const Case& c : cases) {
    const SF v = X::Scientify(c.value);
    // Compared exactly, because near 8 the four float steps allowed by EXPECT_FLOAT_EQ add up to
    // more than one unit of the seventh digit.
    EXPECT_EQ(v.Prefix(), c.prefix) << c.prefix << "e" << c.power;
    EXPECT_EQ(v.Power(), c.power) << c.prefix << "e" << c.power;
  }
  EXPECT_EQ(X::Scientify(1.2345635).Prefix(), 1.234563f);  // the binary path, for contrast
  const SF converted = dec::make_decimal128(25LL, 9);      // implicit, like the other number types
  ExpectValue(converted, 2.5f, 10);
  // Decimal division by zero yields a special value instead of throwing, and both kinds convert to
  // zero.
  const dec::decimal128 zero(0);
  ExpectValue(X::Scientify(zero / zero), 0, 0);                          // not a number
  ExpectValue(X::Scientify(dec::make_decimal128(1LL, 1) / zero), 0, 0);  // infinity
}

TEST(ScientificFloatTest, RoundingChangesInPlaceAndNotifiesOnlyOnChange) {
  SF v(1.23456f, 5);
  int changes = 0;
  v.PropertyChanged.Add([&] { ++changes; });
  // The returned reference is the argument itself, so calls can be chained but the original value
  // is lost.
  EXPECT_EQ(&X::Round(v), &v);
  EXPECT_FLOAT_EQ(v.Prefix(), 1.235f);
  EXPECT_EQ(changes, 1);
  // The prefix is already 1.235, so rounding again changes nothing and must raise no event.
  X::Round(v);
  EXPECT_EQ(changes, 1);

  // Each case needs a named variable because the functions alter their argument. At power 5 three
  // decimals of the prefix stay, while at power 0 none do.
  SF floor(1.23456f, 5);
  ExpectValue(X::FloorToInt(floor), 1.234f, 5);
  SF even(2.5f, 0);
  ExpectValue(X::Round(even), 2, 0);  // halves to even
  SF odd(3.5f, 0);
  ExpectValue(X::Round(odd), 4, 0);
}

TEST(ScientificFloatTest, SettersNotifyOnlyWhenTheValueDiffers) {
  SF v(2, 3);
  int changes = 0;
  v.PropertyChanged.Add([&] { ++changes; });
  v.SetPrefix(2);
  v.SetPower(3);
  EXPECT_EQ(changes, 0);
  v.SetPrefix(3);
  v.SetPower(4);
  // One event for each setter that changed something; the two calls with equal values added none.
  EXPECT_EQ(changes, 2);
  SF copy = v;  // a copy is a new value without subscribers
  copy.SetPower(9);
  EXPECT_EQ(changes, 2);
}

TEST(ScientificFloatTest, LimitsAndRandomFactor) {
  ExpectValue(SF::MaxValue(), 9.99999f, std::numeric_limits<std::int32_t>::max());
  // MinValue is the lowest power with a positive prefix, so it lies next to zero and is not a
  // large negative number. It is still lowest in the order, because comparison starts with the
  // power.
  ExpectValue(SF::MinValue(), 9.99999f, std::numeric_limits<std::int32_t>::min());
  engine::Random random(4);
  for (int i = 0; i < 100; ++i) {
    const double d = X::ToDouble(X::Random(SF(1, 2), 0.5f, 0.5f, random));
    // The factors allow half below and half above 100, so results run from 50 to 150; the extra
    // 0.01 is for float rounding.
    EXPECT_GE(d, 49.99);
    EXPECT_LE(d, 150.01);
  }
}

}  // namespace
}  // namespace airport
