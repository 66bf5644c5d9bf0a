// Invariant text forms and strict parses of remote setting values.
#include "services/gm/RemoteValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace airport::RemoteValueText {
namespace {

// Turns JSON setting values into text and parses setting texts back into numbers and booleans. The
// parses trim their input first and answer none for a text that breaks their grammar. Real numbers
// go through CleanNumber, which checks and normalises the text, and then through from_chars in
// ParseReal; ParseInt has a narrower grammar of its own. In the other direction TextOf picks the
// form by JSON type, and both number formatters share FormatGeneral.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Trailing NUL characters are dropped along with blanks, leading ones are not. The result is a
// view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the number grammar and returns it without group marks and without a leading '+', ready
// for from_chars; none when the text is no number.
std::optional<std::string> CleanNumber(std::string_view text) {
  // Example: " +1,234.50e+3 " becomes "1234.50e3". The spacing of group marks is not checked, so
  // "1,2" reads as 12.
  std::string_view s = Trim(text);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') out.push_back('-');
    ++i;
  }
  bool digits = false;
  // Integer part: digits, with group marks only after a digit.
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits))) {
    if (s[i] != ',') {
      out.push_back(s[i]);
      digits = true;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    out.push_back('.');
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      out.push_back(s[i]);
      digits = true;
      ++i;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while "", "-" and "." are
  // refused.
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') out.push_back('-');
      ++i;
    }
    bool expDigits = false;
    while (i < s.size() && IsDigit(s[i])) {
      out.push_back(s[i]);
      expDigits = true;
      ++i;
    }
    // An exponent mark needs digits, so "1e" is no number. IsNumber relies on this check alone, as
    // it never reaches from_chars.
    if (!expDigits) return std::nullopt;
  }
  // Anything left over, such as the letters in "12abc", makes the whole text invalid.
  if (i != s.size()) return std::nullopt;
  return out;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
  std::optional<std::string> clean = CleanNumber(text);
  if (!clean) return std::nullopt;
  const char* first = clean->data();
  const char* last = first + clean->size();
  T value{};
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars reports the same error for too large and too small, and leaves the value unset, so
  // the magnitude is read again in a wider type. As a float, "1e-60" gives 0 and "1e60" gives
  // none.
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero, overflow is no usable number.
    long double wide = std::strtold(clean->c_str(), nullptr);
    if (std::fabs(wide) < 1.0L) return clean->front() == '-' ? -T{0} : T{0};
    return std::nullopt;
  }
  if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Lays out the shortest round-trip digits in the general form: plain notation for decimal
// exponents from -4 up to below `precision`, exponent notation otherwise.
template <class T>
std::string FormatGeneral(T value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Also catches negative zero, which therefore prints without a sign.
  if (value == 0) return "0";
  char buf[64];
  // Without a precision argument to_chars writes the shortest digits that read back to the same
  // value. The scientific form keeps one digit before the point, so digits and exponent can be
  // split apart: 1234.5 gives "1.2345e+03", then digits "12345" and exponent 3.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc{}) return "0";
  std::string_view sci(buf, static_cast<std::size_t>(end - buf));
  std::string out;
  if (sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::string_view expText = sci.substr(ePos + 1);
  // from_chars accepts a minus sign but no plus sign.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  const auto n = static_cast<int>(digits.size());
  // The precision only chooses the notation and never rounds digits: with 7, the float 1234567
  // stays plain, while 12345678 becomes "1.2345678E+07".
  if (exponent >= precision || exponent < -4) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int mag = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to at least two digits, as in "1E-05"; "1E+100" keeps three.
    if (mag < 10) out.push_back('0');
    out.append(std::to_string(mag));
  } else if (exponent < 0) {
    out.append("0.");
    // Example: 0.00025 has digits "25" and exponent -4, so three zeros follow the point.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
  } else if (n <= exponent + 1) {
    // A whole number: 1500 has digits "15" and exponent 3, so two zeros are added.
    out.append(digits);
    out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
  } else {
    // The point falls inside the digits: "12345" with exponent 3 gives "1234.5".
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
  }
  return out;
}

}  // namespace

// A string at the top level comes back without quotes, while strings inside an object or array
// keep their JSON quoting.
std::optional<std::string> TextOf(const engine::JsonValue& value) {
  switch (value.type()) {
    case engine::JsonValue::value_t::null:
    case engine::JsonValue::value_t::discarded: return std::nullopt;
    case engine::JsonValue::value_t::boolean: return std::string(FormatBool(value.get<bool>()));
    case engine::JsonValue::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case engine::JsonValue::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case engine::JsonValue::value_t::number_float: return FormatDouble(value.get<double>());
    case engine::JsonValue::value_t::string: return value.get_ref<const std::string&>();
    case engine::JsonValue::value_t::object:
    case engine::JsonValue::value_t::array:
    case engine::JsonValue::value_t::binary: return engine::WriteJson(value);
  }
  return std::nullopt;
}

// Stricter than ParseDouble: "1,000", "5.0" and "1e3" are refused.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!IsDigit(c)) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : s) {
    magnitude = magnitude * 10 + (c - '0');
    // Allows 2147483648 because the minimum has that magnitude; the signed check below then
    // refuses it without a minus sign. Stopping here also keeps a long digit string from
    // overflowing the 64-bit sum.
    if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  const std::int64_t v = negative ? -magnitude : magnitude;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
// Together with ParseFloat this tells a number out of range from a text that is no number: for
// "1e308" it answers true while ParseFloat answers none.
bool IsNumber(std::string_view text) { return CleanNumber(text).has_value(); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  std::string_view s = Trim(text);
  // Only the first argument is folded to lower case, so the second must be given in lower case.
  auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsIgnoreCase(s, "true")) return true;
  if (equalsIgnoreCase(s, "false")) return false;
  return std::nullopt;
}

// The limits differ, so 1e7 prints as "1E+07" from a float but as "10000000" from a double.
std::string FormatFloat(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string_view FormatBool(bool value) { return value ? "True" : "False"; }

}  // namespace airport::RemoteValueText
