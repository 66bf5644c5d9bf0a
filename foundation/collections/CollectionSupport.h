// Internal parts shared by the collections: checked enumeration, the ordered map, element JSON visiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/IObservableModel.h"

namespace airport::collections_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

/// A shared element whose type announces its own changes.
template <class T>
concept ModelElement = IsSharedPtr<T>::value && std::is_base_of_v<IObservableModel, typename T::element_type>;

/// The value a missing slot reads as: 0, 0.0, false, empty text, a default record; a new shared
/// record for shared ones.
template <class T>
T DefaultValue() {
  if constexpr (IsSharedPtr<T>::value) {
    return std::make_shared<typename T::element_type>();
  } else {
    return T{};
  }
}

/// Thrown by an enumeration that continues after its collection was changed.
inline void ThrowModified() {
  throw std::logic_error("Collection was modified; enumeration operation may not execute.");
}

/// Enumerates `Source` by position; any change of the source after the enumeration began makes
/// the next step (or read) throw std::logic_error instead of touching moved or freed elements.
template <class Source, class Elem, const Elem& (Source::*At)(std::size_t) const>
class CheckedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Elem;
  using difference_type = std::ptrdiff_t;
  using pointer = const Elem*;
  using reference = const Elem&;

  CheckedIterator() = default;
  CheckedIterator(const Source* source, std::size_t index)
      : source_(source), index_(index), version_(source->Version()) {}

  reference operator*() const {
    Check();
    return (source_->*At)(index_);
  }
  pointer operator->() const { return &**this; }
  CheckedIterator& operator++() {
    Check();
    ++index_;
    return *this;
  }
  CheckedIterator operator++(int) {
    CheckedIterator old = *this;
    ++*this;
    return old;
  }
  friend bool operator==(const CheckedIterator& a, const CheckedIterator& b) { return a.index_ == b.index_; }

 private:
  void Check() const {
    if (source_->Version() != version_) ThrowModified();
  }
  const Source* source_ = nullptr;
  std::size_t index_ = 0;
  std::uint64_t version_ = 0;
};

/// A range over a source, for Keys and Values.
template <class Source, class Elem, const Elem& (Source::*At)(std::size_t) const>
class View {
 public:
  using const_iterator = CheckedIterator<Source, Elem, At>;
  explicit View(const Source& source) : source_(&source) {}
  [[nodiscard]] const_iterator begin() const { return const_iterator(source_, 0); }
  [[nodiscard]] const_iterator end() const { return const_iterator(source_, source_->Size()); }
  [[nodiscard]] int Count() const { return static_cast<int>(source_->Size()); }

 private:
  const Source* source_;
};

