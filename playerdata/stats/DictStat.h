// Dictionary stats: a live ObservableDict kept as the JSON text {"_keys":[...],"_values":[...]}.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonRecord.h"
#include "foundation/collections/ObservableDict.h"
#include "playerdata/stats/CollectionStat.h"

namespace airport {

template <class K, class V>
struct StatTypeName<ObservableDict<K, V>> {
  static std::string Get() { return "ObservableDict<" + StatTypeName<K>::Get() + ", " + StatTypeName<V>::Get() + ">"; }
};

inline constexpr char kObservableDictFamily[] = "ObservableDict";

/// Its declared type is std::shared_ptr<ObservableDict<K, V>>, which Get answers with the live
/// dictionary.
template <class K, class V>
class DictStat final : public CollectionStat<ObservableDict<K, V>, kObservableDictFamily> {
  using Base = CollectionStat<ObservableDict<K, V>, kObservableDictFamily>;

 public:
  /// From a dictionary's JSON text, read as it is; an empty text gives an empty dictionary.
  /// Current is then the compact text of the dictionary.
  explicit DictStat(std::string current = {}) : Base(std::move(current), &AsIs) {}

 private:
  static std::string AsIs(const std::string& text) { return text; }
  void Refill(ObservableDict<K, V>& to, const ObservableDict<K, V>& from) override {
    for (const auto& [key, value] : from) to.Add(key, value);
  }
};

}  // namespace airport
