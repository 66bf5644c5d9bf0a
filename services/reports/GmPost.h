// Sending a report to the game-management server from a routine, and the shared reading of its reply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Routine.h"

namespace airport::GmPost {

/// Hands `request` to the running world's web client (added when the world has none) and returns
/// the wait that ends when the request has its outcome. With no world running the request is
/// finished at once as a connection error and the wait is one frame.
[[nodiscard]] engine::Wait Send(const std::shared_ptr<engine::WebRequest>& request);

/// A post of `form` (begun with QorGm::CreateRequest) to the tracker address + "/" + `endpoint`,
/// with the 100-continue handshake off.
[[nodiscard]] std::shared_ptr<engine::WebRequest> Post(std::string_view endpoint, const engine::WebForm& form);

/// The start of a reply text for a log line (at most 256 characters, "..." when cut).
[[nodiscard]] std::string Shorten(std::string_view text);

/// The reply value converted to a 32-bit integer the way the standard conversion does it
/// (integers in range, whole doubles, decimal texts); none when it cannot be converted.
[[nodiscard]] std::optional<std::int32_t> ToInt32(const engine::JsonValue& value);

}  // namespace airport::GmPost
