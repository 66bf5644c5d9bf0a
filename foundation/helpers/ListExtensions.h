// List helpers: identity search, random picks, in-place shuffle, sub-ranges.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace airport::ListExtensions {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

/// The running world's random stream; the process-wide stream when no world runs.
template <class Fn>
decltype(auto) WithRandom(Fn&& fn) {
  if (engine::World* w = engine::World::Current()) return fn(w->Rng());
  return fn(engine::Random::Process());
}
}  // namespace detail

/// Index of the first element that is the very object `item` (identity, not value equality): for
/// pointers, shared pointers and handles the object pointed at, otherwise the element's own
/// address (so `item` must be an element of `list`). -1 when there is none.
template <class T>
[[nodiscard]] int IndexOf(const std::vector<T>& list, const T& item) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    bool same;
    if constexpr (std::is_pointer_v<T> || detail::IsSharedPtr<T>::value) {
      same = list[i] == item;
    } else if constexpr (std::is_base_of_v<engine::HandleBase, T>) {
      same = list[i].RawPointer() == item.RawPointer();
    } else {
      same = &list[i] == &item;
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

/// A random element of [startIndex, endIndex): with a predicate up to 100 draws for one that
/// satisfies it, then (or without a predicate) one more draw returned unchecked. An empty range
/// gives a default element.
template <class T>
[[nodiscard]] T GetRandomElement(const std::vector<T>& list, int startIndex, int endIndex,
                                 const std::function<bool(const std::type_identity_t<T>&)>& predicate,
                                 engine::Random& random) {
  if (startIndex < 0) startIndex = 0;
  if (endIndex > static_cast<int>(list.size())) endIndex = static_cast<int>(list.size());
  if (startIndex >= endIndex) return T{};
  auto draw = [&]() -> const T& { return list[static_cast<std::size_t>(random.Range(startIndex, endIndex))]; };
  if (predicate) {
    for (int i = 0; i < 100; ++i) {
      const T& candidate = draw();
      if (predicate(candidate)) return candidate;
    }
  }
  return draw();
}

template <class T>
[[nodiscard]] T GetRandomElement(const std::vector<T>& list, int startIndex, int endIndex,
                                 const std::function<bool(const std::type_identity_t<T>&)>& predicate = {}) {
  return detail::WithRandom(
      [&](engine::Random& r) { return GetRandomElement(list, startIndex, endIndex, predicate, r); });
}

template <class T>
[[nodiscard]] T GetRandomElement(const std::vector<T>& list,
                                 const std::function<bool(const std::type_identity_t<T>&)>& predicate = {}) {
  return GetRandomElement(list, 0, static_cast<int>(list.size()), predicate);
}

/// In place, Fisher-Yates from the front: element i swaps with a random one of [i, count).
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count - 1; ++i) {
    const int j = random.Range(i, count);
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

template <class T>
void Shuffle(std::vector<T>& list) {
  detail::WithRandom([&](engine::Random& r) {
    Shuffle(list, r);
    return 0;
  });
}

/// The elements from index `startIndex` up to but not including index `count` (an end index, not
/// a length); both are limited to the list.
template <class T>
[[nodiscard]] std::vector<T> Subset(const std::vector<T>& list, int startIndex, int count) {
  const int size = static_cast<int>(list.size());
  const int begin = startIndex < 0 ? 0 : (startIndex > size ? size : startIndex);
  const int end = count > size ? size : (count < begin ? begin : count);
  return std::vector<T>(list.begin() + begin, list.begin() + end);
}

}  // namespace airport::ListExtensions