/// Pairs in the order their keys were first added; setting a present key keeps its place, a key
/// removed and added again goes last. Lookups are hashed; a removal costs O(count).
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  [[nodiscard]] const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  [[nodiscard]] bool Contains(const K& key) const { return index_.contains(key); }
  /// Adds the pair when the key is absent; false (and no change) when present.
  bool Insert(const K& key, V value) {
    if (index_.contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    ++version_;
    return true;
  }
  /// Adds the pair, or replaces the value of a present key in its place. True when added.
  bool Set(const K& key, V value) {
    auto it = index_.find(key);
    ++version_;
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    ++version_;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
    ++version_;
  }
  void Reserve(std::size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  [[nodiscard]] const Entry& EntryAt(std::size_t i) const { return entries_[i]; }
  [[nodiscard]] const K& KeyAt(std::size_t i) const { return entries_[i].first; }
  [[nodiscard]] const V& ValueAt(std::size_t i) const { return entries_[i].second; }

  using const_iterator = CheckedIterator<OrderedMap, Entry, &OrderedMap::EntryAt>;
  using KeysView = View<OrderedMap, K, &OrderedMap::KeyAt>;
  using ValuesView = View<OrderedMap, V, &OrderedMap::ValueAt>;
  [[nodiscard]] const_iterator begin() const { return const_iterator(this, 0); }
  [[nodiscard]] const_iterator end() const { return const_iterator(this, entries_.size()); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
  std::uint64_t version_ = 0;
};

// ---- JSON ---------------------------------------------------------------------------------------

/// Visits one element or value; a shared record is visited through its pointer (made when empty).
template <class T>
void VisitValue(engine::FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (IsSharedPtr<T>::value) {
    if (!value) value = std::make_shared<typename T::element_type>();
    engine::Field(v, name, *value);
  } else {
    engine::Field(v, name, value);
  }
}

/// Writes `count` elements under `name`, each from a copy made by `at(i)` (the writer visits
/// through non-const references, so it never sees the collection's own elements).
template <class T, class At>
void WriteArray(engine::FieldVisitor& v, std::string_view name, std::size_t count, At&& at) {
  std::size_t n = count;
  if (!v.BeginList(name, n)) return;
  for (std::size_t i = 0; i < count; ++i) {
    T copy = at(i);
    VisitValue(v, "", copy);
  }
  v.EndList();
}

template <class T>
void ReadArray(engine::FieldVisitor& v, std::string_view name, std::vector<T>& items) {
  std::size_t n = items.size();
  if (!v.BeginList(name, n)) return;
  items.resize(n);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if constexpr (std::is_same_v<T, bool>) {
      bool flag = items[i];  // std::vector<bool> hands out proxies, not references
      VisitValue(v, "", flag);
      items[i] = flag;
    } else {
      VisitValue(v, "", items[i]);
    }
  }
  v.EndList();
}

/// A record whose fields are the given array members, for writing.
template <class Fn>
struct WriteForm {
  Fn visit;
  void VisitFields(engine::FieldVisitor& v) { visit(v); }
};
template <class Fn>
std::string WriteObject(Fn visit) {
  return engine::ToJson(WriteForm<Fn>{std::move(visit)});
}

/// Compact JSON of an ordered map as two parallel arrays: {"<keys>":[...],"<values>":[...]}, each
/// key at the index of its value.
template <class K, class V, class Map>
std::string WritePairs(const Map& map, std::string_view keysName, std::string_view valuesName) {
  return WriteObject([&](engine::FieldVisitor& v) {
    WriteArray<K>(v, keysName, map.Size(), [&](std::size_t i) { return map.KeyAt(i); });
    WriteArray<V>(v, valuesName, map.Size(), [&](std::size_t i) { return map.ValueAt(i); });
  });
}

/// One array member read from a parsed object; `present` is false when it is missing or null.
template <class T>
struct ArrayMember {
  std::vector<T> items;
  bool present = false;
};

template <class T>
struct ReadForm {
  std::string_view name;
  std::vector<T>* items;
  void VisitFields(engine::FieldVisitor& v) { ReadArray(v, name, *items); }
};

/// Reads the array member `name` of `root` (an object); a member of another kind counts as
/// missing and is named in `problem`.
template <class T>
ArrayMember<T> ReadMember(const engine::JsonValue& root, std::string_view name, std::string& problem) {
  ArrayMember<T> out;
  const engine::JsonValue* member = engine::JsonMember(root, name);
  if (member == nullptr || member->is_null()) return out;
  if (!member->is_array()) {
    if (problem.empty()) problem = std::string(name) + ": expected a list";
    return out;
  }
  out.present = true;
  ReadForm<T> form{name, &out.items};
  engine::JsonReadResult r = engine::FromJsonValue(root, form);
  if (problem.empty()) problem = r.problem;
  return out;
}

/// Parses a collection's text. Blank text is the absent form (an empty object); malformed text, or a
/// value that is no object, gives nullopt with `problem` set.
inline std::optional<engine::JsonValue> ParseForm(std::string_view text, std::string& problem) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return engine::JsonValue::object();
  std::optional<engine::JsonValue> json = engine::ParseJson(text);
  if (!json) {
    problem = "malformed JSON";
    return std::nullopt;
  }
  if (!json->is_object()) {
    problem = "expected an object";
    return std::nullopt;
  }
  return json;
}

}  // namespace airport::collections_detail
