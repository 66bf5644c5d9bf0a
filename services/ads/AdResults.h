// How one ad load and one ad request ended, by their fixed numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace airport {

/// The outcome of one load.
enum class AdNetworkResult : std::int32_t { Fill = 0, NoFill = 1, Fail = 2 };

/// How a shown or requested ad ended for the user.
enum class AdUserResult : std::int32_t { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

/// "Fill", "NoFill", "Fail".
[[nodiscard]] std::string_view AdNetworkResultName(AdNetworkResult result);
/// "Watched", "Aborted", "NotAvailable", "Error".
[[nodiscard]] std::string_view AdUserResultName(AdUserResult result);

}  // namespace airport
