// The check applied to every game-management server reply whose content matters.
#pragma once

#include <optional>
#include <string_view>

#include "engine/json/JsonValue.h"
#include "foundation/log/QorLog.h"

namespace airport {

class QorGmHelper {
 public:
  QorGmHelper() = delete;

  /// Parses `response`; `result` becomes the parsed object, or none when the text is no JSON
  /// object. True only when the object holds "ServerReturnCode" whose text is the integer 0 (a
  /// text "0" is accepted too, with a warning).
  /// Otherwise logs an error with the code (-1 when missing, 0 when it is no integer) or, for text
  /// that does not parse, a warning with (the start of) the text. Never throws.
  [[nodiscard]] static bool GetServerResult(std::string_view response, std::optional<engine::JsonValue>& result);

  /// The reply key checked.
  static constexpr std::string_view ServerReturnCodeKey = "ServerReturnCode";
  /// Longest part of an unreadable reply that is written to the log.
  static constexpr std::size_t MaxLoggedResponse = 256;

  [[nodiscard]] static const QorLog& Log();
};

}  // namespace airport
