// Errors of the statistics: wrong types and undeclared keys are programming errors and throw.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "playerdata/stats/StatType.h"

namespace airport {

/// A stat read or written as another type than it holds, or an undeclared type in the schema.
class InvalidCastError : public std::runtime_error {
 public:
  explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
  /// "Cannot use a <declared> stat as <requested>".
  InvalidCastError(const StatType& requested, const StatType& declared);
};

/// GetMin/GetMax asked for a type that is not a number: "Given Type: {0} is NOT numerical".
class CustomStatException : public std::runtime_error {
 public:
  explicit CustomStatException(const StatType& type);
};

/// A key that the stat dictionary does not hold.
class StatKeyNotFoundError : public std::out_of_range {
 public:
  explicit StatKeyNotFoundError(std::string_view key);
};

/// The statistics store cannot be used: it is not bound, or it cannot be read. Start-up stops
/// rather than putting defaults over the player's progress.
class StatsStoreError : public std::runtime_error {
 public:
  explicit StatsStoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace airport
