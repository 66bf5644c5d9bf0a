/*
 * Turns a country code into a sprite name through one dictionary and draws random codes from the
 * same dictionary. The lookup folds the code to lower case, so dictionary keys must be lower-case
 * for a drawn code to find its own flag.
 */
#include "progression/league/CountryFlagsContainer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace airport {

void CountryFlagsContainer::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_defaultFlag", _defaultFlag);
  engine::Field(v, "_flags", _flags);
}

std::string CountryFlagsContainer::GetFlag(const std::string& code) const {
  std::string key = code;
  if (key.empty()) {
    GetWorld().GetLog().Error("Country Code is NULL or EMPTY!!!");
    key = "NaN";
  }
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string* flag = _flags.Find(key);
  return flag != nullptr ? *flag : _defaultFlag;
}

std::string CountryFlagsContainer::GetRandomCountryCode() const {
  if (_flags.Count() == 0) return {};
  const int pick = GetWorld().Rng().Range(0, _flags.Count());
  int i = 0;
  for (const std::string& key : _flags.Keys())
    if (i++ == pick) return key;
  return {};
}

}  // namespace airport
