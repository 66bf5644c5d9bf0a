// A URL-encoded form: named text fields, sent in the order they were added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebForm {
 public:
  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  /// Integers as plain decimal text.
  void AddField(std::string name, std::int64_t value) { AddField(std::move(name), std::to_string(value)); }

  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
  /// `application/x-www-form-urlencoded` body: name=value pairs joined by '&', in order.
  [[nodiscard]] std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

/// Form encoding of one text: letters, digits and "*-._" stay, a blank becomes '+', every other
/// byte becomes %XX (upper-case hex).
[[nodiscard]] std::string FormEncode(std::string_view text);
/// The inverse ('+' is a blank); a '%' not followed by two hex digits is kept as it is.
[[nodiscard]] std::string FormDecode(std::string_view text);
/// Splits an encoded body into decoded fields, in order.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body);

}  // namespace engine
