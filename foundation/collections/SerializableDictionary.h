// A dictionary stored as two parallel arrays, so its pairs can be set in level content or kept as JSON.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/CollectionSupport.h"

namespace airport {

template <class K = void, class V = void, class Storage = void>
class SerializableDictionaryBase;

/// The common root of every serializable dictionary.
template <>
class SerializableDictionaryBase<void, void, void> {
 public:
  virtual ~SerializableDictionaryBase() = default;

 protected:
  SerializableDictionaryBase() = default;
  SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
  SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;
};

/// Pairs live in a hash map enumerated in the order keys were first added (a key removed and
/// added again goes last); the stored form is `m_keys` and `m_values`, `m_values[i]` holding the
/// value of `m_keys[i]`. No operation raises a notification.
///
/// Before writing, both arrays are made from the pairs in enumeration order. After reading, the
/// pairs are rebuilt only when both arrays exist with equal lengths: the map is emptied and each
/// key set in order (a repeated key ends with its later value), then both arrays are dropped;
/// otherwise the pairs stay as they were and the arrays as read. Changing the dictionary while
/// enumerating it makes the next step of the enumeration throw std::logic_error.
template <class K, class V, class Storage>
class SerializableDictionaryBase : public SerializableDictionaryBase<> {
  using Map = collections_detail::OrderedMap<K, V>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = typename Map::Entry;
  using const_iterator = typename Map::const_iterator;
  using KeysView = typename Map::KeysView;
  using ValuesView = typename Map::ValuesView;

  [[nodiscard]] KeysView Keys() const { return KeysView(m_dict); }
  [[nodiscard]] ValuesView Values() const { return ValuesView(m_dict); }
  [[nodiscard]] int Count() const { return static_cast<int>(m_dict.Size()); }
  [[nodiscard]] bool IsReadOnly() const { return false; }
  /// The value of `key`; a missing key throws std::out_of_range.
  [[nodiscard]] const V& operator[](const K& key) const {
    const V* v = m_dict.Find(key);
    if (v == nullptr)
      throw std::out_of_range("SerializableDictionary: the given key was not present in the dictionary");
    return *v;
  }
  /// Indexer write: adds the pair or replaces the value.
  void Set(const K& key, V value) { m_dict.Set(key, std::move(value)); }
  /// A key already present throws std::invalid_argument and changes nothing.
  void Add(const K& key, V value) {
    if (!m_dict.Insert(key, std::move(value)))
      throw std::invalid_argument("SerializableDictionary: an item with the same key has already been added");
  }
  void Add(const value_type& pair) { Add(pair.first, pair.second); }
  [[nodiscard]] bool ContainsKey(const K& key) const { return m_dict.Contains(key); }
  /// Key test of any type: true only for a key convertible to the key type and present.
  template <class Q>
  [[nodiscard]] bool Contains(const Q& key) const {
    if constexpr (std::is_convertible_v<const Q&, K>) {
      return m_dict.Contains(static_cast<K>(key));
    } else {
      return false;
    }
  }
  [[nodiscard]] bool Contains(const value_type& pair) const {
    const V* v = m_dict.Find(pair.first);
    return v != nullptr && *v == pair.second;
  }
  bool Remove(const K& key) { return m_dict.Erase(key); }
  /// Removes the pair when the key holds an equal value.
  bool Remove(const value_type& pair) { return Contains(pair) && m_dict.Erase(pair.first); }
  bool TryGetValue(const K& key, V& value) const {
    const V* v = m_dict.Find(key);
    if (v == nullptr) return false;
    value = *v;
    return true;
  }
  /// The value of `key`, or null; valid until the next change.
  [[nodiscard]] const V* Find(const K& key) const { return m_dict.Find(key); }
  void Clear() { m_dict.Clear(); }
  /// Copies the pairs in enumeration order into `array` from `arrayIndex` on; throws
  /// std::out_of_range when they do not fit.
  void CopyTo(std::vector<value_type>& array, int arrayIndex) const {
    if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + m_dict.Size())
      throw std::out_of_range("SerializableDictionary::CopyTo: the destination is too small");
    for (std::size_t i = 0; i < m_dict.Size(); ++i) array[static_cast<std::size_t>(arrayIndex) + i] = m_dict.EntryAt(i);
  }
  [[nodiscard]] const_iterator begin() const { return m_dict.begin(); }
  [[nodiscard]] const_iterator end() const { return m_dict.end(); }

