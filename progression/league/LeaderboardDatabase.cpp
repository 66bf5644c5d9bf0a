/*
 * Supplies the names and flags that the table's rows show. Name and flag are drawn independently,
 * so they need not match, and each draw advances the world's shared random stream.
 */
#include "progression/league/LeaderboardDatabase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "progression/league/CountryFlagsContainer.h"

namespace airport {

void LeaderboardDatabase::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_countryFlagsContainer", _countryFlagsContainer);
  engine::Field(v, "_playerCountryCode", _playerCountryCode);
}

std::string LeaderboardDatabase::GetName(bool isPlayer) const {
  if (isPlayer) return "YOU";
  return names[static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(names.size())))];
}

std::string LeaderboardDatabase::GetFlag(bool isPlayer) const {
  const CountryFlagsContainer* flags = _countryFlagsContainer.Get();
  if (flags == nullptr) return {};
  // An empty dictionary yields an empty code, which GetFlag logs before it falls back.
  return flags->GetFlag(isPlayer ? std::string("row") : flags->GetRandomCountryCode());
}

}  // namespace airport
