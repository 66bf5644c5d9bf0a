// Remote tunables made safe before use: numbers outside their sane range are clamped, NaN and
// infinities refused in favour of the built-in default; each correction writes one log line.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/gm/RemoteVariable.h"

namespace airport::RemoteTunables {

/// The variable's value limited to [lo, hi]; a value outside is clamped (logged, naming the key).
[[nodiscard]] std::int32_t SaneInt(const RemoteInt& variable, std::int32_t lo, std::int32_t hi);
/// The variable's value limited to [lo, hi]; NaN or an infinity gives its default (clamped too),
/// a finite value outside the range is clamped; both are logged naming the key.
[[nodiscard]] float SaneFloat(const RemoteFloat& variable, float lo, float hi);

}  // namespace airport::RemoteTunables
