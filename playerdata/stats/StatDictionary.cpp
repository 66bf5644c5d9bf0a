// Insertion-ordered key-to-stat dictionary.
#include "playerdata/stats/StatDictionary.h"

#include <stdexcept>

namespace airport {

void StatDictionary::Add(std::string key, std::shared_ptr<BaseStat> stat) {
  if (IndexOf(key) != nullptr) throw std::invalid_argument("The stat key \"" + key + "\" is already present");
  // The key is copied here because the next line moves it. size() is read before the entry is
  // appended, so with two entries present the new key gets position 2.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(stat));
}

void StatDictionary::Replace(std::string_view key, std::shared_ptr<BaseStat> stat) {
  const std::size_t* i = IndexOf(key);
  if (i == nullptr) throw StatKeyNotFoundError(key);
  // Only the pointer in the slot changes, so index_ and the order stay right. A raw pointer from
  // an earlier Find dangles if the dictionary held the last reference.
  entries_[*i].second = std::move(stat);
}

const std::size_t* StatDictionary::IndexOf(std::string_view key) const {
  auto it = index_.find(key);
  // Null means missing, which keeps it apart from position 0.
  return it == index_.end() ? nullptr : &it->second;
}

BaseStat* StatDictionary::Find(std::string_view key) const {
  const std::size_t* i = IndexOf(key);
  return i == nullptr ? nullptr : entries_[*i].second.get();
}

std::shared_ptr<BaseStat> StatDictionary::FindShared(std::string_view key) const {
  const std::size_t* i = IndexOf(key);
  return i == nullptr ? nullptr : entries_[*i].second;
}

BaseStat& StatDictionary::At(std::string_view key) const {
  BaseStat* s = Find(key);
  // A key stored with a null stat ends here too.
  if (s == nullptr) throw StatKeyNotFoundError(key);
  return *s;
}

}  // namespace airport
