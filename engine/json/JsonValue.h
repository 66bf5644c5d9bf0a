// Free-form JSON values (server replies, settings, conversion data): parsed and read without exceptions.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A free-form JSON value. Objects keep their members in insertion (text) order.
/// Read it through the helpers below or the library's non-throwing calls (`is_*`, `find`, `contains`,
/// iteration, `get_ref`, `get_ptr`); `at()` and `get<T>()` on the wrong kind throw and are not used here.
using JsonValue = nlohmann::ordered_json;

/// How numbers are read by ParseJson.
enum class JsonNumbers {
  /// The library's reading: integers as int64 (uint64 above int64), other numbers as double.
  Standard,
  /// By their text: without '.' an int64 (a text that is no plain int64, such as "1e5" or a number beyond
  /// int64, gives 0); with '.' a double.
  ByText,
};

struct JsonParseDef {
  JsonNumbers numbers = JsonNumbers::Standard;
  /// Deeper nesting is refused as malformed (keeps the stack bounded on hostile input).
  int maxDepth = 256;
  /// When set, every member name met again in the same object is added as the JSON pointer of the
  /// member ("/objects/2/fields/_width"); the later value is kept, as without it.
  std::vector<std::string>* duplicateKeys = nullptr;
};

/// Parses `text`; nullopt when it is empty, malformed or too deep. Never throws. On failure
/// `problem` (when given) says why in one line, without quoting the text.
[[nodiscard]] std::optional<JsonValue> ParseJson(std::string_view text, const JsonParseDef& def = {},
                                                 std::string* problem = nullptr);

/// Compact text of `value`; invalid UTF-8 in strings is replaced by U+FFFD. Never throws.
[[nodiscard]] std::string WriteJson(const JsonValue& value);

/// The member `key` of `object`; null when `object` is no object or has no such member.
[[nodiscard]] const JsonValue* JsonMember(const JsonValue& object, std::string_view key);

/// Typed reads of one member; the fallback when the member is absent or of another kind.
/// JsonInt64 accepts integers only (an unsigned above int64 gives the fallback); JsonDouble any number.
[[nodiscard]] std::string JsonString(const JsonValue& object, std::string_view key, std::string_view fallback = {});
[[nodiscard]] std::int64_t JsonInt64(const JsonValue& object, std::string_view key, std::int64_t fallback = 0);
[[nodiscard]] double JsonDouble(const JsonValue& object, std::string_view key, double fallback = 0.0);
[[nodiscard]] bool JsonBool(const JsonValue& object, std::string_view key, bool fallback = false);

}  // namespace engine
