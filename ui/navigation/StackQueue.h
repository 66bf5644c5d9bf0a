// A wait list that takes items at both ends: pushed at the front, or queued at the back.
#pragma once

#include <list>
#include <optional>
#include <utility>

namespace airport {

/// Enumerates from front to back. Pop and Dequeue on an empty list give nothing.
template <class T>
class StackQueue {
 public:
  StackQueue() = default;
  template <class Range>
  explicit StackQueue(const Range& items) : _items(std::begin(items), std::end(items)) {}

  void Push(T item) { _items.push_front(std::move(item)); }
  void Enqueue(T item) { _items.push_back(std::move(item)); }
  /// Removes and returns the front item.
  std::optional<T> Pop() {
    if (_items.empty()) return std::nullopt;
    T item = std::move(_items.front());
    _items.pop_front();
    return item;
  }
  /// Removes and returns the back item.
  std::optional<T> Dequeue() {
    if (_items.empty()) return std::nullopt;
    T item = std::move(_items.back());
    _items.pop_back();
    return item;
  }
  /// The front item; null when empty.
  [[nodiscard]] const T* PeekStack() const { return _items.empty() ? nullptr : &_items.front(); }
  /// The back item; null when empty.
  [[nodiscard]] const T* PeekQueue() const { return _items.empty() ? nullptr : &_items.back(); }
  [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
  void Clear() { _items.clear(); }
  /// Membership by the items' equality.
  [[nodiscard]] bool CheckIfExists(const T& item) const {
    for (const T& i : _items)
      if (i == item) return true;
    return false;
  }

  [[nodiscard]] auto begin() const { return _items.begin(); }
  [[nodiscard]] auto end() const { return _items.end(); }

 private:
  std::list<T> _items;
};

}  // namespace airport
