// Text forms and parses of remote setting values, in one fixed (invariant) culture on every device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace airport::RemoteValueText {

/// The text form of a settings value: integers as decimal digits, other numbers in the general
/// form ("2.5", "3", "1E+20"), booleans "True" or "False", strings as they are, objects and arrays
/// as their compact JSON text. None for JSON null (a null value is treated as no value).
[[nodiscard]] std::optional<std::string> TextOf(const engine::JsonValue& value);

/// A 32-bit integer: optional blanks, an optional sign, decimal digits, optional blanks. None for
/// anything else, including values beyond the 32-bit range.
[[nodiscard]] std::optional<std::int32_t> ParseInt(std::string_view text);
/// A finite single-precision number: blanks, sign, digits with optional "," group marks, an
/// optional "." fraction and exponent. None for other texts, for "NaN" and "Infinity" and for
/// values beyond the float range (a tunable must stay a usable number).
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);
/// Whether `text` has the number grammar of ParseFloat, whatever its magnitude ("1e308" has it).
[[nodiscard]] bool IsNumber(std::string_view text);
/// As ParseFloat, in double precision.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);
/// "True" or "False" in any letter case, surrounding blanks allowed; none for every other text.
[[nodiscard]] std::optional<bool> ParseBool(std::string_view text);

/// General form of a float: the shortest digits that read back to the same value, "." as the
/// decimal mark, exponent form ("1E+07", "1E-05") for very large or small magnitudes.
[[nodiscard]] std::string FormatFloat(float value);
/// As FormatFloat, for doubles.
[[nodiscard]] std::string FormatDouble(double value);
/// "True" or "False".
[[nodiscard]] std::string_view FormatBool(bool value);

}  // namespace airport::RemoteValueText
