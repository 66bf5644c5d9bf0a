/*
 * Does arithmetic, conversion, parsing and display for numbers kept as a float prefix and a 32-bit
 * power of ten. Native values enter through Scientify, which takes seven significant digits as
 * prefix and power and hands them to the normalising constructor. The operators combine prefixes
 * in float and powers in 64 bits, then let Normalise restore the form. The setters, and the
 * in-place rounding built on them, store what they are given and do not normalise.
 */
#include "foundation/numbers/ScientificFloat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace airport {

// Builds values field by field where the rules say "the operand itself" or "set in place".
struct ScientificFloatAccess {
  // Bypasses Normalise, so the prefix is kept exactly as given, even one that the setters left
  // outside [1, 10).
  static ScientificFloat Raw(float prefix, std::int64_t power) {
    ScientificFloat v;
    v._prefix = prefix;
    v._power = Wrap(power);
    return v;
  }
  // Powers are summed in 64 bits and wrapped, so sums beyond the 32-bit range (outside the domain
  // of the type) stay defined.
  static std::int32_t Wrap(std::int64_t power) {
    // Going through unsigned types keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(power)));
  }
  static void Normalise(ScientificFloat& v, float prefix, std::int64_t power);
  static void SetPrefixRaw(ScientificFloat& v, float prefix) { v._prefix = prefix; }
};

