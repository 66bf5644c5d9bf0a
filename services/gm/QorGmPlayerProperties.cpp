// Player properties: the map, the typed set and the typed reads.
#include "services/gm/QorGmPlayerProperties.h"

#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Keeps typed properties as text records in a map by key, checks each new value against the
// record's data type, and turns the text back into the requested type on a read. CopyFrom has to
// fill the map first, because sets and reads look records up there and do not create them. A
// successful set changes the record, then passes its id and text to QorGm::SendPlayerProperty. A
// refused set logs an error and leaves the record as it was.
void QorGmPlayerProperties::CopyFrom(const std::vector<std::shared_ptr<QorGmPlayerProperty>>& available,
                                     const std::vector<std::shared_ptr<QorGmPlayerProperty>>& current) {
  std::map<std::string, std::shared_ptr<QorGmPlayerProperty>, std::less<>> map;
  // Current records go in first, so a key in both lists keeps its value. The pointers are shared:
  // a later set also changes the caller's record. Of two current records with one key, the later
  // stays.
  for (const auto& p : current)
    if (p) map[p->playerPropertyKey] = p;
  for (const auto& p : available) {
    // Among available entries the first with a given key wins, since the map then contains it.
    if (!p || map.contains(p->playerPropertyKey)) continue;
    auto copy = std::make_shared<QorGmPlayerProperty>();
    copy->playerPropertyId = p->playerPropertyId;
    copy->playerPropertyKey = p->playerPropertyKey;
    copy->playerPropertyDataType = p->playerPropertyDataType;
    map[p->playerPropertyKey] = std::move(copy);
  }
  CurrentPlayerProperties = std::move(map);
}

// The pointer is borrowed from the map's record and may dangle once CopyFrom replaces the map.
const QorGmPlayerProperty* QorGmPlayerProperties::Find(std::string_view key) const {
  auto it = CurrentPlayerProperties.find(key);
  return it == CurrentPlayerProperties.end() || !it->second ? nullptr : it->second.get();
}

bool QorGmPlayerProperties::TrySetPlayerProperty(std::string_view key, const std::any& value) {
  auto it = CurrentPlayerProperties.find(key);
  if (it == CurrentPlayerProperties.end() || !it->second) {
    log_.Error("User property with key " + std::string(key) + " does not exist in CurrentPlayerProperties.");
    return false;
  }
  QorGmPlayerProperty& p = *it->second;
  // The property's data type decides which value fits.
  const bool* asBool = std::any_cast<bool>(&value);
  // any_cast matches the exact type only: a value held as a 64-bit integer gives null here and is
  // refused for an "int" property.
  const std::int32_t* asInt = std::any_cast<std::int32_t>(&value);
  const std::string* asString = std::any_cast<std::string>(&value);
  const char* const* asChars = std::any_cast<const char*>(&value);
  std::string text;
  if (!value.has_value()) {
    log_.Error("Property is not a valid type.");
    return false;
  }
  if (p.playerPropertyDataType == "boolean") {
    if (asBool == nullptr) {
      log_.Error("Property is not a valid boolean.");
      return false;
    }
    text = std::string(RemoteValueText::FormatBool(*asBool));
  } else if (p.playerPropertyDataType == "int") {
    if (asInt == nullptr) {
      log_.Error("Property is not a valid integer.");
      return false;
    }
    text = std::to_string(*asInt);
  } else if (p.playerPropertyDataType == "string" || p.playerPropertyDataType == "json") {
    if (asString == nullptr && (asChars == nullptr || *asChars == nullptr)) {
      log_.Error("Property is not a valid string.");
      return false;
    }
    text = asString != nullptr ? *asString : std::string(*asChars);
  } else {
    log_.Error("Property is not a valid type.");
    return false;
  }
  p.playerPropertyValue = text;
  QorGm::SendPlayerProperty(p.playerPropertyId, text);
  return true;
}

bool QorGmPlayerProperties::TryGetPlayerProperty(std::string_view key, std::string& value) const {
  value.clear();
  const QorGmPlayerProperty* p = Find(key);
  if (p == nullptr) return false;
  // A known key without a value still returns true, with an empty text; the bool and int reads
  // return false in that case.
  value = p->playerPropertyValue.value_or(std::string());
  return true;
}

bool QorGmPlayerProperties::TryGetPlayerProperty(std::string_view key, bool& value) const {
  value = false;
  const QorGmPlayerProperty* p = Find(key);
  if (p == nullptr || !p->playerPropertyValue) return false;
  std::optional<bool> parsed = RemoteValueText::ParseBool(*p->playerPropertyValue);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

bool QorGmPlayerProperties::TryGetPlayerProperty(std::string_view key, std::int32_t& value) const {
  value = 0;
  const QorGmPlayerProperty* p = Find(key);
  if (p == nullptr || !p->playerPropertyValue) return false;
  std::optional<std::int32_t> parsed = RemoteValueText::ParseInt(*p->playerPropertyValue);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

}  // namespace airport
