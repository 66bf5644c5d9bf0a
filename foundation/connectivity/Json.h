// Reads free-form JSON text (server replies, remote settings) into plain values, never failing.
#pragma once

#include <string_view>

#include "engine/json/JsonValue.h"

namespace airport {

class Json {
 public:
  Json() = delete;
  /// Objects as ordered maps, arrays as lists, strings, booleans, null; a number is a 64-bit
  /// integer when its text has no '.', else a double, read culture-independently (a number text
  /// that is no plain integer, such as 1e5, gives 0). An empty, malformed or more than
  /// kMaxDepth deep text gives the empty (null) value. Never throws.
  [[nodiscard]] static engine::JsonValue Deserialize(std::string_view json);

  /// Deepest nesting of arrays and objects accepted; server replies are shallow.
  static constexpr int kMaxDepth = 64;
};

}  // namespace airport
