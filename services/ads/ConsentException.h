// The failure of the consent flow reported by the consent-management SDK.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace airport {

class ConsentException : public std::runtime_error {
 public:
  static constexpr std::string_view ConsentErrorTemplate = "A consent error occurred with code {0} and message: {1}";

  ConsentException(std::int32_t code, std::string_view message)
      : std::runtime_error(Format(code, message)), Code(code) {}

  /// The consent SDK's error code.
  std::int32_t Code;

  /// The template filled with `code` and `message`.
  [[nodiscard]] static std::string Format(std::int32_t code, std::string_view message);
};

}  // namespace airport
