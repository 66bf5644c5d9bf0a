// Which addresses requests may go to: HTTPS anywhere, plain HTTP only to this machine.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Empty when `url` may be requested; otherwise why not. Form bodies carry the game's secret key,
/// so plain http is refused except for literal loopback addresses (127.0.0.0/8, ::1). The name
/// "localhost" is refused too: it is resolved through the hosts file, which may send it elsewhere.
[[nodiscard]] std::string UrlRefusal(std::string_view url);

/// `url` as it may be written to a log or shown: without the user information ("user:password@")
/// of its authority. Works on any text, a malformed address included; when in doubt it cuts more
/// (everything from the scheme's "//" up to the last '@' of the text, so an '@' in a query or
/// fragment takes the host with it).
[[nodiscard]] std::string UrlForLog(std::string_view url);

/// True for an IPv4 address in 127.0.0.0/8 and "::1" (with or without brackets); names never.
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

}  // namespace engine
