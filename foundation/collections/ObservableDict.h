// A dictionary that raises Changed once after every successful change made through its own operations.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/CollectionSupport.h"

namespace airport {

/// An operation a collection declares but does not support.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Values are held by value except shared records (std::shared_ptr). Changed is raised
/// synchronously after the change, once per successful call; copying and reading JSON raise nothing.
///
/// Enumeration (pairs, Keys, Values) is in the order the keys were first added; setting the value
/// of a present key keeps its place, and a key removed and added again goes last. Changing the
/// dictionary while enumerating it makes the next step of the enumeration throw std::logic_error.
///
/// JSON form: {"_keys":[...],"_values":[...]}, keys as strings or numbers.
template <class K, class V>
class ObservableDict {
  using Map = collections_detail::OrderedMap<K, V>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = typename Map::Entry;
  using const_iterator = typename Map::const_iterator;
  using KeysView = typename Map::KeysView;
  using ValuesView = typename Map::ValuesView;

  /// Raised once after every successful change; handlers run in subscription order.
  engine::Event<> Changed;

  ObservableDict() = default;
  /// The pairs of `other` in its enumeration order (not its subscribers); raises nothing.
  ObservableDict(const ObservableDict& other) {
    _dict.Reserve(other._dict.Size());
    for (const auto& [key, value] : other._dict) {
      _dict.Set(key, value);
      Subscribe(key, value);
    }
  }
  ObservableDict& operator=(const ObservableDict&) = delete;
  ~ObservableDict() = default;

  /// Adds the pair; a key already present throws std::invalid_argument, changes nothing and raises nothing.
  void Add(const K& key, V value) {
    if (!_dict.Insert(key, value))
      throw std::invalid_argument("ObservableDict: an item with the same key has already been added");
    Subscribe(key, value);
    RaiseChangedEvent();
  }
  void Add(const value_type& pair) { Add(pair.first, pair.second); }
  /// Removes the key's pair; false (and no Changed) when the key is absent.
  bool Remove(const K& key) {
    if (!_dict.Erase(key)) return false;
    if constexpr (kModels) models_.erase(key);
    RaiseChangedEvent();
    return true;
  }
  /// Adds the pair, or replaces the value of a present key; raises Changed even when unchanged.
  void Set(const K& key, V value) {
    Subscribe(key, value);
    _dict.Set(key, std::move(value));
    RaiseChangedEvent();
  }
  /// The value of `key`; a missing key throws std::out_of_range.
  [[nodiscard]] const V& operator[](const K& key) const {
    const V* v = _dict.Find(key);
    if (v == nullptr) throw std::out_of_range("ObservableDict: the given key was not present in the dictionary");
    return *v;
  }
  /// True and the value in `value` when the key is present; false and `value` untouched otherwise.
  bool TryGetValue(const K& key, V& value) const {
    const V* v = _dict.Find(key);
    if (v == nullptr) return false;
    value = *v;
    return true;
  }
  /// The value of `key`, or null; valid until the next change.
  [[nodiscard]] const V* Find(const K& key) const { return _dict.Find(key); }
  [[nodiscard]] bool ContainsKey(const K& key) const { return _dict.Contains(key); }
  /// True when the key is present and holds a value equal to the pair's.
  [[nodiscard]] bool Contains(const value_type& pair) const {
    const V* v = _dict.Find(pair.first);
    return v != nullptr && *v == pair.second;
  }
  /// Not supported: throws NotImplementedError; nothing changes and nothing is raised.
  [[noreturn]] void CopyTo(std::vector<value_type>& array, int arrayIndex) const {
    (void)array;
    (void)arrayIndex;
    throw NotImplementedError("ObservableDict::CopyTo is not implemented");
  }
  /// Not supported (remove by key instead): throws NotImplementedError; nothing changes and
  /// nothing is raised.
  [[noreturn]] bool Remove(const value_type& pair) {
    (void)pair;
    throw NotImplementedError("ObservableDict::Remove(pair) is not implemented");
  }
  /// Removes every pair; raises Changed exactly once, also when it was empty.
  void Clear() {
    _dict.Clear();
    if constexpr (kModels) models_.clear();
    RaiseChangedEvent();
  }
  [[nodiscard]] KeysView Keys() const { return KeysView(_dict); }
  [[nodiscard]] ValuesView Values() const { return ValuesView(_dict); }
  [[nodiscard]] int Count() const { return static_cast<int>(_dict.Size()); }
  [[nodiscard]] bool IsReadOnly() const { return false; }
  [[nodiscard]] const_iterator begin() const { return _dict.begin(); }
  [[nodiscard]] const_iterator end() const { return _dict.end(); }

  /// Compact JSON: {"_keys":[...],"_values":[...]}, each key at the index of its value.
  [[nodiscard]] std::string ToJson() const { return collections_detail::WritePairs<K, V>(_dict, "_keys", "_values"); }
  /// Replaces the content with the dictionary read from `text`, raising nothing:
  /// - both "_keys" and "_values" present (an empty array counts): each key in order is set, adding
  ///   or replacing, to the value at its index, or to the default value (0, false, a record with
  ///   default fields) past the end of "_values"; so a repeated key ends with its later value, and
  ///   values beyond the last key are ignored;
  /// - either missing or null (and blank text): an empty dictionary.
  /// A member or element of the wrong kind is named in `problem`. Malformed text (or no JSON object)
  /// leaves the dictionary unchanged and returns `parsed` false.
  engine::JsonReadResult ReadJson(std::string_view text) {
    std::string problem;
    std::optional<engine::JsonValue> json = collections_detail::ParseForm(text, problem);
    if (!json) return engine::JsonReadResult{false, problem};
    auto keys = collections_detail::ReadMember<K>(*json, "_keys", problem);
    auto values = collections_detail::ReadMember<V>(*json, "_values", problem);
    _dict.Clear();
    if constexpr (kModels) models_.clear();  // read values are not subscribed
    if (keys.present && values.present) {
      _dict.Reserve(keys.items.size());
      for (std::size_t i = 0; i < keys.items.size(); ++i) {
        _dict.Set(keys.items[i],
                  i < values.items.size() ? std::move(values.items[i]) : collections_detail::DefaultValue<V>());
      }
    }
    return engine::JsonReadResult{true, problem};
  }

 private:
  static constexpr bool kModels = collections_detail::ModelElement<V>;

  void RaiseChangedEvent() { Changed.Raise(); }
  void Subscribe(const K& key, const V& value) {
    if constexpr (kModels) {
      if (value) {
        models_[key] = value->PropertyChanged.Add([this] { RaiseChangedEvent(); });
      } else {
        models_.erase(key);
      }
    } else {
      (void)key;
      (void)value;
    }
  }

  Map _dict;
  std::unordered_map<K, engine::ScopedConnection> models_;  // model values only
};

}  // namespace airport
