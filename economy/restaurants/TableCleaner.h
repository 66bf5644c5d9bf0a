// What a table's cleaning zone needs to know of a cleaner that steps into it.
#pragma once

namespace airport {

class CharacterControllerBase;

/// Implemented by the cleaners' contact collider component (a component on the collider's object
/// or a parent): the zone finds it on whatever enters and counts it as a cleaner.
class TableCleaner {
 public:
  virtual ~TableCleaner() = default;
  /// A fatigued cleaner alone makes no progress.
  [[nodiscard]] virtual bool IsCleanerFatigued() const = 0;
  /// The cleaner's character; null when it is gone.
  [[nodiscard]] virtual CharacterControllerBase* CleanerCharacter() const = 0;

 protected:
  TableCleaner() = default;
  TableCleaner(const TableCleaner&) = default;
  TableCleaner& operator=(const TableCleaner&) = default;
};

}  // namespace airport
