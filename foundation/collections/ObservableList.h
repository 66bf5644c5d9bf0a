// A list that raises Changed once after every successful change made through its own operations.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/CollectionSupport.h"

namespace airport {

/// Elements are held by value (a record read from it is a copy) except shared records, held by
/// std::shared_ptr and equal only to themselves. Changed is raised synchronously, after the change
/// is complete, once per successful call; copying and reading JSON raise nothing. A change inside
/// an element is not noticed, except for model elements (see IObservableModel).
///
/// Enumeration is in index order. Changing the list while enumerating it is an error: the next
/// step of the enumeration throws std::logic_error (leave the loop before changing the list).
/// A position outside 0..Count-1 throws std::out_of_range and changes nothing.
///
/// JSON form: {"_list":[...]} with records as objects of their fields in declared order.
template <class T>
class ObservableList {
 public:
  using value_type = T;

  /// Raised once after every successful change; handlers run in subscription order.
  engine::Event<> Changed;

  ObservableList() = default;
  /// A list of the given elements in order; raises nothing.
  explicit ObservableList(std::vector<T> newList) : _list(std::move(newList)) { SubscribeAll(); }
  /// A copy of the elements (not of the subscribers); raises nothing.
  ObservableList(const ObservableList& other) : _list(other._list) { SubscribeAll(); }
  ObservableList& operator=(const ObservableList&) = delete;
  ~ObservableList() = default;  // model subscriptions end with their connections

  /// Appends at the end.
  void Add(T item) {
    _list.push_back(std::move(item));
    if constexpr (kModels) models_.push_back(Subscribe(_list.back()));
    Touch();
  }
  /// Removes the first element equal to `item`; false (and no Changed) when none is.
  bool Remove(const T& item) {
    for (std::size_t i = 0; i < _list.size(); ++i) {
      if (_list[i] == item) {
        EraseAt(i);
        Touch();
        return true;
      }
    }
    return false;
  }
  /// Removes the element at `index`; the later ones move up.
  void RemoveAt(int index) {
    EraseAt(Checked(index));
    Touch();
  }
  /// The element at `index`.
  [[nodiscard]] const T& operator[](int index) const { return _list[Checked(index)]; }
  /// Replaces the element at `index`; raises Changed even when the new element equals the old.
  void Set(int index, T value) {
    const std::size_t at = Checked(index);
    _list[at] = std::move(value);
    if constexpr (kModels) models_[at] = Subscribe(_list[at]);
    Touch();
  }
  /// Removes every element; raises Changed exactly once, also when the list was empty.
  void Clear() {
    _list.clear();
    if constexpr (kModels) models_.clear();
    Touch();
  }
  [[nodiscard]] bool Contains(const T& item) const {
    for (const T& e : _list)
      if (e == item) return true;
    return false;
  }
  /// Copies every element in order into `array` from `arrayIndex` on; throws std::out_of_range
  /// when they do not fit.
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + _list.size())
      throw std::out_of_range("ObservableList::CopyTo: the destination is too small");
    for (std::size_t i = 0; i < _list.size(); ++i) array[static_cast<std::size_t>(arrayIndex) + i] = _list[i];
  }
  [[nodiscard]] int Count() const { return static_cast<int>(_list.size()); }
  [[nodiscard]] bool IsReadOnly() const { return false; }

  /// Compact JSON: {"_list":[...]}.
  [[nodiscard]] std::string ToJson() const {
    return collections_detail::WriteObject([this](engine::FieldVisitor& v) {
      collections_detail::WriteArray<T>(v, "_list", _list.size(), [this](std::size_t i) { return _list[i]; });
    });
  }
  /// Replaces the content with the list read from `text`, raising nothing. A missing or null
  /// "_list", and blank text, read as empty; an element of the wrong kind reads as its default and
  /// is named in `problem`. Malformed text (or no JSON object) leaves the list unchanged and
  /// returns `parsed` false.
  engine::JsonReadResult ReadJson(std::string_view text) {
    std::string problem;
    std::optional<engine::JsonValue> json = collections_detail::ParseForm(text, problem);
    if (!json) return engine::JsonReadResult{false, problem};
    auto member = collections_detail::ReadMember<T>(*json, "_list", problem);
    _list = std::move(member.items);
    if constexpr (kModels)
      models_.assign(_list.size(), engine::ScopedConnection());  // read elements are not subscribed
    ++version_;
    return engine::JsonReadResult{true, problem};
  }

  // For enumeration.
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  [[nodiscard]] const T& ElementAt(std::size_t i) const { return _list[i]; }
  [[nodiscard]] std::size_t Size() const { return _list.size(); }

  using const_iterator = collections_detail::CheckedIterator<ObservableList, T, &ObservableList::ElementAt>;
  [[nodiscard]] const_iterator begin() const { return const_iterator(this, 0); }
  [[nodiscard]] const_iterator end() const { return const_iterator(this, _list.size()); }

 private:
  static constexpr bool kModels = collections_detail::ModelElement<T>;

  std::size_t Checked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _list.size())
      throw std::out_of_range("ObservableList: index " + std::to_string(index) + " is out of range");
    return static_cast<std::size_t>(index);
  }
  void EraseAt(std::size_t at) {
    _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(at));
    if constexpr (kModels) models_.erase(models_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  void Touch() {
    ++version_;
    RaiseChangedEvent();
  }
  void RaiseChangedEvent() { Changed.Raise(); }
  engine::ScopedConnection Subscribe(const T& element) {
    if constexpr (kModels) {
      if (element) return element->PropertyChanged.Add([this] { RaiseChangedEvent(); });
    }
    return {};
  }
  void SubscribeAll() {
    if constexpr (kModels) {
      models_.clear();
      for (const T& e : _list) models_.push_back(Subscribe(e));
    }
  }

  std::vector<T> _list;
  std::vector<engine::ScopedConnection> models_;  // one per element, for model elements only
  std::uint64_t version_ = 0;
};

}  // namespace airport
