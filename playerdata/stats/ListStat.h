// List stats: a live ObservableList kept as the JSON text {"_list":[...]}.
#pragma once

#include <string>
#include <utility>

#include "foundation/collections/ObservableList.h"
#include "playerdata/stats/CollectionStat.h"

namespace airport {

template <class T>
struct StatTypeName<ObservableList<T>> {
  static std::string Get() { return "ObservableList<" + StatTypeName<T>::Get() + ">"; }
};

inline constexpr char kObservableListFamily[] = "ObservableList";

/// Its declared type is std::shared_ptr<ObservableList<T1>>, which Get answers with the live list.
template <class T1>
class ListStat final : public CollectionStat<ObservableList<T1>, kObservableListFamily> {
  using Base = CollectionStat<ObservableList<T1>, kObservableListFamily>;

 public:
  /// From a list's JSON text, or from a bare JSON array (a text in which "_list" occurs nowhere is
  /// wrapped as {"_list" : text}); an empty text gives an empty list. Current is then the compact
  /// text of the list.
  explicit ListStat(std::string current = {}) : Base(std::move(current), &Wrap) {}

 private:
  static std::string Wrap(const std::string& text) {
    return text.find("_list") == std::string::npos ? "{\"_list\" : " + text + "}" : text;
  }
  void Refill(ObservableList<T1>& to, const ObservableList<T1>& from) override {
    for (const T1& element : from) to.Add(element);
  }
};

}  // namespace airport
