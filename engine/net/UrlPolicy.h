// Which addresses requests may go to: HTTPS anywhere, plain HTTP only to this machine.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Empty when `url` may be requested; otherwise why not. Form bodies carry the game's secret key,
/// so plain http is refused except for loopback hosts ("localhost", 127.0.0.0/8, ::1).
[[nodiscard]] std::string UrlRefusal(std::string_view url);

/// True for "localhost", an IPv4 address in 127.0.0.0/8 and "::1" (with or without brackets).
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

}  // namespace engine
