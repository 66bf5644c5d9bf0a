// Dictionary stats: a live ObservableDict kept as the JSON text {"_keys":[...],"_values":[...]}.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "foundation/collections/ObservableDict.h"
#include "playerdata/stats/CollectionStat.h"

namespace airport {

template <class K, class V>
struct StatTypeName<ObservableDict<K, V>> {
  static std::string Get() { return "ObservableDict<" + StatTypeName<K>::Get() + ", " + StatTypeName<V>::Get() + ">"; }
};

inline constexpr char kObservableDictFamily[] = "ObservableDict";

/// Reads a dictionary of flags by the dictionary's own rules (both arrays present: each key in
/// order set to the flag at its index, false past the end; either missing or null: empty; blank
/// text: empty; malformed text or no object: unchanged, not parsed). Flags are read here because
/// the dictionary's own reader cannot fill a list of flags in place. Only for dictionaries that
/// nobody listens to yet (it clears and refills through the dictionary's own operations).
template <class K>
engine::JsonReadResult ReadCollectionJson(ObservableDict<K, bool>& dict, std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    dict.Clear();
    return engine::JsonReadResult{true, {}};
  }
  const std::optional<engine::JsonValue> json = engine::ParseJson(text);
  if (!json) return engine::JsonReadResult{false, "malformed JSON"};
  if (!json->is_object()) return engine::JsonReadResult{false, "expected an object"};
  std::string problem;
  auto array = [&](std::string_view name) -> const engine::JsonValue* {
    const engine::JsonValue* member = engine::JsonMember(*json, name);
    if (member == nullptr || member->is_null()) return nullptr;
    if (!member->is_array()) {
      if (problem.empty()) problem = std::string(name) + ": expected a list";
      return nullptr;
    }
    return member;
  };
  const engine::JsonValue* keys = array("_keys");
  const engine::JsonValue* values = array("_values");
  dict.Clear();
  if (keys == nullptr || values == nullptr) return engine::JsonReadResult{true, problem};
  for (std::size_t i = 0; i < keys->size(); ++i) {
    K key{};
    engine::JsonReadResult k = engine::FromJsonValue((*keys)[i], key);
    bool flag = false;
    if (i < values->size()) {
      engine::JsonReadResult v = engine::FromJsonValue((*values)[i], flag);
      if (problem.empty() && (!v || !v.problem.empty())) problem = "_values[" + std::to_string(i) + "]: not a flag";
    }
    if (problem.empty() && (!k || !k.problem.empty())) problem = "_keys[" + std::to_string(i) + "]: not a key";
    dict.Set(key, flag);
  }
  return engine::JsonReadResult{true, problem};
}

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
