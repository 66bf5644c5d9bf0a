// The names of the saved player statistics: one constant per key, named like its value.
#pragma once

#include <string_view>

namespace airport {

/// Every key of the save schema (PlayerDataSchema.def), in its declaration order.
struct StatKeys {
#define AIRPORT_STAT_KEY(Property, Key, ...) static constexpr std::string_view Key = #Key;
#define AIRPORT_STAT_INT AIRPORT_STAT_KEY
#define AIRPORT_STAT_FLOAT AIRPORT_STAT_KEY
#define AIRPORT_STAT_BOOL AIRPORT_STAT_KEY
#define AIRPORT_STAT_DATE AIRPORT_STAT_KEY
#define AIRPORT_STAT_LIST AIRPORT_STAT_KEY
#define AIRPORT_STAT_DICT AIRPORT_STAT_KEY
#include "playerdata/PlayerDataSchema.def"
#undef AIRPORT_STAT_KEY
};

}  // namespace airport