namespace {

constexpr const char* kPrefixError = "Prefix of a scientific expression should be higher than 1!";

float Pow10f(double exponent) { return static_cast<float>(std::pow(10.0, exponent)); }
float Log10f(float value) { return static_cast<float>(std::log10(static_cast<double>(value))); }

// An infinite prefix, or one reaching the largest float, becomes 9.99 with its sign.
float ClampPrefix(float value) {
  if (std::isinf(value) || std::fabs(value) >= std::numeric_limits<float>::max()) return std::copysign(9.99f, value);
  return value;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  // from_chars accepts neither leading blanks nor a plus sign, and it stops quietly at the first
  // character it can't read. Hence the trimming, and the check that it reached the end. After a
  // false result `out` may still have changed ("12x" stores 12), so it must not be used.
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

template <class T>
ScientificFloat FromScientificText(T value) {
  char buffer[64];
  // Six decimals give seven significant digits, about what a float prefix can hold: 1234.5678
  // prints as "1.234568e+03" and gives prefix 1.234568, power 3. Infinities and not-a-number print
  // without an "e" and end up as zero.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  float prefix = 0;
  std::int32_t power = 0;
  if (e == std::string_view::npos || !ParseWhole(text.substr(0, e), prefix) || !ParseWhole(text.substr(e + 1), power))
    return {};
  return ScientificFloat(prefix, power);
}

namespace dec = std::decimal;

// 10^exponent, exact while within the type's range (a power of ten is one digit and an exponent).
dec::decimal128 DecimalPow10(int exponent) {
  // Square-and-multiply: base runs through 10, 10^2, 10^4 and so on, and is multiplied in where
  // the exponent has a 1 bit, so 5 (binary 101) takes 10 and 10^4. The squaring after the last bit
  // may overflow, but its result is not used.
  dec::decimal128 result(1);
  dec::decimal128 base = exponent < 0 ? dec::make_decimal128(1LL, -1) : dec::decimal128(10);
  unsigned n =
      exponent < 0 ? static_cast<unsigned>(-static_cast<long long>(exponent)) : static_cast<unsigned>(exponent);
  while (n != 0) {
    if ((n & 1u) != 0) result *= base;
    base *= base;
    n >>= 1u;
  }
  return result;
}

// value x 10^exponent in steps that stay inside the type's range (the scale of a tiny value may
// exceed the largest power of ten the type holds).
dec::decimal128 DecimalScale(dec::decimal128 value, int exponent) {
  // The smallest value, 10^-6176, needs a factor of 10^6182 to reach seven whole digits, which is
  // beyond the type's largest power of ten. It is scaled by 10^3000 twice and then by 10^182.
  constexpr int kStep = 3000;
  while (exponent > kStep) {
    value *= DecimalPow10(kStep);
    exponent -= kStep;
  }
  while (exponent < -kStep) {
    value *= DecimalPow10(-kStep);
    exponent += kStep;
  }
  return value * DecimalPow10(exponent);
}

// Not-a-number is the one value that differs from itself, so the first comparison filters it out.
bool IsFiniteDecimal(dec::decimal128 value) { return value == value && !__builtin_isinfd128(value.__getval()); }

std::string ShortestText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Whole number with "," between thousands.
std::string GroupedWhole(double value) {
  const double rounded = std::round(value);
  // The sign is taken after rounding, so -0.4 shows as "0" and not "-0".
  const bool negative = rounded < 0;
  const std::string digits = std::to_string(static_cast<unsigned long long>(std::fabs(rounded)));
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three. Beautify sends powers
    // below 3 here, yet rounding can still reach four digits: 999.9 becomes "1,000".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// At most `decimals` decimals (halves away from zero), trailing zeros and point dropped.
std::string UpToDecimals(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(std::fabs(value) * scale);
  const auto whole = static_cast<unsigned long long>(scaled / scale);
  auto fraction = static_cast<unsigned long long>(scaled - static_cast<double>(whole) * scale);
  // Rounding works on the magnitude and the sign is added back here, except when nothing is left:
  // -0.001 at two decimals shows "0".
  std::string out = (value < 0 && scaled != 0) ? "-" : "";
  out += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Leading zeros of the fraction are lost in the integer and must be put back: 1.05 at two
    // decimals gives whole 1 and fraction 5, padded to "05". Without this it would read "1.5".
    digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    out += '.' + digits;
  }
  return out;
}

// k, m, b, t, then two letters from "aa" (n = 5) on; beyond "zz" the first part grows by letters.
std::string Suffix(std::int64_t n) {
  switch (n) {
    case 0: return "";
    case 1: return "k";
    case 2: return "m";
    case 3: return "b";
    case 4: return "t";
    default: break;
  }
  std::int64_t first = (n - 5) / 26;
  // The last letter cycles fastest: 5 is "aa", 6 is "ab", 31 is "ba" and 680 is "zz". The next
  // one, 681, is "baa", since the loop writes the first part in base 26 with "a" as its zero
  // digit.
  const auto second = static_cast<char>('a' + (n - 5) % 26);
  std::string head;
  do {
    head.insert(head.begin(), static_cast<char>('a' + first % 26));
    first /= 26;
  } while (first > 0);
  return head + second;
}

}  // namespace

// Brings a prefix into [1, 10) and moves its magnitude into the power. The fields of `v` are
// written after the checks, so a throw leaves it as it was.
void ScientificFloatAccess::Normalise(ScientificFloat& v, float prefix, std::int64_t power) {
  if (std::isnan(prefix)) throw std::invalid_argument(kPrefixError);
  prefix = ClampPrefix(prefix);
  // Zero also drops its power, which gives normalised zeros the single form (0, 0) and keeps the
  // logarithm below away from 0.
  if (prefix == 0) {
    v._prefix = 0;
    v._power = 0;
    return;
  }
  float a = std::fabs(prefix);
  if (a >= 10 || a < 1) {
    // trunc rounds towards zero: 1234 gives 3 and becomes 1.234, while 0.05 gives -1 and becomes
    // 0.5, which the check below refuses.
    const auto p = static_cast<std::int64_t>(std::trunc(Log10f(a)));
    power += p;
    a = a / Pow10f(static_cast<double>(p));
  }
  if (a < 1) throw std::invalid_argument(kPrefixError);
  v._prefix = std::copysign(a, prefix);
  v._power = Wrap(power);
}

ScientificFloat::ScientificFloat(float prefix, std::int32_t power) {
  ScientificFloatAccess::Normalise(*this, prefix, power);
}

ScientificFloat::ScientificFloat(std::int32_t value)
    : ScientificFloat(Extensions::Scientify(static_cast<double>(value))) {}
// Above 2^53 the step to double may round the value, but far below the seven digits that are kept.
ScientificFloat::ScientificFloat(std::uint64_t value)
    : ScientificFloat(Extensions::Scientify(static_cast<double>(value))) {}
ScientificFloat::ScientificFloat(float value) : ScientificFloat(Extensions::Scientify(value)) {}
ScientificFloat::ScientificFloat(double value) : ScientificFloat(Extensions::Scientify(value)) {}
ScientificFloat::ScientificFloat(std::decimal::decimal128 value) : ScientificFloat(Extensions::Scientify(value)) {}

ScientificFloat::operator double() const { return Extensions::ToDouble(*this); }

ScientificFloat::operator std::uint64_t() const {
  const double d = Extensions::ToDouble(*this);
  // Written as a negated test so that not-a-number also gives 0.
  if (!(d > 0)) return 0;
  if (d >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(d);
}

void ScientificFloat::SetPrefix(float prefix) {
  if (prefix == _prefix) return;
  _prefix = prefix;
  PropertyChanged.Raise();
}

void ScientificFloat::SetPower(std::int32_t power) {
  if (power == _power) return;
  _power = power;
  PropertyChanged.Raise();
}

ScientificFloat ScientificFloat::MaxValue() { return {9.99999f, std::numeric_limits<std::int32_t>::max()}; }
ScientificFloat ScientificFloat::MinValue() { return {9.99999f, std::numeric_limits<std::int32_t>::min()}; }
ScientificFloat ScientificFloat::Max(const ScientificFloat& a, const ScientificFloat& b) { return a > b ? a : b; }
ScientificFloat ScientificFloat::Min(const ScientificFloat& a, const ScientificFloat& b) { return a > b ? b : a; }

std::string ScientificFloat::ToString() const {
  // A negative power brings its own minus sign from to_string, so only the plus has to be added.
  return ShortestText(_prefix) + (_power < 0 ? "E" : "E+") + std::to_string(_power);
}

ScientificFloat operator+(const ScientificFloat& a, const ScientificFloat& b) {
  const std::int64_t pa = a._power;
  const std::int64_t pb = b._power;
  // At such a distance the smaller operand lies far below the precision of a float, so the one
  // with the larger power is the result. The limit also keeps the scaling factors below at 10^30
  // or less, inside the float range.
  if (std::llabs(pa - pb) > 30) return a > b ? a : b;
  const std::int64_t m = std::min(pa, pb);
  // Both prefixes are brought to the smaller power: for 1.5E+3 + 2E+2, m is 2 and the prefixes
  // become 15 and 2. Their sum 17 has e = 1, giving 1.7E+3.
  const float sa = ClampPrefix(Pow10f(static_cast<double>(pa - m)) * a._prefix);
  const float sb = ClampPrefix(Pow10f(static_cast<double>(pb - m)) * b._prefix);
  const float s = sa + sb;
  // Exact cancellation must leave here, because log10(0) is minus infinity.
  if (s == 0) return {};
  double e = std::log10(std::fabs(static_cast<double>(s)));
  // After partial cancellation the sum can be below 1: 1.5 - 1.2 leaves 0.3, where floor gives -1
  // and a prefix of 3. trunc would give 0 and Normalise would throw on 0.3.
  e = e < 0 ? std::floor(e) : std::trunc(e);
  ScientificFloat out;
  ScientificFloatAccess::Normalise(out, ClampPrefix(s / Pow10f(e)), m + static_cast<std::int64_t>(e));
  return out;
}

ScientificFloat operator-(const ScientificFloat& a, const ScientificFloat& b) {
  const bool far = std::llabs(static_cast<std::int64_t>(a._power) - b._power) > 30;
  // With powers this far apart the operand with the larger power decides alone: 1E+40 - 1E+2 is
  // 1E+40, and the reverse is -1E+40.
  if (far && a >= b) return a;
  const ScientificFloat negated = ScientificFloatAccess::Raw(-b._prefix, b._power);
  if (far) return negated;
  return a + negated;
}

ScientificFloat operator*(const ScientificFloat& a, const ScientificFloat& b) {
  // Leaves before the logarithm, which has no finite value for a product of 0.
  if (a._prefix == 0 || b._prefix == 0) return {};
  const float q = a._prefix * b._prefix;
  // Two normalised prefixes multiply to a magnitude below 100, so p is 0 or 1: 4 x 5 = 20 becomes
  // prefix 2 with one more power.
  const auto p = static_cast<std::int64_t>(std::trunc(Log10f(std::fabs(q))));
  ScientificFloat out;
  ScientificFloatAccess::Normalise(out, ClampPrefix(q / Pow10f(static_cast<double>(p))),
                                   static_cast<std::int64_t>(a._power) + b._power + p);
  return out;
}

ScientificFloat operator/(const ScientificFloat& a, const ScientificFloat& b) {
  // The dividend is tested first, so zero divided by zero gives zero and does not throw.
  if (a._prefix == 0) return {};
  if (b._prefix == 0) throw std::domain_error("Attempted to divide by zero.");
  // Division multiplies by the reciprocal. Taking 10 / prefix instead of 1 / prefix keeps it at 1
  // or more, as Normalise demands, and the extra -1 makes up for the factor of ten. For 6E+5 /
  // 2E+2 the divisor becomes 5E-3, and the product is 3E+3.
  std::int64_t second = -static_cast<std::int64_t>(b._power) - 1;
  // A dividend already at the top power would wrap to a negative one if the divisor's negative
  // power were subtracted, so that power is left out.
  if (a._power == std::numeric_limits<std::int32_t>::max() && b._power < 0) second = -1;
  ScientificFloat divisor;
  ScientificFloatAccess::Normalise(divisor, 10.0f / b._prefix, second);
  return ScientificFloatAccess::Raw(a._prefix, a._power) * divisor;
}

ScientificFloat operator%(const ScientificFloat& a, const ScientificFloat& b) {
  ScientificFloat q = a / b;
  ScientificFloatAccess::SetPrefixRaw(q, q._power >= 0 ? std::trunc(q._prefix) : 0.0f);
  return a - b * q;
}

bool operator==(const ScientificFloat& a, const ScientificFloat& b) {
  // A prefix set to 0 in place can keep a nonzero power, and it still has to equal zero.
  if (a._prefix == 0 && b._prefix == 0) return true;
  return a._power == b._power && a._prefix == b._prefix;
}

bool operator>(const ScientificFloat& a, const ScientificFloat& b) {
  return a._power > b._power || (a._power == b._power && a._prefix > b._prefix);
}

bool operator<(const ScientificFloat& a, const ScientificFloat& b) {
  return a._power < b._power || (a._power == b._power && a._prefix < b._prefix);
}

namespace Extensions {

ScientificFloat Scientify(float value) {
  if (std::fabs(value) <= std::numeric_limits<float>::denorm_min()) return {};
  return FromScientificText(value);
}

ScientificFloat Scientify(double value) {
  if (std::fabs(value) <= std::numeric_limits<double>::denorm_min()) return {};
  return FromScientificText(value);
}

ScientificFloat Scientify(std::decimal::decimal128 value) {
  const dec::decimal128 zero(0);
  if (!IsFiniteDecimal(value) || value == zero) return {};
  const bool negative = value < zero;
  const dec::decimal128 magnitude = negative ? -value : value;
  // The power: the largest e with 10^e <= magnitude, over the type's whole exponent range.
  int low = -6176;
  int high = 6144;
  while (low < high) {
    // The middle is rounded up because the loop may set low to mid. Rounded down, two neighbouring
    // bounds would give mid = low and the loop would not end.
    const int mid = low + (high - low + 1) / 2;
    if (DecimalPow10(mid) <= magnitude) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  int power = low;
  // Seven significant digits as a whole number in [10^6, 10^7), halves away from zero.
  const dec::decimal128 scaled = DecimalScale(magnitude, 6 - power);
  long long digits = dec::decimal128_to_long_long(scaled);
  // The conversion is followed by an explicit look at the remainder: 1234.5675 scales to
  // 1234567.5, leaves 0.5 and becomes 1234568.
  if (scaled - dec::decimal128(digits) >= dec::make_decimal128(5LL, -1)) ++digits;
  // Rounding up can add an eighth digit: 9999999.5 becomes 10000000, which is cut to 1000000 with
  // the power raised by one.
  if (digits >= 10000000) {
    digits /= 10;
    ++power;
  }
  // The prefix is read from its text, as the scientific text of a binary value is.
  const std::string text = std::to_string(digits);
  float prefix = 0;
  if (!ParseWhole(text.substr(0, 1) + "." + text.substr(1), prefix)) return {};
  return ScientificFloat(negative ? -prefix : prefix, power);
}

ScientificFloat ParseScientificFloat(std::string_view text) {
  float x = 0;
  if (!ParseWhole(text.substr(0, std::min<std::size_t>(text.size(), 6)), x)) return {};
  if (x == 0 && text.size() == 1) return {};
  const auto length = static_cast<std::int64_t>(text.size());
  // x holds at most six digits, so it is divided by 10^5 at most, while the power below counts the
  // whole length. "123" gives 123 / 10^2 = 1.23 with power 2.
  const std::int64_t k = std::clamp<std::int64_t>(length - 1, 0, 5);
  ScientificFloat out;
  ScientificFloatAccess::Normalise(out, x / Pow10f(static_cast<double>(k)), length - 1);
  return out;
}

ScientificFloat ParseScientificFloatString(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t e = lower.find('e');
  if (e == std::string::npos) throw std::invalid_argument("Input string was not in a correct format.");
  std::string_view power = std::string_view(lower).substr(e + 1);
  // Text from a second "e" on is ignored: "1e2e3" reads as 1E+2.
  power = power.substr(0, power.find('e'));
  float prefixValue = 0;
  std::int32_t powerValue = 0;
  if (!ParseWhole(std::string_view(lower).substr(0, e), prefixValue) || !ParseWhole(power, powerValue))
    throw std::invalid_argument("Input string was not in a correct format.");
  if (prefixValue == 0 && powerValue == 0) return {};
  // A prefix that reads well can still be refused here: "0.5e3" throws from the normalising
  // constructor.
  return ScientificFloat(prefixValue, powerValue);
}

ScientificFloat Random(const ScientificFloat& value, float min, float max, engine::Random& random) {
  // min and max are fractions of the value: 0.1 and 0.2 give a factor from 0.9 to 1.2. The
  // one-argument constructor turns a factor such as 0.95 into 9.5E-1, where the prefix-and-power
  // one would throw.
  return value * ScientificFloat(random.Range(1.0f - min, max + 1.0f));
}

ScientificFloat& Round(ScientificFloat& value, int digits) {
  // The power limits the decimals, so for powers of 0 and up no digit after the number's own
  // decimal point survives: 1.2345E+2 has k = 2, and 123.45 becomes 1.23E+2, that is 123.
  const std::int64_t k = std::min<std::int64_t>(digits, std::llabs(value.Power()));
  const double x = static_cast<double>(value.Prefix()) * std::pow(10.0, static_cast<double>(k));
  value.SetPrefix(static_cast<float>(std::nearbyint(x) * std::pow(10.0, static_cast<double>(-k))));
  return value;
}

ScientificFloat& FloorToInt(ScientificFloat& value, int digits) {
  const std::int64_t k = std::min<std::int64_t>(digits, std::llabs(value.Power()));
  const double x = static_cast<double>(value.Prefix()) * std::pow(10.0, static_cast<double>(k));
  // floor goes towards minus infinity, so negative values grow in magnitude: -1.239E+2 becomes
  // -1.24E+2, while 1.239E+2 becomes 1.23E+2.
  value.SetPrefix(static_cast<float>(std::floor(x) * std::pow(10.0, static_cast<double>(-k))));
  return value;
}

double ToDouble(const ScientificFloat& value) {
  // Results beyond the range of a double become infinity, and very small ones become 0.
  return std::pow(10.0, static_cast<double>(value.Power())) * static_cast<double>(value.Prefix());
}

std::string Beautify(const ScientificFloat& value, int decimalPlaces) {
  const std::int32_t power = value.Power();
  // Negative powers take this branch too, so 4E-2 shows as "0".
  if (power < 3) return GroupedWhole(ToDouble(value));
  // The remainder of the power stays in the number and its thirds choose the suffix: 1.2346E+4
  // gives 12.346 and group 1, shown as "12.35k" at two decimals.
  double v = std::pow(10.0, static_cast<double>(power % 3)) * static_cast<double>(value.Prefix());
  // Fixes the value at three decimals, so a larger `decimalPlaces` shows no further digits.
  v = std::nearbyint(v * 1000.0) / 1000.0;
  return UpToDecimals(v, decimalPlaces) + Suffix(power / 3);
}

}  // namespace Extensions

}  // namespace airport