  /// The stored arrays: made before writing, dropped after a rebuild; absent for a new dictionary.
  [[nodiscard]] const std::optional<std::vector<K>>& StoredKeys() const { return m_keys; }
  [[nodiscard]] const std::optional<std::vector<Storage>>& StoredValues() const { return m_values; }

  /// The step before writing: both arrays from the pairs (empty arrays for an empty dictionary).
  void OnBeforeSerialize() {
    m_keys.emplace();
    m_values.emplace();
    m_keys->reserve(m_dict.Size());
    m_values->resize(m_dict.Size());
    for (std::size_t i = 0; i < m_dict.Size(); ++i) {
      m_keys->push_back(m_dict.KeyAt(i));
      SetValue(*m_values, static_cast<int>(i), m_dict.ValueAt(i));
    }
  }
  /// The step after reading: rebuild from both arrays when they exist with equal lengths.
  void OnAfterDeserialize() {
    if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
    m_dict.Clear();
    m_dict.Reserve(m_keys->size());
    for (std::size_t i = 0; i < m_keys->size(); ++i) m_dict.Set((*m_keys)[i], GetValue(*m_values, static_cast<int>(i)));
    m_keys.reset();
    m_values.reset();
  }

  /// Serialised fields "m_keys" and "m_values", for level content, copies and the record
  /// serialiser; runs both steps around the visit. Through a reader, a missing array reads as empty.
  void VisitFields(engine::FieldVisitor& v) {
    OnBeforeSerialize();
    collections_detail::ReadArray(v, "m_keys", *m_keys);
    collections_detail::ReadArray(v, "m_values", *m_values);
    OnAfterDeserialize();
  }

  /// Compact JSON: {"m_keys":[...],"m_values":[...]}; an empty dictionary gives two empty arrays.
  [[nodiscard]] std::string ToJson() const {
    return collections_detail::WritePairs<K, V>(m_dict, "m_keys", "m_values");
  }
  /// Replaces the content with the dictionary read from `text`: an empty dictionary whose arrays
  /// are filled from the members present (missing or null: absent), then the step after reading.
  /// So unequal or missing arrays give an empty dictionary. Malformed text (or no JSON object)
  /// leaves it unchanged and returns `parsed` false.
  engine::JsonReadResult ReadJson(std::string_view text) {
    std::string problem;
    std::optional<engine::JsonValue> json = collections_detail::ParseForm(text, problem);
    if (!json) return engine::JsonReadResult{false, problem};
    auto keys = collections_detail::ReadMember<K>(*json, "m_keys", problem);
    auto values = collections_detail::ReadMember<Storage>(*json, "m_values", problem);
    m_dict.Clear();
    m_keys.reset();
    m_values.reset();
    if (keys.present) m_keys = std::move(keys.items);
    if (values.present) m_values = std::move(values.items);
    OnAfterDeserialize();
    return engine::JsonReadResult{true, problem};
  }

 protected:
  SerializableDictionaryBase() = default;
  SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
  SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;

  /// Puts `value` into slot `i` of the storage array (sized already).
  virtual void SetValue(std::vector<Storage>& storage, int i, const V& value) = 0;
  /// The value held in slot `i`.
  [[nodiscard]] virtual V GetValue(const std::vector<Storage>& storage, int i) const = 0;

 private:
  Map m_dict;
  std::optional<std::vector<K>> m_keys;
  std::optional<std::vector<Storage>> m_values;
};

/// The storage array holds the values themselves. Dictionaries with fixed types derive from it and
/// declare nothing but their constructor.
template <class K, class V>
class SerializableDictionary : public SerializableDictionaryBase<K, V, V> {
 public:
  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary&) = default;
  SerializableDictionary& operator=(const SerializableDictionary&) = default;

 protected:
  void SetValue(std::vector<V>& storage, int i, const V& value) override {
    storage[static_cast<std::size_t>(i)] = value;
  }
  [[nodiscard]] V GetValue(const std::vector<V>& storage, int i) const override {
    return storage[static_cast<std::size_t>(i)];
  }
};

}  // namespace airport
