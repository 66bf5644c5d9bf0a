// A number held as a decimal mantissa and a power of ten, for amounts beyond the native types.
#pragma once

#include <cstdint>
#include <decimal/decimal>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"

namespace airport {

/// prefix x 10^power, the prefix's magnitude in [1, 10), or (0, 0) for zero. Operators make new
/// values; Round, FloorToInt and the setters change a value in place and raise PropertyChanged.
/// Comparison looks at the power first and the prefix second, without regard to sign, so every
/// number with a negative power compares below zero.
class ScientificFloat {
 public:
  /// Raised when the prefix or the power changes in place. A copy starts without subscribers.
  engine::Event<> PropertyChanged;

  ScientificFloat() = default;
  /// Normalised: a prefix of 0 gives zero; otherwise the power absorbs the prefix's magnitude.
  /// Throws std::invalid_argument ("Prefix of a scientific expression should be higher than 1!")
  /// for a magnitude below 1 whose logarithm is no whole number (0.5; but 0.1 gives 1 x 10^-1),
  /// and for a prefix that is not a number.
  ScientificFloat(float prefix, std::int32_t power);

  // Conversions through the scientific text of the value with six decimals.
  ScientificFloat(std::int32_t value);   // NOLINT(google-explicit-constructor)
  ScientificFloat(std::uint64_t value);  // NOLINT(google-explicit-constructor)
  ScientificFloat(float value);          // NOLINT(google-explicit-constructor)
  ScientificFloat(double value);         // NOLINT(google-explicit-constructor)
  /// A 128-bit decimal, read digit by digit (no binary rounding before the six decimals).
  ScientificFloat(std::decimal::decimal128 value);  // NOLINT(google-explicit-constructor)

  /// 10^power x prefix.
  explicit operator double() const;
  /// 10^power x prefix, limited to the unsigned 64-bit range (negative values give 0).
  explicit operator std::uint64_t() const;

  [[nodiscard]] float Prefix() const { return _prefix; }
  [[nodiscard]] std::int32_t Power() const { return _power; }
  /// Store without normalising; raise PropertyChanged when the value differs.
  void SetPrefix(float prefix);
  void SetPower(std::int32_t power);

  [[nodiscard]] static ScientificFloat Zero() { return {}; }
  [[nodiscard]] static ScientificFloat MaxValue();
  /// The smallest positive magnitude (not the most negative number).
  [[nodiscard]] static ScientificFloat MinValue();
  /// a when a > b, else b.
  [[nodiscard]] static ScientificFloat Max(const ScientificFloat& a, const ScientificFloat& b);
  /// b when a > b, else a.
  [[nodiscard]] static ScientificFloat Min(const ScientificFloat& a, const ScientificFloat& b);

  /// "1.5E+3", "2E-4".
  [[nodiscard]] std::string ToString() const;

  friend ScientificFloat operator+(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator-(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator*(const ScientificFloat& a, const ScientificFloat& b);
  /// Throws std::domain_error when b is zero.
  friend ScientificFloat operator/(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator%(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator==(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator>(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator<(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator>=(const ScientificFloat& a, const ScientificFloat& b) { return a == b || a > b; }
  friend bool operator<=(const ScientificFloat& a, const ScientificFloat& b) { return a == b || a < b; }

  /// Stored as a scene value.
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_prefix", _prefix);
    engine::Field(v, "_power", _power);
  }

 private:
  friend struct ScientificFloatAccess;
  float _prefix = 0;
  std::int32_t _power = 0;
};

/// Turns a value into display text.
using ScientificFloatFormatter = std::function<std::string(const ScientificFloat&)>;

namespace Extensions {

/// Zero for 0 (for float and double: a magnitude at most the type's smallest positive value);
/// otherwise the prefix and power of the value's scientific text with six decimals.
[[nodiscard]] ScientificFloat Scientify(float value);
[[nodiscard]] ScientificFloat Scientify(double value);
/// Zero for 0; otherwise the value rounded to seven significant digits, halves away from zero,
/// computed in decimal: 1234.5675 gives 1.234568 x 10^3. Not-a-number and infinities give zero.
[[nodiscard]] ScientificFloat Scientify(std::decimal::decimal128 value);
/// Reads the first (up to) six characters as a number x: (x / 10^k, length - 1), k = length - 1
/// limited to 0..5, so a whole-number text of any length is read by its first six digits
/// ("1234567" gives 1.23456 x 10^6). Unreadable text gives zero.
[[nodiscard]] ScientificFloat ParseScientificFloat(std::string_view text);
/// "1.5e3" or "1.5E+3": prefix and power around the "e". Throws std::invalid_argument when there
/// is no "e" or a part does not read.
[[nodiscard]] ScientificFloat ParseScientificFloatString(std::string_view text);
/// `value` times a uniform factor in [1 - min, max + 1].
[[nodiscard]] ScientificFloat Random(const ScientificFloat& value, float min, float max, engine::Random& random);
/// In place: the prefix rounded (halves to even) to min(digits, |power|) decimals.
ScientificFloat& Round(ScientificFloat& value, int digits = 3);
/// In place: the prefix rounded down to min(digits, |power|) decimals.
ScientificFloat& FloorToInt(ScientificFloat& value, int digits = 3);
[[nodiscard]] double ToDouble(const ScientificFloat& value);
/// Display text: below 10^3 the whole number ("123"); above, the value in its group of three
/// powers with at most `decimalPlaces` decimals and a suffix: k, m, b, t, then aa, ab, ... ("12.35k",
/// "1.5m", "5aa").
[[nodiscard]] std::string Beautify(const ScientificFloat& value, int decimalPlaces = 2);

}  // namespace Extensions

}  // namespace airport
