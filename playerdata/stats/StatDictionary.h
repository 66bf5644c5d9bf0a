// The key-to-stat dictionary of a stats store, enumerated in the order its keys were added.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "playerdata/stats/BaseStat.h"

namespace airport {

/// Stats are shared: the store replaces the object under a key when it loads a value stat, and
/// whoever kept the old object keeps a stat that no longer belongs to the dictionary.
class StatDictionary {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<BaseStat>>;

  /// Adds a new key at the end; a key already present throws std::invalid_argument.
  void Add(std::string key, std::shared_ptr<BaseStat> stat);
  /// Replaces the stat of a present key in its place; a missing key throws StatKeyNotFoundError.
  void Replace(std::string_view key, std::shared_ptr<BaseStat> stat);

  [[nodiscard]] bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  /// The stat under `key`, or null.
  [[nodiscard]] BaseStat* Find(std::string_view key) const;
  [[nodiscard]] std::shared_ptr<BaseStat> FindShared(std::string_view key) const;
  /// The stat under `key`; a missing key throws StatKeyNotFoundError.
  [[nodiscard]] BaseStat& At(std::string_view key) const;

  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  [[nodiscard]] bool Empty() const { return entries_.empty(); }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }
  [[nodiscard]] const Entry& operator[](std::size_t index) const { return entries_[index]; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  [[nodiscard]] const std::size_t* IndexOf(std::string_view key) const;

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace airport
