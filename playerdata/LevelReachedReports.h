// Reports the early player levels 1, 2, 3 and 5 as reached to the analytics destinations.
#pragma once

#include <cstdint>

namespace airport::LevelReachedReports {

/// Levels reported after the write when given as the new value.
[[nodiscard]] constexpr bool IsReportedLevel(std::int32_t level) { return level == 2 || level == 3 || level == 5; }

/// Sends `level` as reached to the analytics backend, the social network and the attribution
/// connector (when its scene singleton exists), in this order, synchronously.
void ReportLevelReached(std::int32_t level);

/// The player level's setter calls this with the stored level before it writes: a stored level
/// of 1 is reported as reached again (every write made while it is 1, a write of 1 included).
void BeforePlayerLevelWrite(std::int32_t storedLevel);
/// ... and this with the value it was given (not the stored, clamped one) after the write.
void AfterPlayerLevelWrite(std::int32_t value);

}  // namespace airport::LevelReachedReports
